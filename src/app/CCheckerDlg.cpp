#include "CCheckerDlg.h"

#include "app/CheckerMenus.h"
#include "app/ServiceDialog.h"
#include "app/TrayIcon.h"
#include "browser/CExplorer1.h"
#include "controls/AccessibleRoles.h"
#include "controls/Announcement.h"
#include "controls/CAnimatedPicture.h"
#include "controls/PasswordEventMask.h"
#include "desktop/AppInfo.h"
#include "desktop/DesktopNotifier.h"
#include "desktop/Log.h"
#include "desktop/ProgramIcon.h"
#include "settings/Autostart.h"
#include "settings/CheckInterval.h"
#include "settings/SavedPassword.h"
#include "settings/SettingsStore.h"
#include "settings/StartGate.h"
#include "ui_CCheckerDlg.h"
#include "watch/Watch.h"
#include "windows/CAboutDlg.h"
#include "windows/CMailDlg.h"
#include "windows/DialogUnits.h"
#include "windows/NewMailsPresenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QUrl>

namespace {

// How long the end of the run waits for the notification server to take
// the last notification down.
constexpr int kCloseNotificationWaitMs = 500;
// A mail opened from the popup puts the next check off by this much.
constexpr int kChecksPutOffForReaderMs = 20000;

}  // namespace

CCheckerDlg::CCheckerDlg(CheckerDlgConfig config, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CCheckerDlg>())
    , m_config(std::move(config))
    , m_report(m_config.reporter)
    , m_watch(m_config.watch)
    , m_savedPassword(m_config.savedPassword.get())
    , m_startGate(new StartGate(*m_savedPassword, this))
{
    InstallAccessibleRoles();
    InstallPasswordEventMask();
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
    m_picture->setAccessibleName(tr("Mail check animation"));
    m_picture->setAccessibleDescription(tr("Not checking"));
    // The status line's news spoken by a screen reader wherever the
    // keyboard is, the window hidden in the tray included.
    m_statusNews = new Announcement(ui->statusLabel);
    // The box's unit, said after its name.
    m_editInterval->setAccessibleDescription(ui->minutesLabel->text());

    m_editInterval->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_editInterval->installEventFilter(this);
    // The settings line has no escape for a comma, so the user ID holds none.
    m_editUserId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), this));

    connect(m_editPassword, &QLineEdit::textChanged, m_startGate, &StartGate::setPasswordBox);
    connect(m_startGate, &StartGate::showPassword, m_editPassword, &QLineEdit::setText);
    connect(m_startGate, &StartGate::openingPassword, this,
            [this] { m_editPassword->setPlaceholderText(tr("Opening saved password…")); });
    connect(m_startGate, &StartGate::passwordStillLocked, this, &CCheckerDlg::showPasswordLocked);
    connect(m_startGate, &StartGate::passwordOpened, this, [this] {
        m_editPassword->setPlaceholderText(QString());
        m_editPassword->setToolTip(QString());
    });
    connect(m_startGate, &StartGate::waitingForKeyring, m_watch, &Watch::waitForKeyring);
    connect(m_startGate, &StartGate::keyringGaveNoPassword, m_watch, &Watch::keyringGaveNoPassword);
    connect(m_startGate, &StartGate::loginReady, this, &CCheckerDlg::OnBnClickedStart);
    connect(m_watch, &Watch::statusChanged, this, &CCheckerDlg::showStatus);
    connect(m_watch, &Watch::runningChanged, this, &CCheckerDlg::onRunningChanged);
    connect(m_watch, &Watch::checkUnderWayChanged, this, &CCheckerDlg::describePicture);
    connect(m_watch, &Watch::checkEnded, this, &CCheckerDlg::onCheckEnded);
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
    disconnect(m_savedPassword, nullptr, m_startGate, nullptr);
    // The browsers' pages go before the profile they use.
    delete m_presenter;
    m_viewer.reset();
}

