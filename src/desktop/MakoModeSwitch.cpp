/*
 * Tracks whether the server's fr.emersion.Mako modes include one that MakoQuietModes counts as
 * quiet. start checks whether the Modes property can be read, which means changes will be
 * signalled; read calls ListModes; follow decides quiet. Where the property cannot be read but
 * ListModes answers, m_reread polls read every kRereadMs instead. Each call disables auto-start,
 * so probing never launches a server.
 */
#include "MakoModeSwitch.h"

#include "desktop/AppInfo.h"
#include "desktop/MakoQuietModes.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <algorithm>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/fr/emersion/Mako");
const QString kInterface = QStringLiteral("fr.emersion.Mako");
const QString kModes = QStringLiteral("Modes");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

MakoModeSwitch::MakoModeSwitch(QDBusConnection bus, std::function<QString()> config, QObject* parent)
    : QuietSwitch(parent)
    , m_bus(std::move(bus))
    , m_config(std::move(config))
    , m_server(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    if (!m_bus.isConnected())
        return;
    // The timer is set up only when connected, and it repeats until stopped.
    m_reread.setInterval(kRereadMs);
    connect(&m_reread, &QTimer::timeout, this, &MakoModeSwitch::read);
    m_bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    connect(&m_server, &QDBusServiceWatcher::serviceOwnerChanged, this, &MakoModeSwitch::start);
    start();
}

// A server took the name (or left it): whether it says when its modes
// change, and its modes now.
void MakoModeSwitch::start()
{
    // The flag is reset while the new owner is probed, so a failed Get leaves polling as the
    // fallback.
    m_saysChanges = false;
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get.setArguments({kInterface, kModes});
    get.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        // A readable Modes property is taken to mean PropertiesChanged will report changes, so
        // polling stops.
        m_saysChanges = !reply.isError();
        if (m_saysChanges)
            m_reread.stop();
        read();
    });
}

void MakoModeSwitch::read()
{
    QDBusMessage list = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("ListModes"));
    list.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(list), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isError()) {
            // Not mako, or no server: no modes, and nothing to read again.
            m_reread.stop();
            setQuiet(false);
            return;
        }
        // Polling starts only when changes are not signalled, and only if the timer is not already
        // running.
        if (!m_saysChanges && !m_reread.isActive())
            m_reread.start();
        follow(reply.value());
    });
}

void MakoModeSwitch::follow(const QStringList& modes)
{
    // The config is read again on every follow, so edits take effect at the next reading; without
    // a config function an empty string is used.
    const QSet<QString> quiet = MakoQuietModes(m_config ? m_config() : QString(), QString::fromUtf8(kAppName),
                                               QString::fromUtf8(kDesktopName));
    // Quiet if any active mode is in the set; an empty mode list gives false.
    setQuiet(std::any_of(modes.cbegin(), modes.cend(), [&quiet](const QString& mode) { return quiet.contains(mode); }));
}

void MakoModeSwitch::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                         const QStringList& invalidated)
{
    if (interface != kInterface)
        return;
    // A new value is applied directly; if it was only invalidated, the list is asked for again.
    if (changed.contains(kModes))
        follow(changed.value(kModes).toStringList());
    else if (invalidated.contains(kModes))
        read();
}
