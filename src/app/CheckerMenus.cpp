#include "CheckerMenus.h"

#include "desktop/Log.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"

#include <QMenu>
#include <QShortcut>
#include <QWidget>

CheckerMenus::CheckerMenus(QWidget* owner, Watch& watch, PresentationPause& pause, QString optionsFile,
                           CheckerMenuCommands commands)
    : QObject(owner)
    , m_watch(watch)
    , m_pause(pause)
    , m_optionsFile(std::move(optionsFile))
    , m_commands(std::move(commands))
    , m_options(ReadNotificationOptions(m_optionsFile))
{
    m_actionStart = new QAction(tr("&Start"), this);
    connect(m_actionStart, &QAction::triggered, this, [this] { m_commands.start(); });
    m_actionStop = new QAction(tr("S&top"), this);
    connect(m_actionStop, &QAction::triggered, this, [this] { m_commands.stop(); });
    m_actionExit = new QAction(tr("&Exit"), this);
    connect(m_actionExit, &QAction::triggered, this, [this] { m_commands.exit(); });
    CreateOptionActions();
    CreateCheckAndPauseActions(owner);
    CreateSystemMenu(owner);
    // The panel may draw the menu from a copy: greyed as the cycle changes.
    connect(&m_watch, &Watch::runningChanged, this, &CheckerMenus::UpdateTrayMenu);
    connect(&m_watch, &Watch::checkEnded, this, &CheckerMenus::UpdateTrayMenu);
    UpdateTrayMenu();
}

void CheckerMenus::FillTrayMenu(QMenu* menu)
{
    menu->addAction(tr("&Open"), this, [this] { m_commands.open(); });
    menu->addAction(m_actionStart);
    menu->addAction(m_actionStop);
    menu->addAction(m_actionExit);
    menu->addSeparator();
    menu->addAction(m_actionDesktopNotifications);
    menu->addAction(m_actionOnlyNew);
    // Beyond the two options: a check at once, and a pause of the popup.
    menu->addSeparator();
    menu->addAction(m_actionCheckNow);
    menu->addAction(m_actionShowNewMails);
    menu->addAction(m_actionMarkAllRead);
    menu->addMenu(m_pauseMenu);
    menu->addAction(m_actionResume);
    connect(menu, &QMenu::aboutToShow, this, &CheckerMenus::UpdateTrayMenu);
}

void CheckerMenus::UpdateTrayMenu()
{
    m_actionStart->setEnabled(!m_watch.isRunning());
    m_actionStop->setEnabled(m_watch.isRunning());
    m_actionCheckNow->setEnabled(m_watch.canCheckNow());
    m_actionMarkAllRead->setEnabled(m_watch.canMarkRead());
    m_actionShowNewMails->setEnabled(m_watch.newMails().mailCount() > 0);
    m_actionResume->setEnabled(m_pause.pausedUntil().isValid());
}

void CheckerMenus::CreateOptionActions()
{
    m_actionDesktopNotifications = new QAction(tr("Desktop notifications"), this);
    m_actionDesktopNotifications->setCheckable(true);
    m_actionDesktopNotifications->setChecked(m_options.desktop);
    m_actionOnlyNew = new QAction(tr("Tell me about each mail once"), this);
    m_actionOnlyNew->setCheckable(true);
    m_actionOnlyNew->setChecked(m_options.onlyNew);
    connect(m_actionDesktopNotifications, &QAction::toggled, this, &CheckerMenus::OnOptionToggled);
    connect(m_actionOnlyNew, &QAction::toggled, this, &CheckerMenus::OnOptionToggled);
}

void CheckerMenus::OnOptionToggled()
{
    m_options.desktop = m_actionDesktopNotifications->isChecked();
    m_options.onlyNew = m_actionOnlyNew->isChecked();
    SaveOptions();
    emit optionsChanged(m_options);
}

void CheckerMenus::SaveOptions()
{
    // An option that cannot be kept still holds for this run.
    if (!WriteNotificationOptions(m_optionsFile, m_options))
        qCWarning(lcSettings, "the options could not be saved to %s", qPrintable(m_optionsFile));
}

