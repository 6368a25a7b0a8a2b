#include "CCheckerDlg.h"

#include "app/TrayIcon.h"
#include "browser/CExplorer1.h"
#include "controls/CAnimatedPicture.h"
#include "desktop/AppInfo.h"
#include "desktop/ProgramIcon.h"
#include "settings/CheckInterval.h"
#include "settings/SavedPassword.h"
#include "ui_CCheckerDlg.h"
#include "watch/Watch.h"
#include "windows/CMailDlg.h"
#include "windows/DialogUnits.h"
#include "windows/NewMailsPresenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <QUrl>

namespace {

// How long the end of the run waits for the notification server to take
// the last notification down.
constexpr int kCloseNotificationWaitMs = 500;
// A mail opened from the popup puts the next check off by this much.
constexpr int kChecksPutOffForReaderMs = 20000;

} // namespace

CCheckerDlg::CCheckerDlg(CheckerDlgConfig config, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CCheckerDlg>())
    , m_config(std::move(config))
    , m_report(m_config.reporter)
    , m_watch(m_config.watch)
    , m_savedPassword(m_config.savedPassword.get())
{
    ui->setupUi(this);
    LayOutInDialogUnits(*this);
    setWindowTitle(QString::fromUtf8(kMainWindowCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());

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

    m_editInterval->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_editInterval->installEventFilter(this);
    // The settings line has no escape for a comma, so the user ID holds none.
    m_editUserId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), this));

    connect(m_savedPassword, &SavedPassword::opened, this, &CCheckerDlg::OnSavedPasswordOpened);
    connect(m_savedPassword, &SavedPassword::stillLocked, this, &CCheckerDlg::OnSavedPasswordStillLocked);
    connect(m_savedPassword, &SavedPassword::unlockAnswered, this, &CCheckerDlg::OnUnlockAnswered);
    connect(m_watch, &Watch::statusChanged, this, &CCheckerDlg::ShowStatus);
    connect(m_watch, &Watch::runningChanged, this, &CCheckerDlg::OnRunningChanged);
    connect(m_watch, &Watch::checkEnded, this, &CCheckerDlg::OnCheckEnded);
    connect(m_watch, &Watch::loginRefused, this, &CCheckerDlg::OnLoginRefused);
    connect(m_btnStart, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedStart);
    connect(m_btnStop, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedStop);
    connect(m_chkSavePassword, &QCheckBox::clicked, this, &CCheckerDlg::OnBnClickedSavePassword);
    connect(ui->donateButton, &QPushButton::clicked, this, &CCheckerDlg::OnBnClickedDonate);
}

CCheckerDlg::~CCheckerDlg()
{
    // The watch outlives the window: nothing of it reaches the window after.
    disconnect(m_watch, nullptr, this, nullptr);
    disconnect(m_savedPassword, nullptr, this, nullptr);
    // The browsers' pages go before the profile they use.
    delete m_presenter;
    m_viewer.reset();
}

void CCheckerDlg::OnInitDialog()
{
    CreateOptionActions();
    CreatePauseActions();
    CreateSystemMenu();
    setWindowIcon(ProgramIcon());
    m_strExeDir = m_config.exeDir;
    if (!m_strExeDir.endsWith(QLatin1Char('/')))
        m_strExeDir += QLatin1Char('/');
    m_btnStop->setEnabled(false);
    CreatePresenter();
    CreateTrayIcon();
    m_viewer = std::make_unique<CMailDlg>(m_config.profile);

    m_editInterval->setText(QString::number(kDefaultIntervalMinutes));
    m_chkMinimizeToTray->setChecked(true);

    ReadSettings();

    m_editUserId->setFocus();
}

void CCheckerDlg::OnBnClickedStart()
{
    m_startWaitsForKey = false;
    // Never a login with a password the program does not have: a saved one
    // still locked is unlocked first (the keyring's prompt), and the cycle
    // starts once it is open. A password typed meanwhile goes at once.
    if (m_savedPassword->isLocked() && m_editPassword->text().isEmpty()) {
        m_startWaitsForKey = true;
        m_watch->WaitForKeyring();
        m_savedPassword->Unlock();
        return;
    }
    m_watch->Start(m_editUserId->text(), m_editPassword->text(), IntervalMs());
}

