/*
 * Sends mail notifications to the desktop notification server over D-Bus and reports the user's
 * answers and the server's do-not-disturb state. The constructor subscribes to the server's
 * ActionInvoked, NotificationClosed and PropertiesChanged signals and reads Inhibited once. Notify
 * asks for the server's capabilities until a reply comes, then hands off to Send. Send lets only
 * one Notify call be in flight, and keeps the latest request waiting behind it. The returned id is
 * kept in m_lastId so the next notification replaces the current one. Closed notifications reset
 * that id, and expired ones are collected for CloseExpired, which runs after the next successful
 * Notify or from CloseLast and Retract.
 */
#include "DesktopNotifier.h"

#include "desktop/AppInfo.h"
#include "desktop/ProgramIcon.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QImage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kOpenAction = QStringLiteral("open");
const QString kMarkReadAction = QStringLiteral("mark-read");
// The notification spec reads an expire_timeout of -1 as "use the server's own default".
constexpr int kServerDefaultTimeout = -1;

// The program's icon as pixels (the "image-data" hint: width, height, row
// stride, alpha, bits per sample, channels, bytes), for servers that cannot
// find it by name: run from its build folder, the program has no icon
// installed in the theme.
QDBusArgument IconPixels()
{
    // RGBA8888 stores each pixel as four bytes, matching the hint's has-alpha true, 8 bits per
    // sample and 4 channels. Width and height are taken from the image, not assumed to be 64.
    const QImage image = ProgramIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument pixels;
    pixels.beginStructure();
    // The field order and types must match the spec's (iiibiiay) struct. bytesPerLine is sent as
    // the row stride because rows may carry padding, and it is cast to int to go out as int32.
    pixels << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
           << QByteArray(reinterpret_cast<const char*>(image.constBits()), qsizetype(image.sizeInBytes()));
    pixels.endStructure();
    return pixels;
}

}  // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // With no bus there are no subscriptions and no Get, so m_inhibited stays false for good.
    if (!m_bus.isConnected())
        return;
    // These handlers compare the incoming id with m_lastId, so only the latest notification's
    // actions and closing take effect.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(OnNotificationClosed(uint, uint)));
    // The desktop's do-not-disturb, where the server has the property: as it
    // is now, and each change.
    m_bus.connect(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));
    // If the server has no Inhibited property the Get fails, and the lambda leaves m_inhibited at
    // false.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({kInterface, QStringLiteral("Inhibited")});
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        // The watcher is deleted later because this lambda runs inside the watcher's own finished
        // signal.
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (!reply.isError())
            SetInhibited(reply.value().variant().toBool());
    });
}

void DesktopNotifier::OnPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    // A change that only invalidates Inhibited, without a value, is not acted on here.
    if (interface == kInterface && changed.contains(QStringLiteral("Inhibited")))
        SetInhibited(changed.value(QStringLiteral("Inhibited")).toBool());
}

void DesktopNotifier::SetInhibited(bool inhibited)
{
    // inhibitedChanged is emitted only when the value really changes, so a repeated value sends
    // nothing.
    if (inhibited == m_inhibited)
        return;
    m_inhibited = inhibited;
    emit inhibitedChanged(inhibited);
}

bool DesktopNotifier::Notify(const QString& summary, const QStringList& lines)
{
    if (!m_bus.isConnected())
        return false;
    const QDBusConnectionInterface* bus = m_bus.interface();
    // These are blocking calls to the bus daemon. The result only says a server is running or can
    // be activated, not that the notification was shown.
    const bool served = bus
        && (bus->isServiceRegistered(kService).value() || bus->activatableServiceNames().value().contains(kService));
    // Once capabilities are known, every later call sends at once and GetCapabilities is never
    // asked again.
    if (m_capabilitiesKnown) {
        Send(summary, lines);
        return served;
    }
    // Until a reply arrives, each Notify starts its own GetCapabilities. Each reply then calls
    // Send, which queues behind whichever call is in flight.
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, summary, lines] {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isError())
            return;  // no server: the popup alone
        // If the reply is an error, the flag stays false, so the next Notify asks again.
        m_capabilitiesKnown = true;
        m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        m_actions = reply.value().contains(QStringLiteral("actions"));
        Send(summary, lines);
    });
    return served;
}

