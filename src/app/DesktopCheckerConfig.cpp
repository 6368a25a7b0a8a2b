#include "DesktopCheckerConfig.h"

#include "desktop/DesktopNotifier.h"
#include "desktop/DunstPauseSwitch.h"
#include "desktop/GnomeBannerSwitch.h"
#include "desktop/MakoModeSwitch.h"
#include "desktop/MakoQuietModes.h"
#include "desktop/RuntimeDir.h"
#include "desktop/SwayUsableArea.h"
#include "desktop/SystemPromptSwitch.h"
#include "desktop/X11WindowState.h"
#include "desktop/XfceNotifydSwitch.h"
#include "presentation/PopupGeometry.h"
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

namespace {

// sway answers at once; a session that does not is not kept waiting on.
constexpr int kSwayAnswerMs = 500;

}  // namespace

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
    const QDBusConnection bus = QDBusConnection::sessionBus();
    config.presentation.quietSwitches = {std::make_shared<GnomeBannerSwitch>(), std::make_shared<DunstPauseSwitch>(bus),
                                         std::make_shared<MakoModeSwitch>(bus, &MakoConfigText),
                                         std::make_shared<XfceNotifydSwitch>(bus),
                                         // The keyring's prompt stays clear: no popup over it.
                                         std::make_shared<SystemPromptSwitch>(bus)};
    config.presentation.workArea = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return QRect();
        QRect area = screen->availableGeometry();
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const qreal ratio = screen->devicePixelRatio();
            const QRect logical = screen->geometry();
            const QRect device(logical.topLeft(), logical.size() * ratio);
            // The window manager's own area, rounded inward: the screen's
            // available geometry rounds an odd panel's edge outward on a
            // scaled screen, and the popup stood a pixel over the panel.
            if (const std::optional<QRect> published = X11WorkArea())
                area = LogicalWorkArea(*published, device, logical, ratio);
            // XWayland under sway publishes no work area: the room sway
            // leaves beside its bars, asked of sway, in X server pixels.
            if (const std::optional<QRect> sway = AskSwayUsableArea(device, kSwayAnswerMs)) {
                const QPointF offset = QPointF(sway->topLeft() - device.topLeft()) / ratio;
                area &= QRectF(QPointF(logical.topLeft()) + offset, QSizeF(sway->size()) / ratio).toAlignedRect();
            }
        }
        return area;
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
