#include "TrayIcon.h"

#include "desktop/AppInfo.h"
#include "desktop/TrayMenuPoint.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kTrayRetryMs = 2000;
constexpr int kTrayRetries = 30;
// A ContextMenu point heard this long before Qt passes the call on is
// that call's; the menu waits at most that long for a point still on its way.
constexpr int kMenuPointFreshMs = 1000;
constexpr int kMenuPointWaitMs = 250;

}  // namespace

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
    // Without a grab (Wayland, see PopUpMenuOnWindow) the menu goes when
    // the program loses the keyboard.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && m_menu->windowFlags().testFlag(Qt::ToolTip))
            m_menu->hide();
    });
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
    m_lastFound = watch.newMails().mailCount();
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
    const WatchStatus& status = m_watch->status();
    // The tip's first line names the program, as it always has.
    QString tip = QString::fromUtf8(kMainWindowCaption) + QLatin1Char('\n') + WatchStatusText(status);
    if (const QDateTime until = m_pause->pausedUntil(); until.isValid())
        tip += QLatin1Char('\n') + PausedUntilText(until, m_pause->currentDateTime());
    // Where no window can put itself at the screen's corner (Wayland), the
    // user learns why no new-mail window rises.
    if (m_notificationsOnly)
        tip += QLatin1Char('\n') + tr("New mails are shown as desktop notifications here");
    const bool running = m_watch->isRunning();
    const bool failing = status.kind == WatchStatus::Unreachable || status.kind == WatchStatus::LoginFailed
        || status.kind == WatchStatus::AccountLocked || status.kind == WatchStatus::PasswordLocked;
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
    if (reason == QSystemTrayIcon::Context && !m_menu->isVisible()
        && QGuiApplication::platformName() == QLatin1String("wayland")) {
        PopUpMenuOnWindow();
    } else if (reason == QSystemTrayIcon::Context && !m_menu->isVisible()) {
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

void TrayIcon::PopUpMenuOnWindow()
{
    // Qt makes a menu a Wayland popup (xdg_popup) of the program's window
    // only with the serial of an input event the program had itself; the
    // bar's click was the bar's, and without one the menu becomes a framed
    // window of its own in the middle of the screen. Typed as a tool tip it
    // is a popup of the window that asks for no grab: the program's window
    // comes up with the menu on it. Without the grab the menu closes when
    // the program loses the keyboard or a command is chosen, not at a click
    // elsewhere.
    QList<QMenu*> menus = m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    menus << m_menu;
    for (QMenu* menu : std::as_const(menus))
        menu->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    QWidget* owner = m_menu->parentWidget();
    owner->showNormal();
    owner->raise();
    owner->activateWindow();
    QWindow* window = owner->windowHandle();
    if (window && window->isExposed()) {
        m_menu->popup(owner->mapToGlobal(owner->rect().topLeft()));
        return;
    }
    m_menuOnExposure = true;
    if (window)
        window->installEventFilter(this);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWindow*>(watched);
    if (window && event->type() == QEvent::Expose && m_menuOnExposure && window->isExposed()) {
        m_menuOnExposure = false;
        window->removeEventFilter(this);
        QWidget* owner = m_menu->parentWidget();
        // After the window has drawn what it was exposed for.
        QTimer::singleShot(0, this, [this, owner] { m_menu->popup(owner->mapToGlobal(owner->rect().topLeft())); });
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::PopUpMenu(const QPoint& point)
{
    m_menuWait.stop();
    m_askedAt.invalidate();
    if (!m_menu->isVisible())
        m_menu->popup(point);
}