void DesktopNotifier::Send(const QString& summary, const QStringList& lines)
{
    // Only the newest request waits. For example, with A in flight, B and then C asked: C
    // overwrites B and goes out after A's reply, with A's id as its replaces id.
    if (m_notifyInFlight) {
        m_waiting = std::make_pair(summary, lines);
        return;
    }
    QStringList body = lines;
    // Mail text is the senders' own: markup in it is shown as text.
    if (m_bodyMarkup) {
        // Escaping happens only when the server declared body-markup, so "a < b" is sent as "a
        // &lt; b" there and unchanged elsewhere.
        for (QString& line : body)
            line = line.toHtmlEscaped();
    }
    QStringList actions;
    // Actions go as id/label pairs in the order the spec lists them, and only when the server
    // declared "actions".
    if (m_actions)
        actions << kOpenAction << tr("Open") << kMarkReadAction << tr("Mark all read");
    QVariantMap hints{{QStringLiteral("desktop-entry"), QString::fromUtf8(kDesktopName)},
                      {QStringLiteral("category"), QStringLiteral("email.arrived")}};
    // Pixels are attached only when the theme has no icon under the desktop name.
    if (!QIcon::hasThemeIcon(QString::fromUtf8(kDesktopName)))
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(IconPixels()));

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // m_lastId is the replaces_id: 0 asks for a new notification, and a nonzero id replaces the
    // one still shown.
    call << QString::fromUtf8(kAppName) << m_lastId << QString::fromUtf8(kDesktopName) << summary
         << body.join(QLatin1Char('\n')) << actions << hints << kServerDefaultTimeout;
    // The flag is set before the call, so any Send before the reply waits in m_waiting.
    m_notifyInFlight = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // The flag must be cleared before the waiting request is resent, or Send would just store
        // it again.
        m_notifyInFlight = false;
        const QDBusPendingReply<uint> reply = *watcher;
        if (!reply.isError()) {
            m_lastId = reply.value();
            // Expired ones are closed only after the new one is up, so the program is never left
            // with nothing on screen.
            CloseExpired(std::nullopt);
        }
        if (m_waiting) {
            // The waiting request is taken out and cleared first, so a later Send can fill the
            // slot again.
            const auto [summary, lines] = std::move(*m_waiting);
            m_waiting.reset();
            Send(summary, lines);
        }
    });
}

bool DesktopNotifier::TellNow(const QString& summary, const QString& text, int timeoutMs)
{
    if (!m_bus.isConnected())
        return false;
    // Paths and error texts are not markup, whatever the server makes of it.
    const QString body = m_bodyMarkup ? text.toHtmlEscaped() : text;
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QString::fromUtf8(kDesktopName)},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(2))}};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // A replaces_id of 0 and no use of m_lastId mean this notification never replaces the mail
    // one, and CloseLast will not take it down.
    call << QString::fromUtf8(kAppName) << uint(0) << QString::fromUtf8(kDesktopName) << summary << body
         << QStringList() << hints << kServerDefaultTimeout;
    // Only a ReplyMessage counts as success. An error, or no answer within timeoutMs, yields an
    // ErrorMessage and so false.
    return m_bus.call(call, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
}

void DesktopNotifier::OnNotificationClosed(uint id, uint reason)
{
    // Closed or expired, by the user, the server or us: the next one is new.
    if (id == 0 || id != m_lastId)
        return;
    // After this the next Send creates a new notification instead of replacing a dead id.
    m_lastId = 0;
    // Reason 1 is "expired" in the spec. Only expired ones are kept for closing, since a server's
    // history may still hold them; dismissed (2) or closed by a call (3) ones are not.
    constexpr uint kExpired = 1;
    if (reason == kExpired)
        m_expired << id;
}

void DesktopNotifier::CloseExpired(std::optional<int> waitMs)
{
    // The list is emptied before the loop, so no id is ever closed twice.
    for (const uint id : std::exchange(m_expired, {})) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("CloseNotification"));
        call << id;
        // The wait applies to each call, so three expired ids with 500 ms could block for up to
        // 1500 ms.
        if (waitMs)
            m_bus.call(call, QDBus::Block, *waitMs);
        else
            m_bus.asyncCall(call);
    }
}

void DesktopNotifier::CloseLast(int timeoutMs)
{
    if (!m_bus.isConnected())
        return;
    // The run ends: nothing is left to wait on the answers later.
    CloseExpired(timeoutMs);
    // The last notification is closed after the expired ones.
    if (const std::optional<QDBusMessage> close = CloseLastCall())
        m_bus.call(*close, QDBus::Block, timeoutMs);
}

void DesktopNotifier::Retract()
{
    if (!m_bus.isConnected())
        return;
    CloseExpired(std::nullopt);
    if (const std::optional<QDBusMessage> close = CloseLastCall())
        m_bus.asyncCall(*close);
}

std::optional<QDBusMessage> DesktopNotifier::CloseLastCall()
{
    // m_lastId of 0 means nothing is on screen, so there is nothing to close.
    if (!m_bus.isConnected() || m_lastId == 0)
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    // m_lastId is zeroed right away. The server's NotificationClosed for this id then no longer
    // matches, so it is never added to m_expired, and the next Send makes a new notification.
    call << std::exchange(m_lastId, 0u);
    return call;
}

void DesktopNotifier::OnActionInvoked(uint id, const QString& action)
{
    // Actions on older notifications, or on TellNow's, are ignored.
    if (id == 0 || id != m_lastId)
        return;
    if (action == kOpenAction)
        emit openRequested();
    else if (action == kMarkReadAction)
        emit markAllReadRequested();
}
