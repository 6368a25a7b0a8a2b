#pragma once

#include "controls/MessageBox.h"
#include "desktop/UrlOpener.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class CNewMailsDlg;
class DesktopNotifier;
class GnomeBannerSwitch;
class PresentationPause;
class QWebEngineProfile;
class SavedPassword;
class Watch;

// What the main window is built with: the watch it shows, the profile of
// its popup and viewer, where it reads and writes, and what it asks of the
// desktop. Every field is set; DesktopCheckerConfig() gives the user's own
// desktop, and tests change what they need.
struct CheckerDlgConfig {
    Watch* watch = nullptr;
    PresentationPause* pause = nullptr;
    QWebEngineProfile* profile = nullptr;
    std::shared_ptr<DesktopNotifier> notifier;
    std::shared_ptr<GnomeBannerSwitch> banners;  // GNOME's do-not-disturb; null: none

    QString exeDir;           // its data files, and config.dat where the folder takes files
    QString executablePath;   // what the autostart entry starts
    QString autostartFolder;
    QString pageFolder;       // the new-mail page; empty when the user has no private folder for it
    QString optionsFile;      // larkspur-mail-checker.conf
    QString configFolder;     // config.dat where exeDir takes none

    MessageReporter reporter;
    std::shared_ptr<SavedPassword> savedPassword;  // field 7 through the run
    std::function<QRect()> workArea;
    UrlOpener linkOpener;
    std::function<bool()> trayAvailable;   // whether the desktop has a tray host now
    std::function<bool()> popupCanPlace;   // whether a window may put itself at the screen's corner
    std::function<QRect(const CNewMailsDlg&)> popupFrame; // the popup's outer rectangle as the window system reports it; invalid while unmapped
};
