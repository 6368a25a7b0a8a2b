// Beyond the window's first menus: "Check Now", and the pause of the popup and the
// desktop notifications, asked for or the desktop's do-not-disturb, with
// one presentation of what was found meanwhile when it ends.
#include "CCheckerDlg.h"

#include "desktop/AppInfo.h"
#include "desktop/DesktopNotifier.h"
#include "desktop/GnomeBannerSwitch.h"
#include "ui_CCheckerDlg.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"

#include <QMenu>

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
        ShowStatus();
    });
    connect(pause, &PresentationPause::released, this, &CCheckerDlg::OnPauseReleased);
    // The desktop's do-not-disturb, from the notification server or from
    // GNOME's switch, holds as a pause does.
    auto followDoNotDisturb = [this] {
        m_config.pause->SetInhibited(m_config.notifier->isInhibited() || (m_config.banners && m_config.banners->isOff()));
    };
    connect(m_config.notifier.get(), &DesktopNotifier::inhibitedChanged, this, followDoNotDisturb);
    if (m_config.banners)
        connect(m_config.banners.get(), &GnomeBannerSwitch::changed, this, followDoNotDisturb);
    followDoNotDisturb();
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

void CCheckerDlg::OnPauseReleased(bool held)
{
    // One presentation of the unread mails found meanwhile (the last list
    // held), if any.
    if (held)
        PresentNewMails(std::exchange(m_heldMails, {}));
}
