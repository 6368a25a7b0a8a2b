#pragma once

#include "app/WatchStatus.h"
#include "desktop/MessageBox.h"
#include "desktop/TrayIconPainter.h"
#include "desktop/UrlOpener.h"
#include "session/ServiceEntry.h"
#include "session/SessionMachine.h"
#include "settings/NotificationOptions.h"
#include "settings/PasswordProtector.h"
#include "windows/PresentedMails.h"

#include <QDialog>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAnimatedPicture;
class DesktopNotifier;
class CExplorer1;
class CMailDlg;
class CNewMailsDlg;
class PopupSlide;
class QAction;
class QCheckBox;
class QMenu;
class QLineEdit;
class QPushButton;
class QWebEngineProfile;
class SessionDriver;

namespace Ui {
class CCheckerDlg;
}

// What the main window is built with; the defaults are the program's own.
// Every field left at its default means the user's real desktop; tests and
// the demo set the seams they need.
struct CheckerDlgConfig {
    QString entryUrl = QString::fromUtf8(kServiceEntryUrl);
    QWebEngineProfile* profile = nullptr;   // null: a private, off-the-record one

    // Where the window reads and writes: its data files and config.dat, the
    // autostart entry, the new-mail page.
    QString exeDir;                         // empty: the running executable's folder
    QString executablePath;                 // empty: the running executable
    QString autostartFolder;                // empty: the desktop's autostart folder
    QString pageFolder;                     // empty: the user's private runtime folder

    // What the window asks of the desktop.
    MessageReporter reporter;               // null: a modal message box
    std::shared_ptr<const PasswordProtector> protector; // null: the user's own keys
    std::function<QRect()> workArea;        // null: the primary screen's available area
    UrlOpener linkOpener;                   // null: the desktop's opener, then the web page program
    std::function<bool()> trayAvailable;    // null: whether the desktop has a tray host now
    std::function<bool()> popupCanPlace;    // null: unless the session is Wayland's own
    std::function<QRect()> popupFrame;      // null: the popup's outer rectangle as the window system reports it
    QString optionsFile;                    // empty: larkspur-mail-checker.conf in $XDG_CONFIG_HOME
    QString configFolder;                   // empty: $XDG_CONFIG_HOME/larkspur-mail-checker (config.dat where exeDir takes none)

    // The watch's timings; tests shorten them.
    std::vector<int> retryDelaysMs = {30000, 60000, 120000, 240000}; // after each unreachable check in a row
    int checkTimeoutMs = 120000;   // a check not ended by then is abandoned
    int keyRetryMs = 30000;        // a locked saved password is tried again this often...
    int keyRetries = 20;           // ...this many times
    int sealTimeoutMs = 3000;      // sealing at the end gives up after this and keeps the old field
    std::function<QTime()> clock;  // null: the wall clock
};

// What the window holds now, for its tests to look at: read-only values,
// and the windows it owns that are not children of its own.
struct CheckerDlgInspection {
    bool running = false;
    int intervalMs = 0;
    QString exeDir;
    SessionState sessionState = StateEntry;
    bool firstCheck = true;
    NewMailList newMails;
    bool sessionIdle = true;       // no finished page waiting for the session
    bool checkUnderWay = false;    // a check has begun and not ended yet
    int retryStep = 0;             // unreachable checks in a row
    bool passwordLookup = false;   // the saved password's key is being looked up
    bool passwordLocked = false;   // the saved password is kept sealed: no key for it yet
    TrayIconLook trayLook;         // what the tray icon shows
    bool checkTimerActive = false;
    int checkTimerIntervalMs = 0;
    bool popupTimerActive = false;
    int popupTimerIntervalMs = 0;
    CNewMailsDlg* popup = nullptr;
    PopupSlide* popupSlide = nullptr;
    CMailDlg* viewer = nullptr;
};

// The main window: user ID, password, interval, the options, Start and Stop,
// and the hidden browser in which the webmail session runs.
class CCheckerDlg : public QDialog, private SessionHost {
    Q_OBJECT

public:
    explicit CCheckerDlg(CheckerDlgConfig config = {}, QWidget* parent = nullptr);
    ~CCheckerDlg() override;

