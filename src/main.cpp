#include "app/CCheckerApp.h"
#include "desktop/PlatformChoice.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QByteArray platform =
        PreferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larkspur-mail-checker"));
    QApplication::setQuitOnLastWindowClosed(false);
    CCheckerApp app;
    return app.InitInstance();
}
