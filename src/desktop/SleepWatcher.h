#pragma once

#include <QDBusConnection>
#include <QObject>

// Tells when the machine has resumed from suspend: logind's PrepareForSleep
// signal with false, from logind itself (the sender is checked by its
// well-known name) on the system bus.
class SleepWatcher : public QObject {
    Q_OBJECT

public:
    explicit SleepWatcher(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

    bool isWatching() const { return m_watching; }

signals:
    void resumed();

private slots:
    void OnPrepareForSleep(bool goingToSleep);

private:
    bool m_watching = false;
};