    // Builds what the window needs beyond its form; the settings may start
    // the check cycle here.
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
    void OnSysCommand(int command);
    void OnMenuOpen();
    void OnMenuExit();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // Greys Start or Stop by the state of the cycle; runs as the menu opens.
    void UpdateTrayMenu();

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
    // A close request (caption button, window manager, termination signal).
    void OnClose();
    // Shows, restores and activates the window (a second start asks this).
    void BringToFront();
    // The network is back or the machine has resumed: a running watch
    // checks at once instead of waiting for its timer.
    void CheckNow();
    // The desktop's keyring service has appeared on the bus: a saved
    // password still locked is tried again.
    void OnKeyringAppeared();

    const WatchStatus& status() const { return m_status; }

    CheckerDlgInspection inspect() const;

    static constexpr int kIdmAboutBox = 0x0010;
    static constexpr int kScMinimize = 0xF020;
    static constexpr int kScClose = 0xF060;
    static constexpr int kPopupTimerId = 1;
    static constexpr int kCheckTimerId = 2;

signals:
    // An inbox scan has ended, with or without failure.
    void checkEnded();
    // The window has ended (OK or Cancel) and its end steps have run.
    void windowEnded(int result);
    void statusChanged(const WatchStatus& status);

protected:
    void done(int result) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DestroyWindow();
    void ReadSettings();
    void WriteSettings(const QString& interval, const QString& userId, const QString& password);
    // Field 7 for the password the box holds at the end.
    QString SavedPasswordField(const QString& password);
    void OpenSavedPassword(const QString& field);
    void LookUpSavedPasswordKey(bool quietly);
    void OnSavedPasswordOpened(const OpenedPassword& opened);
    void OnKeyRetry();
    void UpdateAutostart();
    // Shared with the threads that ask the keyring.
    const std::shared_ptr<const PasswordProtector>& protector();
    void CreateSystemMenu();
    void CreatePopup();
    void CreateTrayIcon();
    void CreateOptionActions();
    bool PopupCanPlace() const;
    void OnPopupSlidIn(const QRect& asked);
    void NotifyDesktop(const NewMailList& mails);
    QRect WorkArea() const;

    // The watch: one check at a time, retried after an outage, never stuck.
    void StartCheck();
    // The check under way ends here: nothing more of it is decided on.
    void EndCheck();
    void OnCheckDeadline();
    void OnRendererEnded();
    void SetStatus(WatchStatus status);
    // The status in the window and the tray's tip.
    void ShowStatus();
    QTime Now() const;

    // The session's view of the window.
    QString userIdText() const override;
    QString passwordText() const override;
    void navigateToEntry() override;
    QString locationUrl() const override;
    void ReportLoginFailed() override;
    void endOfCheck() override;
    void ReportServiceUnreachable() override;

    std::unique_ptr<Ui::CCheckerDlg> ui;
    CheckerDlgConfig m_config;
    MessageReporter m_report;

    CExplorer1* m_browser;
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

    SessionMachine m_session;
    SessionDriver* m_driver = nullptr;
    bool m_bRunning = false;
    int m_nIntervalMs = 0;
    QString m_strExeDir;
    QTimer m_checkTimer;
    QTimer m_popupTimer;
    bool m_ended = false;

    int m_nRunningIntervalMs = 0;   // the period timer 2 was started with
    QTimer m_checkDeadline;
    int m_retryStep = 0;
    bool m_reportingFailure = false; // "Login Failed" is up: no check starts
    bool m_rendererRetried = false;
    WatchStatus m_status;
    TrayIconLook m_trayLook;

    // The saved password as field 7 held it, and what became of it.
    QString m_savedPasswordField;
    OpenedPassword m_savedPassword;
    bool m_keyLookupInFlight = false;
    bool m_autoLoginWaitsForKey = false;
    QTimer m_keyRetry;
    int m_keyRetriesLeft = 0;

    QWebEngineProfile* m_profile = nullptr;
    CNewMailsDlg* m_popup = nullptr;
    PopupSlide* m_slide = nullptr;
    std::unique_ptr<CMailDlg> m_viewer;

    QMenu* m_systemMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    QAction* m_actionOpen = nullptr;
    QAction* m_actionStart = nullptr;
    QAction* m_actionStop = nullptr;
    QAction* m_actionExit = nullptr;
    QTimer m_trayRetry;

    NotificationOptions m_options;
    QAction* m_actionDesktopNotifications = nullptr;
    QAction* m_actionOnlyNew = nullptr;
    DesktopNotifier* m_notifier = nullptr;
    PresentedMails m_presented;
    NewMailList m_lastPresented;
    bool m_popupPlacedElsewhere = false;  // for the rest of the run the notification stands in
};
