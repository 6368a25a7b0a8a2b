#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

// Tells when the desktop's Secret Service (the keyring) comes onto the
// session bus, as it may well after a program started at login.
class KeyringWatcher : public QObject {
    Q_OBJECT

public:
    explicit KeyringWatcher(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr)
        : QObject(parent)
        , m_watcher(QStringLiteral("org.freedesktop.secrets"), bus, QDBusServiceWatcher::WatchForRegistration)
    {
        connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &KeyringWatcher::appeared);
    }

signals:
    void appeared();

private:
    QDBusServiceWatcher m_watcher;
};
