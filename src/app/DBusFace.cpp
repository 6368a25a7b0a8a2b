/*
 * Puts the watch and the presentation pause on the session bus. MailCheckerAdaptor exports their
 * state as read-only properties and the tray's commands as methods, and DBusFace carries it at
 * kBusPath and owns the name. Changes arrive through the watch's and the pause's signals into
 * OnChanged, which compares the properties and the mail list with what was last announced and
 * sends only the difference. Refused calls are answered through the face's QDBusContext, reached
 * as the adaptor's parent. The adaptor gets a connected bus only once Register has taken the name.
 */
#include "DBusFace.h"

#include "desktop/Log.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

// Gives the State property's name; Marking reads "ok", and a value not listed gives an empty
// string.
QString StateName(const Watch& watch)
{
    switch (watch.status().kind) {
    case WatchStatus::Stopped:
        return QStringLiteral("stopped");
    case WatchStatus::Checking:
        return QStringLiteral("checking");
    case WatchStatus::LastCheck:
    case WatchStatus::Marking:  // the service answers; the count is what it still shows
        return QStringLiteral("ok");
    case WatchStatus::Unreachable:
        return QStringLiteral("unreachable");
    case WatchStatus::LoginFailed:
        return QStringLiteral("login-failed");
    case WatchStatus::AccountLocked:
        return QStringLiteral("account-locked");
    case WatchStatus::WaitingForKeyring:
        return QStringLiteral("waiting-for-keyring");
    case WatchStatus::PasswordLocked:
        return QStringLiteral("password-locked");
    }
    return {};
}

}  // namespace

BusMails BusMailsOf(const NewMailList& mails)
{
    // Mails in list order, each as sender, subject and link; the link is what MarkRead takes.
    BusMails list;
    for (int i = 0; i < mails.mailCount(); ++i)
        list.append({mails.sender(i), mails.subject(i), mails.link(i)});
    return list;
}

namespace {

// The error reply for a request to mark mails read that was refused.
void ReplyToMarkRead(DBusFace& face, Watch::MarkReadAnswer answer)
{
    // Asked sends nothing here, so the caller gets the method's plain empty reply; the error
    // replies need a bus call under way, which holds since this runs from the adaptor's slots.
    switch (answer) {
    case Watch::MarkReadAnswer::Asked:
        break;
    case Watch::MarkReadAnswer::NotRunning:
        face.sendErrorReply(kBusErrorNotRunning, QStringLiteral("the checker is stopped: nothing marked"));
        break;
    case Watch::MarkReadAnswer::NotInList:
        face.sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no mail of the last list has that link"));
        break;
    }
}

}  // namespace

// m_toldMails starts equal to m_mails, so the list found before the face existed is not announced
// as a change.
MailCheckerAdaptor::MailCheckerAdaptor(QObject* face, Watch& watch, PresentationPause& pause, FaceActions actions)
    : QDBusAbstractAdaptor(face)
    , m_watch(watch)
    , m_pause(pause)
    , m_actions(std::move(actions))
    , m_told(Properties())
    , m_mails(BusMailsOf(watch.newMails()))
    , m_toldMails(m_mails)
{
    // Status, running and pause changes all go through OnChanged, which sends only what differs.
    connect(&m_watch, &Watch::statusChanged, this, &MailCheckerAdaptor::OnChanged);
    connect(&m_watch, &Watch::runningChanged, this, &MailCheckerAdaptor::OnChanged);
    connect(&m_watch, &Watch::checkEnded, this, [this](const NewMailList& mails) {
        // The list is replaced before OnChanged, so the same pass announces the new UnreadCount
        // and MailsChanged.
        m_mails = BusMailsOf(mails);
        OnChanged();
    });
    connect(&m_pause, &PresentationPause::changed, this, &MailCheckerAdaptor::OnChanged);
}

bool MailCheckerAdaptor::running() const
{
    return m_watch.isRunning();
}

QString MailCheckerAdaptor::status() const
{
    return WatchStatusText(m_watch.status());
}

QString MailCheckerAdaptor::state() const
{
    return StateName(m_watch);
}

uint MailCheckerAdaptor::unreadCount() const
{
    // 0 while stopped, even though the last list is still kept.
    return m_watch.isRunning() ? uint(m_mails.size()) : 0;
}

qlonglong MailCheckerAdaptor::lastCheck() const
{
    const QDateTime at = m_watch.lastCheckAt();
    // A time never set reads as 0.
    return at.isValid() ? at.toSecsSinceEpoch() : 0;
}

qlonglong MailCheckerAdaptor::pausedUntil() const
{
    const QDateTime until = m_pause.pausedUntil();
    // 0 stands for no pause, which the command line's PausedUntil reads as none.
    return until.isValid() ? until.toSecsSinceEpoch() : 0;
}

QVariantMap MailCheckerAdaptor::Properties() const
{
    // The keys are the Q_PROPERTY names, so PropertiesChanged carries the same names that GetAll
    // gives.
    return {{QStringLiteral("Running"), running()},     {QStringLiteral("Status"), status()},
            {QStringLiteral("State"), state()},         {QStringLiteral("UnreadCount"), unreadCount()},
            {QStringLiteral("LastCheck"), lastCheck()}, {QStringLiteral("PausedUntil"), pausedUntil()}};
}

