#include "TrayIcon.h"

#include "desktop/AppInfo.h"
#include "desktop/TrayMenuPoint.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

constexpr int kTrayRetryMs = 2000;
constexpr int kTrayRetries = 30;
// A ContextMenu point heard this long before Qt passes the call on is
// that call's; the menu waits at most that long for a point still on its way.
constexpr int kMenuPointFreshMs = 1000;
constexpr int kMenuPointWaitMs = 250;

} // namespace

TrayIcon::TrayIcon(QWidget* menuOwner, std::function<bool()> available)
    : QObject(menuOwner)
    , m_available(std::move(available))
    , m_icon(new QSystemTrayIcon(this))
    , m_menu(new QMenu(menuOwner))
    , m_menuPoint(new TrayMenuPoint(this))
{
    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
    connect(m_menuPoint, &TrayMenuPoint::asked, this, &TrayIcon::OnMenuPointAsked);
    m_menuWait.setSingleShot(true);
    m_menuWait.setInterval(kMenuPointWaitMs);
    connect(&m_menuWait, &QTimer::timeout, this, [this] { PopUpMenu(QCursor::pos()); });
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
    // Where Qt's item is on the bus (StatusNotifierItem, not an XEmbed
    // tray), the bar's ContextMenu point is listened for.
    if (!m_hearsMenuPoint)
        m_hearsMenuPoint = m_menuPoint->Watch(QtTrayItemNames());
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
    // point: the menu comes up at the point heard on the bus, else at the
    // pointer. An XEmbed tray has shown the menu itself by then.
    if (reason == QSystemTrayIcon::Context && !m_menu->isVisible()) {
        if (m_askedAt.isValid() && m_askedAt.elapsed() < kMenuPointFreshMs)
            PopUpMenu(m_askedPoint);
        else if (m_hearsMenuPoint)
            m_menuWait.start();
        else
            PopUpMenu(QCursor::pos());
    }
    emit activated(reason);
}

void TrayIcon::OnMenuPointAsked(const QPoint& point)
{
    // The bar's coordinates are the X server's (XWayland's root is sway's
    // layout): in Qt's, at the screen's pixel ratio.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QPoint logical = (QPointF(point) / ratio).toPoint();
    if (m_menuWait.isActive()) {
        PopUpMenu(logical);
        return;
    }
    m_askedPoint = logical;
    m_askedAt.start();
}

void TrayIcon::PopUpMenu(const QPoint& point)
{
    m_menuWait.stop();
    m_askedAt.invalidate();
    if (!m_menu->isVisible())
        m_menu->popup(point);
}
