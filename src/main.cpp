#include "app/CCheckerApp.h"
#include "app/CommandLine.h"
#include "app/ServiceArguments.h"
#include "desktop/AppInfo.h"
#include "desktop/PlatformChoice.h"
#include "desktop/UserLanguages.h"
#include "settings/NotificationOptions.h"
#include "windows/WebRendering.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>

namespace {

// In the first of the user's languages the program has.
void SpeakUsersLanguage(QCoreApplication& application)
{
    UserLanguages(QLocale::system().uiLanguages(), UserLanguages::FolderBeside(QCoreApplication::applicationDirPath()))
        .Install(application);
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // --service and --service-url choose the service for this start and the
    // later ones; what is left is the command line as before.
    QString serviceProblem;
    if (const std::optional<ServiceOptions> asked = TakeServiceArguments(arguments, serviceProblem)) {
        QCoreApplication application(argc, argv);
        SpeakUsersLanguage(application);
        if (!serviceProblem.isEmpty()) {
            fprintf(stderr, "%s\n", qPrintable(serviceProblem));
            return 2;
        }
        if (!KeepServiceChoice(*asked, DefaultNotificationOptionsFile()))
            return 2;
    }
    if (WantsCommandLine(arguments)) {
        // No window: the running copy is asked over the session bus.
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QString::fromUtf8(kDesktopName));
        QCoreApplication::setApplicationVersion(QStringLiteral(LARKSPUR_VERSION));
        SpeakUsersLanguage(application);
        return RunCommandLine(arguments);
    }
    const QByteArray platform = PreferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                                  qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // The engine lists its start-up parameters at every start; the
    // program's own warnings and the engine's stay (QT_LOGGING_RULES still
    // brings the list back).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\nqt.webenginecontext.debug=false"));
    // The browser engine leaves a page's own tree out of the accessibility
    // bus on Linux unless asked: asked, a screen reader reads the new-mail
    // list as a table of links. It is built only while a reader listens.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    RenderWebViewsInSoftware();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // The name hosts show: the tray item's title, the X11 window class. The
    // desktop entry names the program to Wayland compositors and others.
    QApplication::setApplicationName(QString::fromUtf8(kAppName));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopName));
    QApplication::setQuitOnLastWindowClosed(false);
    SpeakUsersLanguage(application);
    CCheckerApp app;
    return app.InitInstance();
}