void CheckerMenus::CreateCheckAndPauseActions(QWidget* owner)
{
    m_actionCheckNow = new QAction(tr("Chec&k Now"), this);
    connect(m_actionCheckNow, &QAction::triggered, this, &CheckerMenus::OnMenuCheckNow);
    // The mails of the last list marked read on the service.
    // The list of the last check where the keyboard reaches it (the popup
    // never takes the keyboard from the window being typed into).
    m_actionShowNewMails = new QAction(tr("Sho&w new mails"), this);
    connect(m_actionShowNewMails, &QAction::triggered, this, [this] { m_commands.showNewMails(); });
    m_actionMarkAllRead = new QAction(tr("&Mark all read"), this);
    connect(m_actionMarkAllRead, &QAction::triggered, this, [this] { m_watch.markAllRead(); });

    m_pauseMenu = new QMenu(tr("&Pause notifications"), owner);
    m_pauseMenu->setObjectName(QStringLiteral("pauseMenu"));
    const std::pair<const char*, int> choices[] = {{QT_TR_NOOP("30 minutes"), 30},
                                                   {QT_TR_NOOP("1 hour"), 60},
                                                   {QT_TR_NOOP("2 hours"), 120},
                                                   {QT_TR_NOOP("Until tomorrow 08:00"), 0}};
    for (const auto& [text, minutes] : choices)
        m_pauseMenu->addAction(tr(text), this, [this, minutes = minutes] { PauseNotifications(minutes); });
    m_actionResume = new QAction(tr("&Resume notifications"), this);
    connect(m_actionResume, &QAction::triggered, this, &CheckerMenus::ResumeNotifications);

    connect(&m_pause, &PresentationPause::changed, this, [this] {
        // Kept across a restart.
        m_options.pausedUntil = m_pause.pausedUntil();
        SaveOptions();
        UpdateTrayMenu();
    });
    // A pause of the last run that has not ended yet goes on.
    m_pause.PauseUntil(m_options.pausedUntil);
}

void CheckerMenus::OnMenuCheckNow()
{
    if (m_watch.canCheckNow())
        m_watch.checkNow();
}

void CheckerMenus::PauseNotifications(int minutes)
{
    if (minutes > 0)
        m_pause.PauseFor(minutes);
    else
        m_pause.PauseUntilTomorrowAt(QTime(8, 0));
}

void CheckerMenus::ResumeNotifications()
{
    m_pause.Resume();
}

void CheckerMenus::CreateSystemMenu(QWidget* owner)
{
    // The window manager's own menu is out of reach; the window's right-click
    // menu carries the same commands and ends with the About item. It is
    // also the keyboard's way to every command of the tray's menu, which
    // the keyboard cannot reach: the same actions, greyed alike.
    m_systemMenu = new QMenu(owner);
    m_systemMenu->setObjectName(QStringLiteral("systemMenu"));
    m_systemMenu->addAction(tr("Mi&nimize"), this, [this] { m_commands.minimize(); });
    m_systemMenu->addAction(tr("&Close"), this, [this] { m_commands.close(); });
    m_systemMenu->addAction(m_actionExit);
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(m_actionStart);
    m_systemMenu->addAction(m_actionStop);
    m_systemMenu->addAction(m_actionCheckNow);
    m_systemMenu->addAction(m_actionShowNewMails);
    m_systemMenu->addAction(m_actionMarkAllRead);
    m_systemMenu->addMenu(m_pauseMenu);
    m_systemMenu->addAction(m_actionResume);
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(m_actionDesktopNotifications);
    m_systemMenu->addAction(m_actionOnlyNew);
    m_systemMenu->addSeparator();
    if (m_commands.chooseService) {
        m_systemMenu->addAction(tr("Webmail ser&vice..."), this, [this] { m_commands.chooseService(); });
        m_systemMenu->addSeparator();
    }
    m_systemMenu->addAction(tr("&About LarkspurMailChecker..."), this, [this] { m_commands.about(); });
    connect(m_systemMenu, &QMenu::aboutToShow, this, &CheckerMenus::UpdateTrayMenu);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), owner);
    connect(help, &QShortcut::activated, this, [this] { m_commands.about(); });
    // From the keyboard: Shift+F10, as desktops open a window's menu, its
    // first item put just under the control that has the keyboard (the Menu
    // key still opens that control's own menu, a box's Cut and Paste).
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), owner);
    connect(menuKey, &QShortcut::activated, this, [this, owner] {
        const QWidget* control = owner->focusWidget() ? owner->focusWidget() : owner;
        QAction* first = m_systemMenu->actions().value(0);
        m_systemMenu->popup(control->mapToGlobal(QPoint(0, control->height())), first);
        // Opened on its first item, as a menu the keyboard opens is: a
        // reader hears the menu come up (with none chosen, it said nothing
        // until the first arrow key).
        m_systemMenu->setActiveAction(first);
    });
}
