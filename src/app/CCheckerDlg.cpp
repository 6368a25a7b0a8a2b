#include "CCheckerDlg.h"

#include "app/CheckInterval.h"
#include "controls/CAnimatedPicture.h"
#include "desktop/AppInfo.h"
#include "desktop/ProgramIcon.h"
#include "session/CExplorer1.h"
#include "session/SessionDriver.h"
#include "session/SessionProfile.h"
#include "ui_CCheckerDlg.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/DialogUnits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <QWebEngineProfile>

CCheckerDlg::CCheckerDlg(CheckerDlgConfig config, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CCheckerDlg>())
    , m_config(std::move(config))
    , m_report(m_config.reporter ? m_config.reporter : ModalMessageBox())
    , m_session(*this, m_config.entryUrl)
{
    ui->setupUi(this);
    LayOutInDialogUnits(*this);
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

    m_profile = m_config.profile;
    if (!m_profile) {
        // A child made after the form's views goes after them, pages first.
        m_profile = MakeSessionProfile(QString()).release();
        m_profile->setParent(this);
    }
    m_browser->UseProfile(m_profile);
    m_driver = new SessionDriver(*m_browser, m_session, this);

    m_editInterval->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_editInterval->installEventFilter(this);
    // The settings line has no escape for a comma, so the user ID holds none.
    m_editUserId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), this));

    m_checkTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_checkTimer, &QTimer::timeout, this, [this] { OnTimer(kCheckTimerId); });
    m_keyRetry.setInterval(m_config.keyRetryMs);
    connect(&m_keyRetry, &QTimer::timeout, this, &CCheckerDlg::OnKeyRetry);
    m_checkDeadline.setSingleShot(true);
    connect(&m_checkDeadline, &QTimer::timeout, this, &CCheckerDlg::OnCheckDeadline);
    // A renderer that ends is replaced by the next navigation; not from
    // inside its own termination signal.
    connect(m_browser, &CExplorer1::RendererEnded, this, &CCheckerDlg::OnRendererEnded, Qt::QueuedConnection);
    connect(&m_popupTimer, &QTimer::timeout, this, [this] { OnTimer(kPopupTimerId); });
    connect(m_btnStart, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedStart);
    connect(m_btnStop, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedStop);
    connect(m_chkSavePassword, &QCheckBox::clicked, this, &CCheckerDlg::OnBnClickedSavePassword);
    connect(ui->donateButton, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedDonate);
}

CCheckerDlg::~CCheckerDlg()
{
    // The driver goes first: no late page or script answer reaches the
    // session, whose window is being taken apart.
    delete m_driver;
    m_driver = nullptr;
    // The browsers' pages go before the profile they use.
    delete m_popup;
    m_viewer.reset();
}

void CCheckerDlg::OnInitDialog()
{
    CreateOptionActions();
    CreateSystemMenu();
    setWindowIcon(ProgramIcon());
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
    m_retryStep = 0;
    m_rendererRetried = false;
    StartCheck();
    m_nRunningIntervalMs = m_nIntervalMs;
    m_checkTimer.setSingleShot(false);
    m_checkTimer.start(m_nIntervalMs);
    m_bRunning = true;
    m_btnStart->setEnabled(false);
    m_btnStop->setEnabled(true);
    m_editUserId->setEnabled(false);
    m_editPassword->setEnabled(false);
    // The panel may draw the menu from a copy: greyed as the cycle changes.
    UpdateTrayMenu();
    ShowStatus();  // the tray icon is no longer greyed
    // Without the file the picture area just stays empty.
    m_picture->LoadFile(m_strExeDir + QStringLiteral("Cartoon_letter.gif"));
    m_picture->Play();
}

void CCheckerDlg::OnBnClickedStop()
{
    m_checkTimer.stop();
    // A page still loading, or a script answer still on its way, is never
    // decided on after Stop.
    EndCheck();
    m_retryStep = 0;
    m_bRunning = false;
    m_session.m_bFirstCheck = true;
    m_btnStop->setEnabled(false);
    m_btnStart->setEnabled(true);
    m_editUserId->setEnabled(true);
    m_editPassword->setEnabled(true);
    UpdateTrayMenu();
    m_session.m_sessionState = StateEntry;
    m_picture->Unload();
    m_picture->update();
    update();
    SetStatus({});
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
        // Under "Login Failed" no check starts; Stop follows the box.
        if (m_reportingFailure)
            return;
        // Abandons a check still under way and begins a new one.
        StartCheck();
    }
}

void CCheckerDlg::OnEnKillfocusInterval()
{
    const std::optional<int> minutes = IntervalMinutesFromText(m_editInterval->text());
    const int taken = minutes.value_or(kDefaultIntervalMinutes);
    // The box shows the minutes actually used; a running timer keeps its
    // period. Rewritten only when that differs: a rewrite loses the
    // selection and the undo history.
    const QString shown = QString::number(taken);
    if (m_editInterval->text() != shown)
        m_editInterval->setText(shown);
    m_nIntervalMs = taken * kMillisecondsPerMinute;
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
    // The box's own right-click menu takes the focus for a moment; that is
    // not the user leaving the box.
    if (watched == m_editInterval && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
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

CheckerDlgInspection CCheckerDlg::inspect() const
{
    CheckerDlgInspection state;
    state.running = m_bRunning;
    state.intervalMs = m_nIntervalMs;
    state.exeDir = m_strExeDir;
    state.sessionState = m_session.m_sessionState;
    state.firstCheck = m_session.m_bFirstCheck;
    state.newMails = m_session.m_newMails;
    state.sessionIdle = m_driver->isIdle();
    state.checkUnderWay = m_checkDeadline.isActive();
    state.retryStep = m_retryStep;
    state.passwordLookup = m_keyLookupInFlight;
    state.passwordLocked = m_savedPassword.outcome == OpenedPassword::Locked;
    state.trayLook = m_trayLook;
    state.checkTimerActive = m_checkTimer.isActive();
    state.checkTimerIntervalMs = m_checkTimer.interval();
    state.popupTimerActive = m_popupTimer.isActive();
    state.popupTimerIntervalMs = m_popupTimer.interval();
    state.popup = m_popup;
    state.popupSlide = m_slide;
    state.viewer = m_viewer.get();
    return state;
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
    // One failure at a time: while the box is up no check starts, no page is
    // decided on, and the refused password is not sent again.
    m_checkTimer.stop();
    EndCheck();
    m_reportingFailure = true;
    m_report(this, QString::fromUtf8(kAppTitle), QStringLiteral("Login Failed"), QMessageBox::Critical);
    m_reportingFailure = false;
    OnBnClickedStop();
    SetStatus({WatchStatus::LoginFailed, Now(), 0});
}

void CCheckerDlg::endOfCheck()
{
    m_checkDeadline.stop();
    if (m_bRunning) {
        // The service answered: the watch is back on its own interval.
        if (m_retryStep > 0) {
            m_checkTimer.setSingleShot(false);
            m_checkTimer.start(m_nRunningIntervalMs);
        }
        m_retryStep = 0;
        m_rendererRetried = false;
        SetStatus({WatchStatus::LastCheck, Now(), m_session.m_newMails.mailCount()});
    }
    // The mails of the last scan, also after a scan that failed early.
    PresentNewMails(m_session.m_newMails);
    emit checkEnded();
}

