#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

struct NotifyCall {
    QString app;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QSize imageSize;  // of the image-data hint; invalid when there is none
};

// A notification server of the test's own, on its own connection to the
// private bus, that says what it can do and records what it is asked.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)

public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    // On the private session bus as the desktop's notification server, on
    // a connection of its own; false where it could not be.
    bool Serve()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
        return bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
            && bus.interface()->registerService(kService).isValid();
    }
    // Off the bus again.
    void Withdraw()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
        bus.unregisterObject(kPath);
        bus.interface()->unregisterService(kService);
        QDBusConnection::disconnectFromBus(kConnection);
    }
    // A signal of the server's to its clients, e.g. ActionInvoked(id, "open").
    bool Emit(const QString& member, const QVariantList& arguments, const QString& interface = kService)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, interface, member);
        signal.setArguments(arguments);
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection).send(signal);
    }

    QStringList capabilities;
    bool inhibitedValue = false;
    bool inhibited() const { return inhibitedValue; }
    QList<NotifyCall> calls;
    QList<uint> closed;  // the ids CloseNotification was asked for

public slots:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString& app, uint replacesId, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int)
    {
        QSize imageSize;
        if (hints.contains("image-data")) {
            const QDBusArgument image = hints.value("image-data").value<QDBusArgument>();
            int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
            bool alpha = false;
            QByteArray data;
            image.beginStructure();
            image >> width >> height >> stride >> alpha >> bits >> channels >> data;
            image.endStructure();
            if (alpha && bits == 8 && channels == 4 && data.size() == qsizetype(stride) * height && stride >= 4 * width)
                imageSize = QSize(width, height);
        }
        calls.append({app, replacesId, icon, summary, body, actions, imageSize});
        return replacesId != 0 ? replacesId : uint(41 + calls.size());
    }
    void CloseNotification(uint id) { closed.append(id); }

private:
    static inline const QString kConnection = QStringLiteral("notification server");
};

