#include "KeyringWatcher.h"

#include <QDBusMessage>

namespace {

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kSecretService = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollection = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

KeyringWatcher::KeyringWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_watcher(kSecrets, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    // A new owner (a keyring started again while one was still going) is
    // one that went and one that came.
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) {
        if (!oldOwner.isEmpty())
            emit gone();
        if (!newOwner.isEmpty())
            emit changed();
    });
    // Only the keyring's own signals count: the service name is matched
    // against its owner, whatever path the collection has.
    for (const char* name : {"CollectionCreated", "CollectionChanged"})
        m_bus.connect(kSecrets, QStringLiteral("/org/freedesktop/secrets"), kSecretService, QString::fromLatin1(name),
                      this, SLOT(OnCollectionChanged(QDBusMessage)));
    m_bus.connect(kSecrets, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(OnPropertiesChanged(QDBusMessage)));
}

void KeyringWatcher::OnCollectionChanged(const QDBusMessage&)
{
    emit changed();
}

void KeyringWatcher::OnPropertiesChanged(const QDBusMessage& message)
{
    // A collection's properties, its Locked flag among them.
    if (!message.arguments().isEmpty() && message.arguments().first().toString() == kCollection)
        emit changed();
}
