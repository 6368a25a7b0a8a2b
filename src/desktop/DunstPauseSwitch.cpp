/*
 * Follows the notification server's "paused" property on the org.dunstproject.cmd0 interface. It
 * is read once at start and again whenever the service name changes owner, and in between the
 * PropertiesChanged signal keeps it current. The quiet state goes out through QuietSwitch's
 * setQuiet and readFrom.
 */
#include "DunstPauseSwitch.h"

#include <QDBusMessage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kControl = QStringLiteral("org.dunstproject.cmd0");
const QString kPaused = QStringLiteral("paused");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

DunstPauseSwitch::DunstPauseSwitch(QDBusConnection bus, QObject* parent)
    : QuietSwitch(parent)
    , m_bus(std::move(bus))
    , m_server(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    // A new owner may be a different server with a different state, so the property is read again.
    connect(&m_server, &QDBusServiceWatcher::serviceOwnerChanged, this, &DunstPauseSwitch::read);
    read();
}

void DunstPauseSwitch::read()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get.setArguments({kControl, kPaused});
    // No server, or one without dunst's control interface: not paused.
    readFrom(m_bus, get);
}

void DunstPauseSwitch::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& invalidated)
{
    if (interface != kControl)
        return;
    // A new value arrives in the signal and is applied directly. An invalidated one arrives
    // without a value, so it is fetched again.
    if (changed.contains(kPaused))
        setQuiet(changed.value(kPaused).toBool());
    else if (invalidated.contains(kPaused))
        read();
}