void CCheckerDlg::OnBnClickedStop()
{
    m_startWaitsForKey = false;
    m_watch->Stop();
}

void CCheckerDlg::OnRunningChanged(bool running)
{
    m_btnStart->setEnabled(!running);
    m_btnStop->setEnabled(running);
    m_editUserId->setEnabled(!running);
    m_editPassword->setEnabled(!running);
    // The panel may draw the menu from a copy: greyed as the cycle changes.
    UpdateTrayMenu();
    if (running) {
        // Without the file the picture area just stays empty.
        m_picture->LoadFile(m_strExeDir + QStringLiteral("Cartoon_letter.gif"));
        m_picture->Play();
    } else {
        m_picture->Unload();
        m_picture->update();
        update();
    }
}

void CCheckerDlg::OnMenuStart()
{
    OnBnClickedStart();
}

void CCheckerDlg::OnMenuStop()
{
    OnBnClickedStop();
}

const WatchStatus& CCheckerDlg::status() const
{
    return m_watch->Status();
}

void CCheckerDlg::OnLoginRefused()
{
    // The status says "Login failed at ..." while the box is up; the cycle
    // stops once it is closed, and the refused password is not sent again.
    m_report(this, QString::fromUtf8(kAppTitle), QStringLiteral("Login Failed"), QMessageBox::Critical);
    OnBnClickedStop();
}

void CCheckerDlg::OnCheckEnded(const NewMailList& mails)
{
    // The mails of the last scan, also after a scan that failed early.
    m_presenter->PresentNewMails(mails);
    emit checkEnded();
}

void CCheckerDlg::OnPopupMailOpened()
{
    m_watch->PutOffChecks(kChecksPutOffForReaderMs);
}

void CCheckerDlg::CreatePresenter()
{
    m_presenter = new NewMailsPresenter({m_config.profile, m_config.pause, m_config.notifier, m_config.banners,
                                         m_config.pageFolder, m_config.workArea, m_config.popupCanPlace,
                                         m_config.popupFrame});
    m_presenter->SetOptions(m_options.desktop, m_options.onlyNew);
    connect(m_presenter, &NewMailsPresenter::mailOpened, this, &CCheckerDlg::OnPopupMailOpened);
}

void CCheckerDlg::ShowStatus()
{
    ui->statusLabel->setText(WatchStatusText(m_watch->Status()));
}

int CCheckerDlg::IntervalMs() const
{
    return IntervalMinutesFromText(m_editInterval->text()).value_or(kDefaultIntervalMinutes) * kMillisecondsPerMinute;
}

void CCheckerDlg::OnEnKillfocusInterval()
{
    // The box shows the minutes the next Start takes; a running cycle keeps
    // its period. Rewritten only when that differs: a rewrite loses the
    // selection and the undo history.
    const QString shown = QString::number(IntervalMs() / kMillisecondsPerMinute);
    if (m_editInterval->text() != shown)
        m_editInterval->setText(shown);
}

void CCheckerDlg::OnClose()
{
    // reject() rather than close(): a window hidden in the tray ends too.
    reject();
}

void CCheckerDlg::OnEndRequested()
{
    m_endRequested = true;
    // A box that is up (whoever put it there) would hold the end until
    // somebody clicked it.
    for (int i = 0; i < 16; ++i) {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || box == this)
            break;
        box->done(QDialog::Rejected);
    }
    OnClose();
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
    if (m_tray)
        m_tray->Remove();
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
    // The watch ends with the window: no check starts after the end.
    m_watch->Stop();
    // The windows it owns end with it, and the last notification.
    if (m_presenter)
        m_presenter->End(kCloseNotificationWaitMs);
    if (m_viewer)
        m_viewer->hide();

    const QString interval = m_editInterval->text();
    const QString userId = m_editUserId->text();
    const QString password = m_chkSavePassword->isChecked() ? m_editPassword->text() : QString();
    UpdateAutostart();
    WriteSettings(interval, userId, password);
}

void CCheckerDlg::OnBnClickedDonate()
{
    m_viewer->browser()->Navigate(QUrl::fromLocalFile(m_strExeDir + QStringLiteral("donate.htm")).toString());
    m_viewer->showMaximized();
}