void CCheckerDlg::OnInitDialog()
{
    createMenus();
    setWindowIcon(ProgramIcon());
    m_strExeDir = m_config.exeDir;
    if (!m_strExeDir.endsWith(QLatin1Char('/')))
        m_strExeDir += QLatin1Char('/');
    m_btnStop->setEnabled(false);
    createPresenter();
    createTrayIcon();

    m_editInterval->setText(QString::number(kDefaultIntervalMinutes));
    m_chkMinimizeToTray->setChecked(true);

    ReadSettings();
    m_builtInHint = ui->addressHintLabel->text();
    showServiceHint(m_config.serviceHint);
    if (!m_config.serviceProblem.isEmpty()) {
        // Once the window is up: the built-in service stands in meanwhile.
        QTimer::singleShot(0, this, [this] {
            m_report(this, QString::fromUtf8(kAppTitle), m_config.serviceProblem, QMessageBox::Warning);
        });
    }

    m_editUserId->setFocus();
}

void CCheckerDlg::OnBnClickedStart()
{
    // A saved password still locked is unlocked first; the gate tells when
    // the login may go.
    if (m_startGate->start())
        m_watch->start(m_editUserId->text(), m_editPassword->text(), IntervalMs());
}

void CCheckerDlg::OnBnClickedStop()
{
    m_startGate->stop();
    m_watch->stop();
}

void CCheckerDlg::onRunningChanged(bool running)
{
    // The keyboard stays on the pair: the button just pressed is greyed,
    // and its twin takes the keyboard rather than whatever comes next
    // (after Stop that was Donate, which a second Enter would open).
    QPushButton* const pressed = running ? m_btnStart : m_btnStop;
    QPushButton* const twin = running ? m_btnStop : m_btnStart;
    const bool pairHadKeyboard = pressed->hasFocus();
    twin->setEnabled(true);
    if (pairHadKeyboard)
        twin->setFocus(Qt::OtherFocusReason);
    pressed->setEnabled(false);
    m_editUserId->setEnabled(!running);
    m_editPassword->setEnabled(!running);
    describePicture();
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

void CCheckerDlg::describePicture()
{
    // The animation plays while the cycle runs; what it says is whether a
    // check is under way now.
    m_picture->setAccessibleDescription(!m_watch->isRunning()            ? tr("Not checking")
                                            : m_watch->isCheckUnderWay() ? tr("Checking for new mail")
                                                                         : tr("Waiting for the next check"));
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
    return m_watch->status();
}

void CCheckerDlg::OnLoginRefused()
{
    // The status says "Login failed at ..." while the box is up; the cycle
    // stops once it is closed, and the refused password is not sent again.
    const QString text = m_watch->status().kind == WatchStatus::AccountLocked
        ? tr("Login refused: too many failed attempts. Try again later.")
        : tr("Login Failed");
    m_report(this, QString::fromUtf8(kAppTitle), text, QMessageBox::Critical);
    OnBnClickedStop();
}

void CCheckerDlg::onCheckEnded(const NewMailList& mails)
{
    // The mails of the last scan, also after a scan that failed early.
    m_presenter->PresentNewMails(mails);
    emit checkEnded();
}

void CCheckerDlg::onPopupMailOpened()
{
    m_watch->putOffChecks(kChecksPutOffForReaderMs);
}

void CCheckerDlg::createPresenter()
{
    m_presenter = new NewMailsPresenter(m_config.presentation);
    const NotificationOptions& options = m_menus->options();
    m_presenter->SetOptions(options.desktop, options.onlyNew);
    connect(m_menus, &CheckerMenus::optionsChanged, m_presenter,
            [this](const NotificationOptions& changed) { m_presenter->SetOptions(changed.desktop, changed.onlyNew); });
    connect(m_presenter, &NewMailsPresenter::mailOpened, this, &CCheckerDlg::onPopupMailOpened);
    // Marked read on the service by the watch's session, not in the viewer.
    connect(m_presenter, &NewMailsPresenter::markReadRequested, this,
            [this](const QString& link) { m_watch->markRead({link}); });
    connect(m_presenter, &NewMailsPresenter::markAllReadRequested, this, [this] { m_watch->markAllRead(); });
}

void CCheckerDlg::createMenus()
{
    m_menus = new CheckerMenus(
        this, *m_watch, *m_config.presentation.pause, m_config.optionsFile,
        {[this] { OnMenuOpen(); }, [this] { OnMenuStart(); }, [this] { OnMenuStop(); }, [this] { OnMenuExit(); },
         [this] { OnSysCommand(SystemCommand::Minimize); }, [this] { OnSysCommand(SystemCommand::Close); },
         [this] { OnSysCommand(SystemCommand::About); },
         [this] { m_presenter->ShowNewMailsInViewer(m_watch->newMails()); }, [this] { onChooseService(); }});
}

void CCheckerDlg::showServiceHint(const std::optional<QString>& describedHint)
{
    // A description's words are shown as text, never as markup.
    ui->addressHintLabel->setTextFormat(describedHint ? Qt::PlainText : Qt::AutoText);
    ui->addressHintLabel->setText(describedHint.value_or(m_builtInHint));
    ui->addressHintLabel->setVisible(!ui->addressHintLabel->text().isEmpty());
}

void CCheckerDlg::onChooseService()
{
    ServiceDialog dialog(m_config.optionsFile, m_config.serviceFolder, this);
    if (dialog.exec() == QDialog::Accepted && m_config.serviceChosen)
        m_config.serviceChosen();
}

void CCheckerDlg::createTrayIcon()
{
    m_tray = new TrayIcon(this, m_config.trayAvailable);
    m_menus->FillTrayMenu(m_tray->menu());
    connect(m_tray, &TrayIcon::activated, this, &CCheckerDlg::OnTrayActivated);
    m_tray->Follow(*m_watch, *m_config.presentation.pause, !m_presenter->PopupCanPlace());
    m_tray->PutInPanel();
}

void CCheckerDlg::OnTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A StatusNotifierItem tray reports a left click as Trigger and never a
    // double click; an XEmbed tray reports both.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        OnMenuOpen();
}

