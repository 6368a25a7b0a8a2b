#include "CCheckerDlg.h"

#include "app/AppInfo.h"
#include "app/CheckInterval.h"
#include "controls/CAnimatedPicture.h"
#include "session/CExplorer1.h"
#include "session/SessionDriver.h"
#include "settings/Autostart.h"
#include "settings/CheckerSettings.h"
#include "settings/SettingsFile.h"
#include "app/RuntimeDir.h"
#include "ui_CCheckerDlg.h"
#include "windows/CAboutDlg.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPage.h"
#include "windows/PopupGeometry.h"
#include "windows/PopupMessages.h"
#include "windows/PopupSlide.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QWebEngineProfile>

namespace {

constexpr int kPopupShownMs = 10000;
constexpr int kPopupAfterMailOpenedMs = 20000;
constexpr int kTrayRetryMs = 2000;
constexpr int kTrayRetries = 30;

} // namespace

CCheckerDlg::CCheckerDlg(CheckerDlgConfig config, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CCheckerDlg>())
    , m_config(std::move(config))
    , m_report(m_config.reporter ? m_config.reporter : ModalMessageBox())
    , m_session(*this, m_config.entryUrl)
{
    ui->setupUi(this);
    setWindowTitle(QString::fromUtf8(kMainWindowCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    m_browser = ui->browser;
    m_btnStop = ui->stopButton;
    m_btnStart = ui->startButton;
    m_editUserId = ui->userIdEdit;
    m_editPassword = ui->passwordEdit;
    m_chkStartWithWindows = ui->startWithWindowsCheckBox;
    m_chkSavePassword = ui->savePasswordCheckBox;
    m_chkAutoLogin = ui->autoLoginCheckBox;
    m_editInterval = ui->intervalEdit;
    m_chkMinimizeToTray = ui->minimizeToTrayCheckBox;
    m_picture = ui->picture;

    m_profile = m_config.profile ? m_config.profile : new QWebEngineProfile(this);
    m_browser->UseProfile(m_profile);
    m_driver = new SessionDriver(*m_browser, m_session, this);

    m_editInterval->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_editInterval->installEventFilter(this);
    // The settings line has no escape for a comma, so the user ID holds none.
    m_editUserId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), this));

    m_checkTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_checkTimer, &QTimer::timeout, this, [this] { OnTimer(kCheckTimerId); });
    connect(&m_popupTimer, &QTimer::timeout, this, [this] { OnTimer(kPopupTimerId); });
    connect(m_btnStart, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedStart);
    connect(m_btnStop, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedStop);
    connect(m_chkSavePassword, &QCheckBox::clicked, this, &CCheckerDlg::OnBnClickedSavePassword);
    connect(ui->donateButton, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedDonate);
}

CCheckerDlg::~CCheckerDlg()
{
    // The browsers' pages go before the profile they use.
    delete m_popup;
    m_viewer.reset();
}

void CCheckerDlg::OnInitDialog()
{
    CreateSystemMenu();
    setWindowIcon(QIcon(QStringLiteral(":/larkspur-mail-checker.png")));
    m_strExeDir = m_config.exeDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_config.exeDir;
    if (!m_strExeDir.endsWith(QLatin1Char('/')))
        m_strExeDir += QLatin1Char('/');
    m_btnStop->setEnabled(false);
    // The session's browser is never seen; it only has to exist.
    m_browser->setGeometry(m_browser->x(), m_browser->y(), 0, 0);
    CreatePopup();
    CreateTrayIcon();
    m_viewer = std::make_unique<CMailDlg>(m_profile);

    m_editInterval->setText(QString::number(kDefaultIntervalMinutes));
    m_nIntervalMs = kDefaultIntervalMinutes * kMillisecondsPerMinute;
    m_chkMinimizeToTray->setChecked(true);

    ReadSettings();

    m_editUserId->setFocus();
}

void CCheckerDlg::OnBnClickedStart()
{
    navigateToEntry();
    m_checkTimer.start(m_nIntervalMs);
    m_bRunning = true;
    m_btnStart->setEnabled(false);
    m_btnStop->setEnabled(true);
    m_editUserId->setEnabled(false);
    m_editPassword->setEnabled(false);
    // Without the file the picture area just stays empty.
    m_picture->LoadFile(m_strExeDir + QStringLiteral("Cartoon_letter.gif"));
    m_picture->Play();
}

