#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <optional>
#include <utility>

// A client of the desktop's notification service (org.freedesktop.
// Notifications): each notification replaces the one before it instead of
// stacking, the body is escaped for the server's markup where it takes
// markup, and "Open" is offered where the server shows actions. Without a
// server on the bus nothing happens and nothing is reported. Calls never
// wait for the server.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // `lines` are plain text, one per mail. true when a notification
    // server is on the bus (or can be started by it) to show it.
    bool Notify(const QString& summary, const QStringList& lines);

signals:
    // The user chose "Open" on the last notification.
    void openRequested();

private slots:
    void OnActionInvoked(uint id, const QString& action);

private:
    void Send(const QString& summary, const QStringList& lines);

    QDBusConnection m_bus;
    // A notification asked for while the last one's id is still on its
    // way waits for it, so that it replaces instead of stacking; only the
    // latest one waits.
    bool m_notifyInFlight = false;
    std::optional<std::pair<QString, QStringList>> m_waiting;
    bool m_capabilitiesKnown = false;
    bool m_bodyMarkup = false;
    bool m_actions = false;
    uint m_lastId = 0;
};