void CCheckerDlg::OnMenuOpen()
{
    BringToFront();
}

void CCheckerDlg::OnMenuExit()
{
    accept();
}

void CCheckerDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_menus->systemMenu()->popup(event->globalPos());
}

void CCheckerDlg::OnSysCommand(SystemCommand command)
{
    switch (command) {
    case SystemCommand::About: {
        CAboutDlg about(this, m_config.linkOpener, m_report);
        about.exec();
        break;
    }
    case SystemCommand::Minimize:
        showMinimized();
        break;
    case SystemCommand::Close:
        close();
        break;
    }
}

void CCheckerDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !m_chkMinimizeToTray->isChecked())
        return;
    // Without a status icon there would be no way back: the taskbar keeps it.
    if (!m_tray || !m_tray->isInPanel())
        return;
    // Hidden once the minimise has settled; the popup is a window of its
    // own and stays up.
    QMetaObject::invokeMethod(
        this,
        [this] {
        if (isMinimized())
            hide();
        },
        Qt::QueuedConnection);
}

void CCheckerDlg::showStatus()
{
    const WatchStatus& status = m_watch->status();
    ui->statusLabel->setText(DisplayedWatchStatusText(status));
    if (WatchStatusIsNews(m_statusTold, status))
        m_statusNews->Announce(ui->statusLabel->text());
    m_statusTold = status;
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
    m_watch->stop();
    // The windows it owns end with it, and the last notification.
    if (m_presenter)
        m_presenter->End(kCloseNotificationWaitMs);
    if (m_viewer)
        m_viewer->hide();

    const QString interval = m_editInterval->text();
    const QString userId = m_editUserId->text();
    const QString password = m_chkSavePassword->isChecked() ? m_editPassword->text() : QString();
    updateAutostart();
    WriteSettings(interval, userId, password);
}

void CCheckerDlg::OnBnClickedDonate()
{
    viewer()->browser()->Navigate(QUrl::fromLocalFile(m_strExeDir + QStringLiteral("donate.htm")).toString());
    m_viewer->showMaximized();
}

