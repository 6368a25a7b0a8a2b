#include "DesktopCheckerConfig.h"

#include "desktop/DesktopNotifier.h"
#include "desktop/GnomeBannerSwitch.h"
#include "desktop/RuntimeDir.h"
#include "desktop/X11WindowState.h"
#include "session/ServiceCatalog.h"
#include "settings/Autostart.h"
#include "settings/NotificationOptions.h"
#include "settings/SavedPassword.h"
#include "windows/CNewMailsDlg.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

CheckerDlgConfig DesktopCheckerConfig()
{
    CheckerDlgConfig config;
    config.exeDir = QCoreApplication::applicationDirPath();
    config.executablePath = QCoreApplication::applicationFilePath();
    config.autostartFolder = Autostart::DefaultFolder();
    config.presentation.pageFolder = PrivateRuntimeDir().value_or(QString());
    config.optionsFile = DefaultNotificationOptionsFile();
    config.serviceFolder = ServiceCatalog::DefaultUserFolder();
    config.reporter = ModalMessageBox();
    config.savedPassword = std::make_shared<SavedPassword>(PasswordProtector::ForCurrentUser());
    config.presentation.notifier = std::make_shared<DesktopNotifier>(QDBusConnection::sessionBus());
    config.presentation.banners = std::make_shared<GnomeBannerSwitch>();
    config.presentation.workArea = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    config.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    // A Wayland window cannot put itself at the screen's corner.
    config.presentation.popupCanPlace = [] { return QGuiApplication::platformName() != QLatin1String("wayland"); };
    config.presentation.popupFrame = [](const CNewMailsDlg& popup) {
        QWindow* window = popup.windowHandle();
        if (!window || !window->isExposed())
            return QRect();
        // Qt's own geometry is what was last asked for; the X server says
        // where the window really stands.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            return X11WindowOnScreen(window);
        return popup.windowRect();
    };
    return config;
}
