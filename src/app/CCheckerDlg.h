#pragma once

#include "controls/MessageBox.h"
#include "desktop/TrayIconPainter.h"
#include "desktop/UrlOpener.h"
#include "session/NewMailList.h"
#include "settings/NotificationOptions.h"
#include "settings/SettingsFile.h"
#include "watch/WatchStatus.h"

#include <QDialog>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class CAnimatedPicture;
class DesktopNotifier;
class GnomeBannerSwitch;
class CMailDlg;
class CNewMailsDlg;
class PopupSlide;
class TrayIcon;
class QAction;
class QCheckBox;
class QMenu;
class QLineEdit;
class QPushButton;
class QWebEngineProfile;
class PresentationPause;
class SavedPassword;
class Watch;

namespace Ui {
class CCheckerDlg;
}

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

// What the window holds of its own, for its tests to look at: read-only
// values, and the windows it owns that are not children of its own. The
// watch answers for the cycle.
struct CheckerDlgInspection {
    int intervalMs = 0;            // the box's interval, taken by the next Start
    QString exeDir;
    TrayIconLook trayLook;         // what the tray icon shows
    bool popupTimerActive = false;
    int popupTimerIntervalMs = 0;
    CNewMailsDlg* popup = nullptr;
    PopupSlide* popupSlide = nullptr;
    CMailDlg* viewer = nullptr;
};

// The main window: user ID, password, interval, the options, Start and Stop;
// a view of the watch, whose status it shows in the window and the tray.
class CCheckerDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCheckerDlg(CheckerDlgConfig config, QWidget* parent = nullptr);
    ~CCheckerDlg() override;

    // Builds what the window needs beyond its form; the settings may start
    // the check cycle here.
    // The commands of the window's own menu.
    enum class SystemCommand { Minimize, Close, About };

    void OnInitDialog();

    void OnBnClickedStart();
    void OnBnClickedStop();
    void OnMenuStart();
    void OnMenuStop();
    void OnTimer(int timerId);
    void OnEnKillfocusInterval();
    void OnBnClickedSavePassword();
    void OnBnClickedDonate();
    // A command of the window's own menu (right click, or F1 for About).
    void OnSysCommand(SystemCommand command);
    void OnMenuOpen();
    void OnMenuExit();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // Greys Start or Stop by the state of the cycle; runs as the menu opens.
    void UpdateTrayMenu();
    // "Check Now": a check at once, where the cycle runs and none is under way.
    void OnMenuCheckNow();
    // Presentations held for `minutes` (the pause kept in the options file),
    // or until the next 08:00 where minutes is 0.
    void PauseNotifications(int minutes);
    void ResumeNotifications();
    // The popup again, or the notification where no popup can be placed.
    void ShowNewMailsAgain();

    // The new-mail page into the popup and the popup up; false (and the
    // popup left as it was) when the page could not be written.
    bool ShowNewMailsPopup(const NewMailList& mails);
    // The new-mail page written for `mails`; nullopt when it could not be.
    std::optional<QString> WriteNewMailsPageFile(const NewMailList& mails) const;
    void SlideOutNewMailsPopup();
    // The end of an inbox scan: the popup with the mails of the list, if any,
    // and the desktop notification where the popup cannot go or is asked.
    void PresentNewMails(const NewMailList& mails);
    // "Open" on the desktop notification: the popup again, or where no
    // popup can be placed, the first mail in the viewer.
    void OnNotificationOpen();
    // A close request (caption button, window manager).
    void OnClose();
    // The desktop or a script asked the run to end (a termination signal,
    // the end of the session, Quit on the bus): it ends at once, as Exit
    // does, but nothing holds it. A box that is up goes, and a problem
    // found while saving is told on standard error and in a notification.
    void OnEndRequested();
    // Shows, restores and activates the window (a second start asks this).
    void BringToFront();
    // The watch has told the service's refusal: "Login Failed", then Stop.
    void OnLoginRefused();
    // A check has ended: its mails presented, if any.
    void OnCheckEnded();

    const WatchStatus& status() const;
    Watch& watch() { return *m_watch; }
    const SavedPassword& savedPassword() const { return *m_savedPassword; }

    CheckerDlgInspection inspect() const;

    // The popup's stay; the checks' timer is the watch's own.
    static constexpr int kPopupTimerId = 1;