// Made when first asked for: the first check does not wait for a web view
// it has no use for.
CMailDlg* CCheckerDlg::viewer()
{
    if (!m_viewer)
        m_viewer = std::make_unique<CMailDlg>(m_config.presentation.profile);
    return m_viewer.get();
}

void CCheckerDlg::OnBnClickedSavePassword()
{
    if (m_chkSavePassword->isChecked()) {
        m_chkAutoLogin->setEnabled(true);
        m_startGate->savingTurnedOn();
    } else {
        m_chkAutoLogin->setChecked(false);
        m_chkAutoLogin->setEnabled(false);
    }
}

void CCheckerDlg::ReadSettings()
{
    // One place for the whole run: read from where the settings will be written.
    m_settings = std::make_unique<SettingsStore>(m_strExeDir, m_config.configFolder);
    if (const QString note = m_settings->placeNote(); !note.isEmpty()) {
        qCWarning(lcSettings).noquote() << note;
        ui->statusLabel->setToolTip(note);
    }
    // A field the line does not reach leaves its box as it is.
    const std::optional<CheckerSettings> read = m_settings->Read(shownSettings());
    if (!read)
        return;
    m_chkMinimizeToTray->setChecked(read->minimizeToTray);
    m_chkStartWithWindows->setChecked(read->startWithWindows);
    m_chkSavePassword->setChecked(read->savePassword);
    m_editInterval->setText(QString::number(read->intervalMinutes()));
    m_editUserId->setText(read->userId);
    if (read->savePassword) {
        m_chkAutoLogin->setEnabled(true);
        m_chkAutoLogin->setChecked(read->autoLogin);
    }
    if (m_startGate->settingsRead(*read))
        OnBnClickedStart();
}

CheckerSettings CCheckerDlg::shownSettings() const
{
    CheckerSettings shown;
    shown.minimizeToTray = m_chkMinimizeToTray->isChecked();
    shown.startWithWindows = m_chkStartWithWindows->isChecked();
    shown.savePassword = m_chkSavePassword->isChecked();
    shown.autoLogin = m_chkAutoLogin->isChecked();
    shown.interval = m_editInterval->text();
    shown.userId = m_editUserId->text();
    return shown;
}

void CCheckerDlg::showPasswordLocked()
{
    // The box is narrow: the whole advice goes into its tip.
    m_editPassword->setPlaceholderText(tr("Saved password locked"));
    m_editPassword->setToolTip(tr("The saved password is locked: unlock the keyring, or type the password"));
}

void CCheckerDlg::WriteSettings(const QString& interval, const QString& userId, const QString& password)
{
    CheckerSettings settings = shownSettings();
    settings.interval = interval;
    settings.userId = userId;
    const SavedPassword::AtEnd saved = m_startGate->fieldAtEnd(settings.savePassword, password);
    settings.password = saved.field;
    if (!saved.problem.isEmpty()) {
        qCWarning(lcSettings).noquote() << saved.problem;
        tellProblem(saved.problem);
    }
    // A window that never read its settings writes none.
    if (!m_settings)
        return;
    if (const QString told = m_settings->Write(settings); !told.isEmpty()) {
        qCWarning(lcSettings).noquote() << told;
        tellProblem(told);
    }
}

void CCheckerDlg::tellProblem(const QString& text)
{
    if (!m_endRequested) {
        m_report(this, QString::fromUtf8(kAppTitle), text, QMessageBox::Warning);
        return;
    }
    // Nobody is to click anything now: the log on standard error has it
    // already, and the desktop keeps it where the user will see it later.
    constexpr int kNotifyWaitMs = 1000;
    m_config.presentation.notifier->TellNow(QString::fromUtf8(kAppTitle), text, kNotifyWaitMs);
}

void CCheckerDlg::updateAutostart()
{
    const Autostart autostart(m_config.autostartFolder);
    // Failures pass silently; the settings file is written all the same.
    autostart.setLaunchAtStartup(m_chkStartWithWindows->isChecked(), m_config.executablePath);
}
