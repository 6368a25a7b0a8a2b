#pragma once

#include "app/MessageBox.h"
#include "controls/UrlOpener.h"
#include "session/SessionMachine.h"
#include "session/ServiceEntry.h"
#include "settings/PasswordProtector.h"

#include <QDialog>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class CAnimatedPicture;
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
struct CheckerDlgConfig {
    QString entryUrl = QString::fromUtf8(kServiceEntryUrl);
    QString exeDir;                         // empty: the running executable's folder
    QWebEngineProfile* profile = nullptr;   // null: a private, off-the-record one
    MessageReporter reporter;               // null: a modal message box
    QString executablePath;                 // empty: the running executable
    QString autostartFolder;                // empty: the desktop's autostart folder
    std::shared_ptr<const PasswordProtector> protector; // null: the user's own keys
    std::function<QRect()> workArea;        // null: the primary screen's available area
    QString pageFolder;                     // empty: the user's private runtime folder
    UrlOpener linkOpener;                   // null: the desktop's opener, then the web page program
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
    bool ShowNewMailsPopup();
    void SlideOutNewMailsPopup();
    // The end of an inbox scan: the popup with the mails of the list, if any.
    void PresentNewMails();
    // A close request (caption button, window manager, termination signal).
    void OnClose();
    // Shows, restores and activates the window (a second start asks this).
    void BringToFront();

    bool isRunning() const { return m_bRunning; }
    int intervalMs() const { return m_nIntervalMs; }
    const QString& exeDir() const { return m_strExeDir; }
    const QTimer& checkTimer() const { return m_checkTimer; }
    SessionMachine& session() { return m_session; }
    CExplorer1* browser() const { return m_browser; }
    CAnimatedPicture* picture() const { return m_picture; }
    CNewMailsDlg* popup() const { return m_popup; }
    PopupSlide* popupSlide() const { return m_slide; }
    CMailDlg* viewer() const { return m_viewer.get(); }
    const QTimer& popupTimer() const { return m_popupTimer; }
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QMenu* trayMenu() const { return m_trayMenu; }
    SessionDriver* sessionDriver() const { return m_driver; }

    QMenu* systemMenu() const { return m_systemMenu; }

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
    void UpdateAutostart();
    const PasswordProtector& protector();
    void CreateSystemMenu();
    void CreatePopup();
    void CreateTrayIcon();
    QRect WorkArea() const;

    // The session's view of the window.
    QString userIdText() const override;
    QString passwordText() const override;
    void navigateToEntry() override;
    QString locationUrl() const override;
    void ReportLoginFailed() override;
    void endOfCheck() override;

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
};
