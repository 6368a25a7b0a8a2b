// The main window's ways in and out besides its buttons: the tray menu's
// commands, minimising to the tray, the window's own menu with About, the
// two options, "Check Now" and the pause of the presentations.
#include "CCheckerDlg.h"

#include "app/TrayIcon.h"
#include "desktop/Log.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"
#include "windows/CAboutDlg.h"
#include "windows/NewMailsPresenter.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>

void CCheckerDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !m_chkMinimizeToTray->isChecked())
        return;
    // Without a status icon there would be no way back: the taskbar keeps it.
    if (!m_tray || !m_tray->isVisible())
        return;
    // Hidden once the minimise has settled; the popup is a window of its
    // own and stays up.
    QMetaObject::invokeMethod(this, [this] {
        if (isMinimized())
            hide();
    }, Qt::QueuedConnection);
}

void CCheckerDlg::CreateTrayIcon()
{
    m_tray = new TrayIcon(this, m_config.trayAvailable);
    QMenu* menu = m_tray->menu();
    m_actionOpen = menu->addAction(QStringLiteral("&Open"), this, &CCheckerDlg::OnMenuOpen);
    m_actionStart = menu->addAction(QStringLiteral("&Start"), this, &CCheckerDlg::OnMenuStart);
    m_actionStop = menu->addAction(QStringLiteral("S&top"), this, &CCheckerDlg::OnMenuStop);
    m_actionExit = menu->addAction(QStringLiteral("&Exit"), this, &CCheckerDlg::OnMenuExit);
    menu->addSeparator();
    menu->addAction(m_actionDesktopNotifications);
    menu->addAction(m_actionOnlyNew);
    // Beyond the two options: a check at once, and a pause of the popup.
    menu->addSeparator();
    menu->addAction(m_actionCheckNow);
    menu->addMenu(m_pauseMenu);
    menu->addAction(m_actionResume);
    connect(menu, &QMenu::aboutToShow, this, &CCheckerDlg::UpdateTrayMenu);
    UpdateTrayMenu();
    connect(m_tray, &TrayIcon::activated, this, &CCheckerDlg::OnTrayActivated);
    m_tray->Follow(*m_watch, *m_config.pause, !m_presenter->PopupCanPlace());
    m_tray->PutInPanel();
}

void CCheckerDlg::UpdateTrayMenu()
{
    if (!m_tray)
        return;
    m_actionOpen->setEnabled(true);
    m_actionExit->setEnabled(true);
    m_actionStart->setEnabled(!m_watch->IsRunning());
    m_actionStop->setEnabled(m_watch->IsRunning());
    m_actionCheckNow->setEnabled(m_watch->CanCheckNow());
    m_actionResume->setEnabled(m_config.pause->pausedUntil().isValid());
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

void CCheckerDlg::CreateOptionActions()
{
    m_options = ReadNotificationOptions(m_config.optionsFile);
    m_actionDesktopNotifications = new QAction(QStringLiteral("Desktop notifications"), this);
    m_actionDesktopNotifications->setCheckable(true);
    m_actionDesktopNotifications->setChecked(m_options.desktop);
    m_actionOnlyNew = new QAction(QStringLiteral("Tell me about each mail once"), this);
    m_actionOnlyNew->setCheckable(true);
    m_actionOnlyNew->setChecked(m_options.onlyNew);
    auto changed = [this] {
        NotificationOptions options = m_options;
        options.desktop = m_actionDesktopNotifications->isChecked();
        options.onlyNew = m_actionOnlyNew->isChecked();
        m_options = options;
        m_presenter->SetOptions(options.desktop, options.onlyNew);
        SaveOptions();
    };
    connect(m_actionDesktopNotifications, &QAction::toggled, this, changed);
    connect(m_actionOnlyNew, &QAction::toggled, this, changed);
}

void CCheckerDlg::SaveOptions()
{
    // An option that cannot be kept still holds for this run.
    if (!WriteNotificationOptions(m_config.optionsFile, m_options))
        qCWarning(lcSettings, "the options could not be saved to %s", qPrintable(m_config.optionsFile));
}

void CCheckerDlg::CreateSystemMenu()
{
    // The window manager's own menu is out of reach; the window's right-click
    // menu carries the same commands, the options and Check Now, and ends
    // with the About item.
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("systemMenu"));
    m_systemMenu->addAction(QStringLiteral("Mi&nimize"), this, [this] { OnSysCommand(SystemCommand::Minimize); });
    m_systemMenu->addAction(QStringLiteral("&Close"), this, [this] { OnSysCommand(SystemCommand::Close); });
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(m_actionDesktopNotifications);
    m_systemMenu->addAction(m_actionOnlyNew);
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(m_actionCheckNow);
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(QStringLiteral("&About LarkspurMailChecker..."), this,
                            [this] { OnSysCommand(SystemCommand::About); });
    connect(m_systemMenu, &QMenu::aboutToShow, this, &CCheckerDlg::UpdateTrayMenu);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { OnSysCommand(SystemCommand::About); });
}

void CCheckerDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_systemMenu->popup(event->globalPos());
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

void CCheckerDlg::CreatePauseActions()
{
    m_actionCheckNow = new QAction(QStringLiteral("Check &Now"), this);
    connect(m_actionCheckNow, &QAction::triggered, this, &CCheckerDlg::OnMenuCheckNow);

    m_pauseMenu = new QMenu(QStringLiteral("&Pause notifications"), this);
    m_pauseMenu->setObjectName(QStringLiteral("pauseMenu"));
    const std::pair<const char*, int> choices[] = {
        {"30 minutes", 30}, {"1 hour", 60}, {"2 hours", 120}, {"Until tomorrow 08:00", 0}};
    for (const auto& [text, minutes] : choices)
        m_pauseMenu->addAction(QString::fromUtf8(text), this, [this, minutes = minutes] { PauseNotifications(minutes); });
    m_actionResume = new QAction(QStringLiteral("&Resume notifications"), this);
    connect(m_actionResume, &QAction::triggered, this, &CCheckerDlg::ResumeNotifications);

    PresentationPause* pause = m_config.pause;
    connect(pause, &PresentationPause::changed, this, [this] {
        // Kept across a restart.
        m_options.pausedUntil = m_config.pause->pausedUntil();
        SaveOptions();
        UpdateTrayMenu();
    });
    // A pause of the last run that has not ended yet goes on.
    pause->PauseUntil(m_options.pausedUntil);
}

void CCheckerDlg::OnMenuCheckNow()
{
    if (m_watch->CanCheckNow())
        m_watch->CheckNow();
}

void CCheckerDlg::PauseNotifications(int minutes)
{
    if (minutes > 0)
        m_config.pause->PauseFor(minutes);
    else
        m_config.pause->PauseUntilTomorrowAt(QTime(8, 0));
}

void CCheckerDlg::ResumeNotifications()
{
    m_config.pause->Resume();
}
