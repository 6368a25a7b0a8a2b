// GLib's headers before Qt's: they use the word "signals".
#include <gio/gio.h>

#include "TrayMenuPoint.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QMetaObject>

namespace {

constexpr char kRule[] = "type='method_call',interface='org.kde.StatusNotifierItem',member='ContextMenu'";

}  // namespace

TrayMenuPoint::TrayMenuPoint(QObject* parent)
    : QObject(parent)
{
}

TrayMenuPoint::~TrayMenuPoint()
{
    if (!m_monitor)
        return;
    auto* connection = static_cast<GDBusConnection*>(m_monitor);
    g_dbus_connection_remove_filter(connection, m_filter);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

bool TrayMenuPoint::Watch(const QStringList& itemNames)
{
    m_itemNames = itemNames;
    if (m_monitor || itemNames.isEmpty())
        return m_monitor != nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address)
        return false;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                             | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    if (!connection)
        return false;
    // A monitor only receives: every call it sees is taken here, before
    // GDBus would answer a call that is not for it.
    m_filter = g_dbus_connection_add_filter(
        connection, reinterpret_cast<GDBusMessageFilterFunction>(&TrayMenuPoint::OnMessage), this, nullptr);
    const char* rules[] = {kRule, nullptr};
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
        g_variant_new("(^asu)", rules, 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    if (!reply) {
        g_dbus_connection_remove_filter(connection, m_filter);
        g_object_unref(connection);
        return false;
    }
    g_variant_unref(reply);
    m_monitor = connection;
    return true;
}

// On GDBus' own thread: the point goes to the object's thread.
void* TrayMenuPoint::OnMessage(void*, void* message, int incoming, void* self)
{
    auto* call = static_cast<GDBusMessage*>(message);
    // Answers and signals go on (the answer to BecomeMonitor among them).
    if (!incoming || g_dbus_message_get_message_type(call) != G_DBUS_MESSAGE_TYPE_METHOD_CALL)
        return call;
    GVariant* body = g_dbus_message_get_body(call);
    if (g_strcmp0(g_dbus_message_get_member(call), "ContextMenu") == 0 && body
        && g_variant_is_of_type(body, G_VARIANT_TYPE("(ii)"))) {
        const QString destination = QString::fromUtf8(g_dbus_message_get_destination(call));
        gint32 x = 0;
        gint32 y = 0;
        g_variant_get(body, "(ii)", &x, &y);
        auto* point = static_cast<TrayMenuPoint*>(self);
        QMetaObject::invokeMethod(
            point,
            [point, destination, x, y] {
            if (point->m_itemNames.contains(destination))
                emit point->asked(QPoint(x, y));
            },
            Qt::QueuedConnection);
    }
    // A call seen as a monitor is someone else's: never answered from here.
    g_object_unref(call);
    return nullptr;
}

QStringList QtTrayItemNames()
{
    // Qt's tray item has a connection of its own, named by the well-known
    // name it takes: StatusNotifierItem, the process and the item's number.
    const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    const QDBusConnection item(name);
    if (!item.isConnected())
        return {};
    return {item.baseService(), name};
}