void CCheckerDlg::OnBnClickedStop()
{
    m_checkTimer.stop();
    m_bRunning = false;
    m_session.m_bFirstCheck = true;
    m_btnStop->setEnabled(false);
    m_btnStart->setEnabled(true);
    m_editUserId->setEnabled(true);
    m_editPassword->setEnabled(true);
    m_session.m_sessionState = StateEntry;
    m_picture->Unload();
    update();
}

void CCheckerDlg::OnMenuStart()
{
    OnBnClickedStart();
}

void CCheckerDlg::OnMenuStop()
{
    OnBnClickedStop();
}

void CCheckerDlg::OnTimer(int timerId)
{
    if (timerId == kPopupTimerId) {
        m_popupTimer.stop();
        SlideOutNewMailsPopup();
    } else if (timerId == kCheckTimerId) {
        // Abandons a check still under way and begins a new one.
        m_session.m_sessionState = StateEntry;
        navigateToEntry();
    }
}

void CCheckerDlg::OnEnKillfocusInterval()
{
    const std::optional<int> minutes = IntervalMinutesFromText(m_editInterval->text());
    const int taken = minutes.value_or(kDefaultIntervalMinutes);
    // The box shows the minutes actually used; a running timer keeps its period.
    m_editInterval->setText(QString::number(taken));
    m_nIntervalMs = taken * kMillisecondsPerMinute;
}

void CCheckerDlg::OnBnClickedSavePassword()
{
    if (m_chkSavePassword->isChecked()) {
        m_chkAutoLogin->setEnabled(true);
    } else {
        m_chkAutoLogin->setChecked(false);
        m_chkAutoLogin->setEnabled(false);
    }
}

void CCheckerDlg::OnClose()
{
    // reject() rather than close(): a window hidden in the tray ends too.
    reject();
}

void CCheckerDlg::BringToFront()
{
    show();
    showNormal();
    raise();
    activateWindow();
}

void CCheckerDlg::done(int result)
{
    if (m_ended)
        return;
    m_ended = true;
    // Whichever way the window ends, no icon is left behind.
    m_trayRetry.stop();
    if (m_trayIcon)
        m_trayIcon->hide();
    QDialog::done(result);
    DestroyWindow();
    emit windowEnded(result);
}

void CCheckerDlg::closeEvent(QCloseEvent* event)
{
    OnClose();
    event->accept();
}

bool CCheckerDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editInterval && event->type() == QEvent::FocusOut)
        OnEnKillfocusInterval();
    return QDialog::eventFilter(watched, event);
}

void CCheckerDlg::DestroyWindow()
{
    // The window's timers end with it: no check starts after the end.
    m_checkTimer.stop();
    m_popupTimer.stop();
    // The windows it owns end with it.
    if (m_popup)
        m_popup->hide();
    if (m_viewer)
        m_viewer->hide();

    const QString interval = m_editInterval->text();
    const QString userId = m_editUserId->text();
    const QString password = m_chkSavePassword->isChecked() ? m_editPassword->text() : QString();
    UpdateAutostart();
    WriteSettings(interval, userId, password);
}

void CCheckerDlg::ReadSettings()
{
    const std::optional<QByteArray> content = ReadSettingsFile(m_strExeDir + QStringLiteral("config.dat"));
    if (!content)
        return;
    const QStringList fields = SettingsLineFields(*content);
    const qsizetype n = fields.size();
    auto flag = [&](int index) { return AtoiValue(fields[index]) != 0; };

    if (n >= 1)
        m_chkMinimizeToTray->setChecked(flag(0));
    if (n >= 2)
        m_chkStartWithWindows->setChecked(flag(1));
    if (n >= 3)
        m_chkSavePassword->setChecked(flag(2));
    if (n >= 5) {
        // Bounded like a typed interval: 0 or a huge value would re-check
        // without pause or overflow the timer.
        const int minutes = IntervalMinutesFromText(fields[4]).value_or(kDefaultIntervalMinutes);
        m_editInterval->setText(QString::number(minutes));
        m_nIntervalMs = minutes * kMillisecondsPerMinute;
    }
    if (n >= 6)
        m_editUserId->setText(fields[5]);
    if (m_chkSavePassword->isChecked()) {
        if (n >= 7)
            m_editPassword->setText(fields[6].isEmpty() ? QString() : protector().Unprotect(fields[6]));
        m_chkAutoLogin->setEnabled(true);
        if (n >= 4)
            m_chkAutoLogin->setChecked(flag(3));
        if (m_chkAutoLogin->isChecked())
            OnBnClickedStart();
    }
}