void MailCheckerAdaptor::OnChanged()
{
    // PropertiesChanged with the values that changed since the last one.
    const QVariantMap now = Properties();
    QVariantMap changed;
    for (auto property = now.cbegin(); property != now.cend(); ++property) {
        // QVariant comparison per key. A check that ends with 2 mails after 0, for instance, puts
        // UnreadCount in, with Status and LastCheck if they moved, while Running stays out.
        if (m_told.value(property.key()) != property.value())
            changed.insert(property.key(), property.value());
    }
    // m_told moves on even when nothing is sent. Before SetBus, m_bus is an unconnected
    // connection, so changes made before Register are not sent later.
    m_told = now;
    if (!changed.isEmpty()) {
        QDBusMessage signal = QDBusMessage::createSignal(kBusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        // The third argument is the invalidated list, left empty since each changed value is sent
        // in full.
        signal.setArguments({kBusInterface, changed, QStringList()});
        m_bus.send(signal);
    }
    if (m_mails != m_toldMails) {
        m_toldMails = m_mails;
        emit MailsChanged(m_mails);
    }
}

void MailCheckerAdaptor::MarkRead(const QString& link)
{
    // DBusFace makes the adaptor with itself as parent, so the error reply goes out through its
    // QDBusContext.
    ReplyToMarkRead(*static_cast<DBusFace*>(parent()), m_watch.markRead({link}));
}

void MailCheckerAdaptor::MarkAllRead()
{
    const Watch::MarkReadAnswer answer = m_watch.markAllRead();
    // Nothing unread is nothing to do, not a fault of the caller's.
    if (answer != Watch::MarkReadAnswer::NotInList)
        ReplyToMarkRead(*static_cast<DBusFace*>(parent()), answer);
}

void MailCheckerAdaptor::CheckNow()
{
    // canCheckNow decides; when it says no, the two error names tell a stopped checker from one
    // already checking.
    if (m_watch.canCheckNow()) {
        m_watch.checkNow();
        return;
    }
    // Said, not dropped: the caller learns why no check started.
    auto* face = static_cast<DBusFace*>(parent());
    if (!m_watch.isRunning())
        face->sendErrorReply(kBusErrorNotRunning, QStringLiteral("the checker is stopped: no check started"));
    else
        face->sendErrorReply(kBusErrorCheckUnderWay, QStringLiteral("a check is under way: no other one started"));
}

void MailCheckerAdaptor::Start()
{
    // Ignored while running, so a second Start does not restart.
    if (!m_watch.isRunning() && m_actions.start)
        m_actions.start();
}

void MailCheckerAdaptor::Stop()
{
    // As the Stop button: a Start that waits for the keyring ends too.
    if (m_actions.stop)
        m_actions.stop();
}

void MailCheckerAdaptor::Show()
{
    qCDebug(lcDesktop, "the window was asked for on the session bus");
    if (m_actions.show)
        m_actions.show();
}

void MailCheckerAdaptor::ShowNewMails()
{
    if (m_actions.showNewMails)
        m_actions.showNewMails();
}

void MailCheckerAdaptor::Pause(uint minutes)
{
    if (!PresentationPause::isAllowedLength(minutes)) {
        static_cast<DBusFace*>(parent())->sendErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("a pause lasts 1 to %1 minutes").arg(PresentationPause::kMaxMinutes));
        return;
    }
    // The length was bounded above, so the cast to int keeps its value.
    m_pause.PauseFor(int(minutes));
}

void MailCheckerAdaptor::Resume()
{
    m_pause.Resume();
}

BusMails MailCheckerAdaptor::GetMails()
{
    return m_mails;
}

void MailCheckerAdaptor::Quit()
{
    // The caller has its answer before the run ends.
    if (m_actions.quit)
        QMetaObject::invokeMethod(this, m_actions.quit, Qt::QueuedConnection);
}

DBusFace::DBusFace(Watch& watch, PresentationPause& pause, FaceActions actions, QObject* parent)
    : QObject(parent)
{
    // The bus types are registered before the adaptor exists, so BusMails can be marshalled for
    // GetMails and MailsChanged.
    RegisterBusTypes();
    // The adaptor's parent is this face, so it lives and dies with it.
    m_adaptor = new MailCheckerAdaptor(this, watch, pause, std::move(actions));
}

bool DBusFace::Register(QDBusConnection bus)
{
    if (!bus.isConnected())
        return false;
    // The object goes on first; if the name then cannot be had it is taken off again, so a failed
    // Register leaves nothing on the bus.
    if (!bus.registerObject(kBusPath, this)) {
        qCWarning(lcDesktop, "the object %s cannot be put on the session bus", qPrintable(kBusPath));
        return false;
    }
    // Only the one running copy holds the name: never taken from another.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        kBusName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply or any answer but ServiceRegistered counts as taken.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(kBusPath);
        qCWarning(lcDesktop, "the name %s on the session bus is taken", qPrintable(kBusName));
        return false;
    }
    // Only now does the adaptor get a connected bus, so only the copy that owns the name sends
    // PropertiesChanged.
    m_adaptor->SetBus(bus);
    return true;
}
