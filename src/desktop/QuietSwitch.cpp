/*
 * Keeps the switch's state, emitting changed only on a real change, and reads a boolean D-Bus
 * answer into it asynchronously.
 */
#include "QuietSwitch.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

void QuietSwitch::setQuiet(bool quiet)
{
    // Equal values are dropped, so listeners hear each change once.
    if (quiet == m_quiet)
        return;
    m_quiet = quiet;
    emit changed(quiet);
}

void QuietSwitch::readFrom(const QDBusConnection& bus, QDBusMessage call)
{
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        // The watcher is parented to this switch, so destroying the switch before the reply
        // arrives takes the watcher and its handler with it.
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        setQuiet(!reply.isError() && reply.value().variant().toBool());
    });
}