void CCheckerDlg::WriteSettings(const QString& interval, const QString& userId, const QString& password)
{
    CheckerSettings settings;
    settings.bMinimizeToTray = m_chkMinimizeToTray->isChecked();
    settings.bStartWithWindows = m_chkStartWithWindows->isChecked();
    settings.bSavePassword = m_chkSavePassword->isChecked();
    settings.bAutoLogin = m_chkAutoLogin->isChecked();
    settings.strInterval = interval;
    settings.strUserId = userId;
    settings.strPassword = password.isEmpty() ? QString() : protector().Protect(password);
    // A file that cannot be written loses this run's settings, silently.
    WriteSettingsFile(m_strExeDir + QStringLiteral("config.dat"), FormatSettingsLine(settings));
}

void CCheckerDlg::UpdateAutostart()
{
    const Autostart autostart(m_config.autostartFolder.isEmpty() ? Autostart::DefaultFolder() : m_config.autostartFolder);
    const QString executable = m_config.executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                                  : m_config.executablePath;
    // Failures pass silently; the settings file is written all the same.
    autostart.setLaunchAtStartup(m_chkStartWithWindows->isChecked(), executable);
}

const PasswordProtector& CCheckerDlg::protector()
{
    if (!m_config.protector)
        m_config.protector = PasswordProtector::ForCurrentUser();
    return *m_config.protector;
}

QString CCheckerDlg::userIdText() const
{
    return m_editUserId->text();
}

QString CCheckerDlg::passwordText() const
{
    return m_editPassword->text();
}

void CCheckerDlg::navigateToEntry()
{
    m_browser->Navigate(m_config.entryUrl);
}

QString CCheckerDlg::locationUrl() const
{
    return m_browser->get_LocationURL();
}

void CCheckerDlg::ReportLoginFailed()
{
    m_report(this, QString::fromUtf8(kAppTitle), QStringLiteral("Login Failed"), QMessageBox::Critical);
    OnBnClickedStop();
}

void CCheckerDlg::endOfCheck()
{
    PresentNewMails();
    emit checkEnded();
}

void CCheckerDlg::PresentNewMails()
{
    // The mails of the last scan, also after a scan that failed early.
    if (!m_session.m_newMails.isEmpty() && ShowNewMailsPopup())
        m_popupTimer.start(kPopupShownMs);
}

QRect CCheckerDlg::WorkArea() const
{
    if (m_config.workArea)
        return m_config.workArea();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CCheckerDlg::CreatePopup()
{
    m_popup = new CNewMailsDlg(m_profile, this);
    m_slide = new PopupSlide(*m_popup, this);
    m_popup->MoveWindow(PopupRestingRect(WorkArea()));
    m_popup->hide();
}

bool CCheckerDlg::ShowNewMailsPopup()
{
    const std::optional<QString> folder = m_config.pageFolder.isEmpty() ? PrivateRuntimeDir()
                                                                        : std::optional(m_config.pageFolder);
    // Without a private folder of the user's the page is written nowhere.
    const std::optional<QString> page = folder ? WriteNewMailsPage(*folder, m_session.m_newMails) : std::nullopt;
    if (!page)
        return false;
    m_popup->browser()->Navigate(QUrl::fromLocalFile(*page).toString());
    m_slide->SlideIn(WorkArea());
    return true;
}

void CCheckerDlg::SlideOutNewMailsPopup()
{
    m_slide->SlideOut();
}

bool CCheckerDlg::event(QEvent* event)
{
    if (event->type() == WM_POPUP_CLOSED) {
        m_popupTimer.stop();
        SlideOutNewMailsPopup();
        return true;
    }
    if (event->type() == WM_POPUP_MAIL_OPENED) {
        m_popupTimer.start(kPopupAfterMailOpenedMs);
        // Only a running cycle is put off; a stopped one stays stopped.
        if (m_bRunning)
            m_checkTimer.start(m_nIntervalMs + kPopupAfterMailOpenedMs);
        return true;
    }
    return QDialog::event(event);
}

void CCheckerDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !m_chkMinimizeToTray->isChecked())
        return;
    const bool popupVisible = m_popup && m_popup->isVisible();
    // Hidden once the minimise has settled; the popup, if up, stays up.
    QMetaObject::invokeMethod(this, [this, popupVisible] {
        if (!isMinimized())
            return;
        hide();
        if (popupVisible)
            m_popup->show();
    }, Qt::QueuedConnection);
}

