#include "TrayIcon.h"

#include "desktop/AppInfo.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"

#include <QCursor>
#include <QMenu>

namespace {

constexpr int kTrayRetryMs = 2000;
constexpr int kTrayRetries = 30;

} // namespace

TrayIcon::TrayIcon(QWidget* menuOwner, std::function<bool()> available)
    : QObject(menuOwner)
    , m_available(std::move(available))
    , m_icon(new QSystemTrayIcon(this))
    , m_menu(new QMenu(menuOwner))
{
    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
    m_retry.setInterval(kTrayRetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (TryShow() || --m_retriesLeft <= 0)
            m_retry.stop();
    });
}

void TrayIcon::Show(const TrayIconLook& look, const QString& tip)
{
    m_icon->setToolTip(tip);
    if (look != m_look || m_icon->icon().isNull()) {
        m_look = look;
        m_icon->setIcon(TrayIconPicture(look));
    }
}

void TrayIcon::Follow(const Watch& watch, const PresentationPause& pause, bool notificationsOnly)
{
    m_watch = &watch;
    m_pause = &pause;
    m_notificationsOnly = notificationsOnly;
    m_lastFound = watch.NewMails().mailCount();
    connect(&watch, &Watch::statusChanged, this, &TrayIcon::ShowWatch);
    connect(&watch, &Watch::runningChanged, this, &TrayIcon::ShowWatch);
    connect(&watch, &Watch::checkEnded, this, [this](const NewMailList& mails) {
        m_lastFound = mails.mailCount();
        ShowWatch();
    });
    connect(&pause, &PresentationPause::changed, this, &TrayIcon::ShowWatch);
    ShowWatch();
}

void TrayIcon::ShowWatch()
{
    const WatchStatus& status = m_watch->Status();
    // The tip's first line names the program, as it always has.
    QString tip = QString::fromUtf8(kMainWindowCaption) + QLatin1Char('\n') + WatchStatusText(status);
    if (const QDateTime until = m_pause->pausedUntil(); until.isValid())
        tip += QLatin1Char('\n') + PausedUntilText(until);
    // Where no window can put itself at the screen's corner (Wayland), the
    // user learns why no new-mail window rises.
    if (m_notificationsOnly)
        tip += QLatin1Char('\n') + tr("New mails are shown as desktop notifications here");
    const bool running = m_watch->IsRunning();
    const bool failing = status.kind == WatchStatus::Unreachable || status.kind == WatchStatus::LoginFailed
                         || status.kind == WatchStatus::AccountLocked
                         || status.kind == WatchStatus::PasswordLocked;
    Show({running, failing, running ? m_lastFound : 0}, tip);
}

void TrayIcon::PutInPanel()
{
    if (TryShow())
        return;
    m_retriesLeft = kTrayRetries;
    m_retry.start();
}

bool TrayIcon::TryShow()
{
    if (!m_available())
        return false;
    m_icon->show();
    return true;
}

void TrayIcon::Remove()
{
    m_retry.stop();
    m_icon->hide();
}

void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A status bar without menus of its own (swaybar) asks the item to show
    // its menu (ContextMenu), which Qt passes on as Context without the
    // point: it comes up at the pointer. An XEmbed tray has shown the menu
    // itself by then.
    if (reason == QSystemTrayIcon::Context && !m_menu->isVisible())
        m_menu->popup(QCursor::pos());
    emit activated(reason);
}
