#pragma once

#include "app/CheckerDlgConfig.h"
#include "watch/WatchStatus.h"

#include <QDialog>
#include <QSystemTrayIcon>

#include <memory>

class Announcement;
class CAnimatedPicture;
class CheckerMenus;
class CMailDlg;
class NewMailList;
class NewMailsPresenter;
class QCheckBox;
class QLineEdit;
class QPushButton;
class SavedPassword;
class SettingsStore;
class StartGate;
struct CheckerSettings;
class TrayIcon;
class Watch;

namespace Ui {
class CCheckerDlg;
}

// The main window: user ID, password, interval, the options, Start and Stop;
// a view of the watch, whose status it shows. The tray icon and the
// presentation of new mails are parts of its own; the window fills the
// tray's menu with its handlers.
class CCheckerDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCheckerDlg(CheckerDlgConfig config, QWidget* parent = nullptr);
    ~CCheckerDlg() override;

    // The commands of the window's own menu.
    enum class SystemCommand { Minimize, Close, About };

    // Builds what the window needs beyond its form; the settings may start
    // the check cycle here.
    void OnInitDialog();

    void OnBnClickedStart();
    void OnBnClickedStop();
    void OnMenuStart();
    void OnMenuStop();
    void OnEnKillfocusInterval();
    void OnBnClickedSavePassword();
    void OnBnClickedDonate();
    // A command of the window's own menu (right click, or F1 for About).
    void OnSysCommand(SystemCommand command);
    void OnMenuOpen();
    void OnMenuExit();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // A close request (caption button, window manager).
    void OnClose();
    // The desktop or a script asked the run to end (a termination signal,
    // the end of the session, Quit on the bus): it ends at once, as Exit
    // does, but nothing holds it. A box that is up goes, and a problem
    // found while saving is told on standard error and in a notification.
    void OnEndRequested();
    // Shows, restores and activates the window (a second start asks this).
    void BringToFront();
    // The hint beside the user ID box for the service watched now: a
    // described service's own (empty: none), or, with none, the built-in
    // service's.
    void showServiceHint(const std::optional<QString>& describedHint);
    // The watch has told the service's refusal: "Login Failed", then Stop.
    void OnLoginRefused();
    // A check has ended: its mails presented, if any.
    void onCheckEnded(const NewMailList& mails);

    // The interval the next Start takes, as the box gives it.
    int IntervalMs() const;
    const WatchStatus& status() const;
    Watch& watch() { return *m_watch; }
    const SavedPassword& savedPassword() const { return *m_savedPassword; }
    // The window's parts (there from OnInitDialog on).
    NewMailsPresenter& presenter() const { return *m_presenter; }
    TrayIcon& tray() const { return *m_tray; }
    // The viewer of the donation page, made now if not yet.
    CMailDlg* viewer();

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
    void tellProblem(const QString& text);
    // The boxes as the settings line holds them (no password).
    CheckerSettings shownSettings() const;
    // The saved password could not be opened yet.
    void showPasswordLocked();
    void updateAutostart();
    void createMenus();
    void createPresenter();
    void createTrayIcon();
    // The dialog that chooses the webmail watched (from the next start).
    void onChooseService();
    // A mail opened from the popup: the next check waits for the reader.
    void onPopupMailOpened();
    // The status in the window.
    void showStatus();
    // Start and Stop greyed, the boxes locked, by whether the cycle runs.
    void onRunningChanged(bool running);
    // The picture's description: checking now, waiting, or not checking.
    void describePicture();

    std::unique_ptr<Ui::CCheckerDlg> ui;
    CheckerDlgConfig m_config;
    QString m_builtInHint;  // the hint the form gives, the built-in service's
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
    Announcement* m_statusNews;
    WatchStatus m_statusTold;  // the status the line last showed

    Watch* m_watch;
    QString m_strExeDir;
    std::unique_ptr<SettingsStore> m_settings;  // from the settings' reading on
    bool m_ended = false;
    bool m_endRequested = false;

    // The saved password as field 7 held it, and what became of it.
    SavedPassword* m_savedPassword;
    // Whether a Start may send its login.
    StartGate* m_startGate;

    CheckerMenus* m_menus = nullptr;
    NewMailsPresenter* m_presenter = nullptr;
    std::unique_ptr<CMailDlg> m_viewer;
    TrayIcon* m_tray = nullptr;
};
