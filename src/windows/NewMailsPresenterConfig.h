#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CNewMailsDlg;
class DesktopNotifier;
class PresentationPause;
class QuietSwitch;
class QWebEngineProfile;

// What the presenter of new mails is built with; the main window's
// config carries it.
struct NewMailsPresenterConfig {
    QWebEngineProfile* profile = nullptr;  // the popup's page and its viewer
    PresentationPause* pause = nullptr;
    std::shared_ptr<DesktopNotifier> notifier;
    // The desktops' own do-not-disturb switches (GNOME's, dunst's, mako's,
    // Xfce's), beside the notification server's Inhibited.
    std::vector<std::shared_ptr<QuietSwitch>> quietSwitches;
    QString pageFolder;  // the new-mail page; empty when the user has no private folder for it
    std::function<QRect()> workArea;
    std::function<bool()> popupCanPlace;  // whether a window may put itself at the screen's corner
    std::function<QRect(const CNewMailsDlg&)> popupFrame;  // as the window system reports it; invalid while unmapped
};
