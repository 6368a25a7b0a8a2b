/*
 * Follows xfce4-notifyd's do-not-disturb over the given bus: construction subscribes to the
 * store's PropertyChanged and PropertyRemoved signals, watches its bus name so every change of
 * owner reads the value again, and reads once; each path ends in setQuiet, the read by way of
 * QuietSwitch's readFrom.
 */
#include "XfceNotifydSwitch.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.xfce.Xfconf");
const QString kPath = QStringLiteral("/org/xfce/Xfconf");
const QString kInterface = QStringLiteral("org.xfce.Xfconf");
const QString kChannel = QStringLiteral("xfce4-notifyd");
const QString kProperty = QStringLiteral("/do-not-disturb");

}  // namespace

XfceNotifydSwitch::XfceNotifydSwitch(QDBusConnection bus, QObject* parent)
    : QuietSwitch(parent)
    , m_bus(std::move(bus))
    , m_store(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    // A disconnected bus leaves the switch as QuietSwitch starts it, with no subscriptions and no
    // read.
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("PropertyChanged"), this,
                  SLOT(onPropertyChanged(QString, QString, QDBusVariant)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("PropertyRemoved"), this,
                  SLOT(onPropertyRemoved(QString, QString)));
    connect(&m_store, &QDBusServiceWatcher::serviceOwnerChanged, this, &XfceNotifydSwitch::read);
    read();
}

void XfceNotifydSwitch::read()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetProperty"));
    get << kChannel << kProperty;
    // No store, or the property never set: xfce4-notifyd's default, off.
    readFrom(m_bus, get);
}

void XfceNotifydSwitch::onPropertyChanged(const QString& channel, const QString& property, const QDBusVariant& value)
{
    // The signals carry every channel's properties; only this one counts.
    if (channel == kChannel && property == kProperty)
        setQuiet(value.variant().toBool());
}

void XfceNotifydSwitch::onPropertyRemoved(const QString& channel, const QString& property)
{
    // Removal means the default again.
    if (channel == kChannel && property == kProperty)
        setQuiet(false);
}