void CCheckerDlg::CreateTrayIcon()
{
    m_trayMenu = new QMenu(this);
    m_actionOpen = m_trayMenu->addAction(QStringLiteral("&Open"), this, &CCheckerDlg::OnMenuOpen);
    m_actionStart = m_trayMenu->addAction(QStringLiteral("&Start"), this, &CCheckerDlg::OnMenuStart);
    m_actionStop = m_trayMenu->addAction(QStringLiteral("S&top"), this, &CCheckerDlg::OnMenuStop);
    m_actionExit = m_trayMenu->addAction(QStringLiteral("&Exit"), this, &CCheckerDlg::OnMenuExit);
    connect(m_trayMenu, &QMenu::aboutToShow, this, &CCheckerDlg::UpdateTrayMenu);

    m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/larkspur-mail-checker.png")), this);
    m_trayIcon->setToolTip(QString::fromUtf8(kMainWindowCaption));
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &CCheckerDlg::OnTrayActivated);

    // At login the panel may come up after the program: look again a while.
    auto tryShow = [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return false;
        m_trayIcon->show();
        m_trayRetry.stop();
        return true;
    };
    if (!tryShow()) {
        m_trayRetry.setInterval(kTrayRetryMs);
        connect(&m_trayRetry, &QTimer::timeout, this, [this, tryShow, tries = 0]() mutable {
            if (!tryShow() && ++tries >= kTrayRetries)
                m_trayRetry.stop();
        });
        m_trayRetry.start();
    }
}

void CCheckerDlg::UpdateTrayMenu()
{
    m_actionOpen->setEnabled(true);
    m_actionExit->setEnabled(true);
    m_actionStart->setEnabled(!m_bRunning);
    m_actionStop->setEnabled(m_bRunning);
}

void CCheckerDlg::OnTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        OnMenuOpen();
}

void CCheckerDlg::OnMenuOpen()
{
    show();
    showNormal();
}

void CCheckerDlg::OnMenuExit()
{
    accept();
}

void CCheckerDlg::CreateSystemMenu()
{
    // The window manager's own menu is out of reach; the window's right-click
    // menu carries the same commands and ends with the About item.
    m_systemMenu = new QMenu(this);
    m_systemMenu->addAction(QStringLiteral("Mi&nimize"), this, [this] { OnSysCommand(kScMinimize); });
    m_systemMenu->addAction(QStringLiteral("&Close"), this, [this] { OnSysCommand(kScClose); });
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(QStringLiteral("&About LarkspurMailChecker..."), this,
                            [this] { OnSysCommand(kIdmAboutBox); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { OnSysCommand(kIdmAboutBox); });
}

void CCheckerDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_systemMenu->popup(event->globalPos());
}

void CCheckerDlg::OnSysCommand(int command)
{
    if ((command & 0xFFF0) == kIdmAboutBox) {
        CAboutDlg about(this, m_config.linkOpener, m_report);
        about.exec();
    } else if (command == kScMinimize) {
        showMinimized();
    } else if (command == kScClose) {
        close();
    }
}

void CCheckerDlg::OnBnClickedDonate()
{
    m_viewer->browser()->Navigate(QUrl::fromLocalFile(m_strExeDir + QStringLiteral("donate.htm")).toString());
    m_viewer->showMaximized();
}