signals:
    // An inbox scan has ended, with or without failure, and its mails
    // were presented.
    void checkEnded();
    // The window has ended (OK or Cancel) and its end steps have run.
    void windowEnded(int result);

protected:
    void done(int result) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DestroyWindow();
    void ReadSettings();
    void WriteSettings(const QString& interval, const QString& userId, const QString& password);
    // A problem for the user: a box, or where the end was asked for, a
    // desktop notification.
    void TellProblem(const QString& text);
    // Field 7 for the password the box holds at the end.
    void OnSavedPasswordOpened(const QString& password);
    void ShowSavedPassword(const QString& password);
    void OnSavedPasswordStillLocked();
    // The keyring's answer to the unlock that a Start asked for.
    void OnUnlockAnswered(bool opened);
    void UpdateAutostart();
    void CreateSystemMenu();
    void CreatePopup();
    void CreateTrayIcon();
    void CreateOptionActions();
    // The options file rewritten with m_options.
    void SaveOptions();
    bool PopupCanPlace() const;
    void OnPopupSlidIn(const QRect& asked);
    // The popup's close box or Esc: slid away.
    void OnPopupCloseRequested();
    // A mail opened from the popup: it stays longer, the next check waits.
    void OnPopupMailOpened();
    void OnPauseReleased(bool held);
    void CreatePauseActions();
    // true when a notification server is there to show it.
    bool NotifyDesktop(const NewMailList& mails);
    QRect WorkArea() const;

    // The status in the window and the tray's tip.
    void ShowStatus();
    // Start and Stop greyed, the boxes locked, by whether the cycle runs.
    void OnRunningChanged(bool running);

    std::unique_ptr<Ui::CCheckerDlg> ui;
    CheckerDlgConfig m_config;
    MessageReporter m_report;

    QPushButton* m_btnStop;
    QPushButton* m_btnStart;
    QLineEdit* m_editUserId;
    QLineEdit* m_editPassword;
    QCheckBox* m_chkStartWithWindows;
    QCheckBox* m_chkSavePassword;
    QCheckBox* m_chkAutoLogin;
    QLineEdit* m_editInterval;
    QCheckBox* m_chkMinimizeToTray;
    CAnimatedPicture* m_picture;

    Watch* m_watch;
    int m_nIntervalMs = 0;
    QString m_strExeDir;
    SettingsPlace m_settingsPlace;
    QTimer m_popupTimer;
    bool m_ended = false;
    bool m_endRequested = false;

    // The saved password as field 7 held it, and what became of it.
    SavedPassword* m_savedPassword;
    // What the window itself put into the password box: a box that holds
    // anything else at the end was changed by the user.
    QString m_passwordShown;
    // A Start waits for the keyring to unlock the saved password.
    bool m_startWaitsForKey = false;

    QWebEngineProfile* m_profile = nullptr;
    CNewMailsDlg* m_popup = nullptr;
    PopupSlide* m_slide = nullptr;
    std::unique_ptr<CMailDlg> m_viewer;

    QMenu* m_systemMenu = nullptr;
    TrayIcon* m_tray = nullptr;
    QAction* m_actionOpen = nullptr;
    QAction* m_actionStart = nullptr;
    QAction* m_actionStop = nullptr;
    QAction* m_actionExit = nullptr;
    QAction* m_actionCheckNow = nullptr;
    QMenu* m_pauseMenu = nullptr;
    QAction* m_actionResume = nullptr;

    NotificationOptions m_options;
    QAction* m_actionDesktopNotifications = nullptr;
    QAction* m_actionOnlyNew = nullptr;
    NewMailList m_lastPresented;
    NewMailList m_heldMails;  // the last list found while presentations were held
};
