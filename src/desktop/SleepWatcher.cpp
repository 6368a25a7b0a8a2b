/*
 * Connects to logind's PrepareForSleep signal on the given bus and turns its false edge into
 * resumed.
 */
#include "SleepWatcher.h"

SleepWatcher::SleepWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent)
{
    // isWatching stays false when the bus is not connected or the signal cannot be connected.
    m_watching = bus.isConnected()
        && bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                       SLOT(OnPrepareForSleep(bool)));
}

void SleepWatcher::OnPrepareForSleep(bool goingToSleep)
{
    // true, sent before going to sleep, is ignored.
    if (!goingToSleep)
        emit resumed();
}
