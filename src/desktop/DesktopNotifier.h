#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

// A client of the desktop's notification service (org.freedesktop.
// Notifications): each notification replaces the one before it while that
// one is still up, instead of stacking; one the server has closed or let
// expire is never replaced (some servers show nothing for the replacement
// of an expired id) but followed by a new one, and the expired one is then
// closed: a server that keeps expired notifications in a history (Plasma)
// keeps only the latest of the program's, and none once they are all
// taken down. The body is escaped for the server's markup where it takes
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

    // A notification of its own (it replaces none) about a problem, sent at
    // once and waited on at most `timeoutMs`: for the end of a run, when no
    // box may hold it and nothing is left to wait on an answer later. true
    // when a server took it.
    bool TellNow(const QString& summary, const QString& text, int timeoutMs);

    // Takes the last notification down (the end of the run: it speaks of a
    // program no longer running), waiting at most `timeoutMs`.
    void CloseLast(int timeoutMs);
    // Takes the last notification down without waiting: the mails it tells
    // of are no longer new.
    void Retract();

    // The server says notifications are inhibited (do-not-disturb); false
    // where it has no such property.
    bool isInhibited() const { return m_inhibited; }

signals:
    // The user chose "Open" on the last notification.
    void openRequested();
    // The user chose "Mark all read" on the last notification.
    void markAllReadRequested();
    void inhibitedChanged(bool inhibited);

private slots:
    void OnActionInvoked(uint id, const QString& action);
    void OnNotificationClosed(uint id, uint reason);
    void OnPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void Send(const QString& summary, const QStringList& lines);
    // The call that takes the last notification down, which then counts as
    // gone; nullopt where there is none or no bus.
    std::optional<QDBusMessage> CloseLastCall();
    // Closes the expired ones, which a newer one replaces or which speak of
    // mail no longer new; waiting at most `waitMs` on each, or not at all.
    void CloseExpired(std::optional<int> waitMs);
    void SetInhibited(bool inhibited);

    QDBusConnection m_bus;
    // A notification asked for while the last one's id is still on its
    // way waits for it, so that it replaces instead of stacking; only the
    // latest one waits.
    bool m_notifyInFlight = false;
    std::optional<std::pair<QString, QStringList>> m_waiting;
    bool m_capabilitiesKnown = false;
    bool m_bodyMarkup = false;
    bool m_actions = false;
    uint m_lastId = 0;  // the last notification, while the server shows it
    // Notifications of the program's that expired: a history may hold them.
    QList<uint> m_expired;
    bool m_inhibited = false;
};
