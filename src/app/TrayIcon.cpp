#include "TrayIcon.h"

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
