#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

class QDBusMessage;

// Tells, for as long as the program runs, when the desktop's Secret Service
// (the keyring) may have a key that it had not before: it comes onto the
// session bus (as it may well after a program started at login), or one of
// its collections is created, changed, or unlocked; and when it leaves.
class KeyringWatcher : public QObject {
    Q_OBJECT

public:
    explicit KeyringWatcher(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

signals:
    void changed();
    // The keyring left the bus: nobody answers what it was asked.
    void gone();

private slots:
    void OnCollectionChanged(const QDBusMessage& message);
    void OnPropertiesChanged(const QDBusMessage& message);

private:
    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
};
