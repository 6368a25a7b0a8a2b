/*
 * Drives the program's D-Bus face from a second connection on a private session bus, the way a
 * status bar or a script would. Each test builds a manual clock at 07:00 today, a fake browser, a
 * Watch that loads pages through that browser, a PresentationPause, and a DBusFace registered
 * under the well-known name. A named "client" connection calls methods, reads properties and
 * records the face's signals through BusListener. A check runs only when the test finishes the
 * login, home and inbox pages in the fake browser in that order, which is what check() does. The
 * command-line tests run the built program as a child process against the same face, and cleanup
 * releases the object and the name so that the next init can register again.
 */
#include "app/DBusFace.h"
#include "support/FakeWatchBrowser.h"
#include "support/ManualClock.h"
#include "support/ServicePages.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDomDocument>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The page the watch starts each check on; the home, inbox and message URLs the tests finish share
// its host and port.
const QString kEntry = QStringLiteral("http://127.0.0.1:8025/");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Records the signals of the face as another program on the bus sees them.
class BusListener : public QObject {
    Q_OBJECT

public:
    // One entry per PropertiesChanged signal, holding only the properties it changed, kept in
    // arrival order; the tests read last() for the newest values.
    QList<QVariantMap> propertiesChanged;
    QList<BusMails> mailsChanged;

public slots:
    void OnPropertiesChanged(const QString&, const QVariantMap& changed, const QStringList&)
    {
        propertiesChanged << changed;
    }
    // Taken as a raw message so that the first argument can be demarshalled into BusMails, the
    // face's own list type.
    void OnMailsChanged(const QDBusMessage& message)
    {
        mailsChanged << qdbus_cast<BusMails>(message.arguments().first());
    }
};

} // namespace

// The watch's face on a private session bus, as a status bar or a script
// sees it, and the program's command line against it.
class TestDBusFace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void propertiesFollowTheWatch();
    void methodsDoWhatTheySay();
    void markReadOverTheBus();
    void markAllReadWithNothingUnreadIsDone();
    void hostileCallsChangeNothing_data();
    void hostileCallsChangeNothing();
    void readOnlyPropertyStaysSo();
    void pauseBounds_data();
    void pauseBounds();
    void mailTextsPassUnchanged();
    void nameBelongsToTheFirstCopy();
    void introspectionMatchesTheFile();
    void commandLine_data();
    void commandLine();
    void commandLineSaysWhatHolds_data();
    void commandLineSaysWhatHolds();
    void commandLineWithoutACopy();
    void commandLineWatch();

private:
    // One check with `mails` new mails, its pages all arriving.
    void check(int mails);
    // A call to the face built as a message: no introspection, which the
    // face, on this very thread, could only answer after a time-out.
    QDBusMessage call(const QString& method, const QVariantList& arguments = {});
    QVariantMap properties();
    QProcess* runProgram(const QStringList& arguments);

    // Starts as an unconnected default and is replaced in initTestCase; it has a unique name of
    // its own, so its calls and signals go through the bus daemon like those of another program.
    QDBusConnection m_client{QString()};
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeWatchBrowser> m_browser;
    std::unique_ptr<Watch> m_watch;
    std::unique_ptr<PresentationPause> m_pause;
    std::unique_ptr<DBusFace> m_face;
    std::unique_ptr<BusListener> m_listener;
    // Counted by the FaceActions lambdas that init hands to the face, and reset to 0 by init for
    // every test.
    int m_shown = 0;
    int m_newMailsShown = 0;
    int m_quits = 0;
};

void TestDBusFace::initTestCase()
{
    // The whole case is skipped, not failed, when no session bus is reachable.
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no private session bus: run under dbus-run-session");
    // Another program on the same bus.
    m_client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
    QVERIFY(m_client.isConnected());
}

void TestDBusFace::init()
{
    // Today's date: the command line tells a pause's day against the
    // system's clock, as the copy it asks does outside the tests.
    m_clock = std::make_unique<ManualClock>(QTime(7, 0), QDate::currentDate());
    m_browser = std::make_unique<FakeWatchBrowser>();
    m_watch = std::make_unique<Watch>(*m_browser, *m_clock, kEntry);
    m_pause = std::make_unique<PresentationPause>(*m_clock);
    m_shown = m_newMailsShown = m_quits = 0;
    // The start action starts the watch with fixed credentials and the interval; the other four
    // only count, so a test can see a call reach the program without a window or an exit.
    FaceActions actions{[this] { m_watch->start("jdoe", "secret", 240000); }, [this] { m_watch->stop(); },
                        [this] { ++m_shown; },
                        [this] { ++m_newMailsShown; }, [this] { ++m_quits; }};
    m_face = std::make_unique<DBusFace>(*m_watch, *m_pause, actions);
    // Registration fails while the name is still taken, which is why cleanup must release it after
    // every test.
    QVERIFY(m_face->Register(QDBusConnection::sessionBus()));
    m_listener = std::make_unique<BusListener>();
    // Subscribed through the client connection and not the face's own, so each signal is seen only
    // once it has crossed the bus.
    QVERIFY(m_client.connect(kBusName, kBusPath, kProperties, "PropertiesChanged", m_listener.get(),
                             SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList))));
    QVERIFY(m_client.connect(kBusName, kBusPath, kBusInterface, "MailsChanged", m_listener.get(),
                             SLOT(OnMailsChanged(QDBusMessage))));
}

// The listener goes first so that no late signal reaches a deleted slot; the object and the name
// leave the bus before the face is destroyed; the rest follow in the reverse of init's order,
// because the watch holds references to the browser and the clock, and the pause and face hold the
// watch and clock.
void TestDBusFace::cleanup()
{
    m_listener.reset();
    QDBusConnection::sessionBus().unregisterObject(kBusPath);
    QDBusConnection::sessionBus().interface()->unregisterService(kBusName);
    m_face.reset();
    m_pause.reset();
    m_watch.reset();
    m_browser.reset();
}

// Each Finish answers the page the watch is waiting for at that moment, so the order login form,
// check-mail page, inbox must stay as it is.
void TestDBusFace::check(int mails)
{
    m_browser->Finish(kEntry, LoginForm);
    m_browser->Finish("http://127.0.0.1:8025/home", CheckMailPage);
    m_browser->Finish("http://127.0.0.1:8025/inbox", [mails](MemoryDocument& d) { InboxWith(d, mails); });
}

// The face runs on this same thread; BlockWithGui keeps the event loop turning while the call
// waits up to 5000 ms, so the face can answer it.
QDBusMessage TestDBusFace::call(const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, method);
    message.setArguments(arguments);
    return m_client.call(message, QDBus::BlockWithGui, 5000);
}

// Waits through a pending call and a signal spy, for the same reason of the shared thread; on an
// error or a time-out it answers an empty map, so a missing face shows up as failed comparisons.
QVariantMap TestDBusFace::properties()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kBusName, kBusPath, kProperties, "GetAll");
    get.setArguments({kBusInterface});
    QDBusPendingCall pending = m_client.asyncCall(get);
    QDBusPendingCallWatcher watcher(pending);
    QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
    // The reply may have arrived already, and then finished has already been emitted; waiting on
    // the spy then would only run into the full 5 seconds.
    if (!watcher.isFinished())
        done.wait(5000);
    const QDBusReply<QVariantMap> reply = pending.reply();
    return reply.isValid() ? reply.value() : QVariantMap();
}

// Each property through a check with mail, an outage and Stop, and a
// PropertiesChanged for each change.
void TestDBusFace::propertiesFollowTheWatch()
{
    QVariantMap p = properties();
    QCOMPARE(p.value("Running").toBool(), false);
    QCOMPARE(p.value("State").toString(), QStringLiteral("stopped"));
    QCOMPARE(p.value("Status").toString(), QStringLiteral("Stopped"));
    QCOMPARE(p.value("LastCheck").toLongLong(), 0);
    QCOMPARE(p.value("PausedUntil").toLongLong(), 0);
    // The credentials the start action uses must never appear among the properties.
    QVERIFY(!p.contains("UserId") && !p.contains("Password"));

    QCOMPARE(m_client.call(QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, "Start"), QDBus::BlockWithGui).type(),
             QDBusMessage::ReplyMessage);
    // QTRY because the signal is emitted after the reply and crosses the bus on its own.
    QTRY_VERIFY(!m_listener->propertiesChanged.isEmpty());
    QCOMPARE(m_listener->propertiesChanged.last().value("Running").toBool(), true);
    check(2);
    p = properties();
    QCOMPARE(p.value("State").toString(), QStringLiteral("ok"));
    QCOMPARE(p.value("UnreadCount").toUInt(), 2u);
    QCOMPARE(p.value("Status").toString(), QStringLiteral("Last check at 07:00: 2 new mails"));
    // LastCheck is the manual clock's time as seconds since the epoch, the moment check(2)
    // completed.
    QCOMPARE(p.value("LastCheck").toLongLong(), m_clock->CurrentDateTime().toSecsSinceEpoch());
    QTRY_COMPARE(m_listener->mailsChanged.size(), 1);
    QCOMPARE(m_listener->mailsChanged.first().size(), 2);
    QCOMPARE(m_listener->mailsChanged.first().first().link, QStringLiteral("http://127.0.0.1:8025/msg/0"));
    QTRY_VERIFY(m_listener->propertiesChanged.last().value("UnreadCount").toUInt() == 2u);

    // One full interval on, the next check begins; its entry page is then failed with a refused
    // connection, which turns the state into "unreachable".
    m_clock->Advance(240000);
    m_browser->Fail(kEntry, {OutageCause::ConnectionRefused});
    QCOMPARE(properties().value("State").toString(), QStringLiteral("unreachable"));
    QTRY_VERIFY(m_listener->propertiesChanged.last().value("Status").toString().contains("connection refused"));

    // Stop must also clear the unread count, from 2 back to 0.
    QCOMPARE(m_client.call(QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, "Stop"), QDBus::BlockWithGui).type(),
             QDBusMessage::ReplyMessage);
    p = properties();
    QCOMPARE(p.value("Running").toBool(), false);
    QCOMPARE(p.value("State").toString(), QStringLiteral("stopped"));
    QCOMPARE(p.value("UnreadCount").toUInt(), 0u);
    QTRY_COMPARE(m_listener->propertiesChanged.last().value("Running").toBool(), false);
}

void TestDBusFace::methodsDoWhatTheySay()
{
    QCOMPARE(call("Start").type(), QDBusMessage::ReplyMessage);
    check(1);
    // The first CheckNow begins a second check, so checksBegun goes from 1 to 2; its pages are
    // never finished, so it stays under way and the second CheckNow begins none.
    call("CheckNow");
    QCOMPARE(m_browser->checksBegun, 2);
    call("CheckNow");  // one under way already
    QCOMPARE(m_browser->checksBegun, 2);
    call("Show");
    call("ShowNewMails");
    QCOMPARE(call("Quit").type(), QDBusMessage::ReplyMessage);
    QCOMPARE(m_shown, 1);
    QCOMPARE(m_newMailsShown, 1);
    // The quit action runs only after the reply has been sent, so the count is polled rather than
    // read at once.
    QTRY_COMPARE(m_quits, 1);  // after the answer

    // 30 minutes: PausedUntil becomes the clock's now plus 1800 seconds, as epoch seconds; after
    // Resume it reads 0 again.
    QCOMPARE(call("Pause", {30u}).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(properties().value("PausedUntil").toLongLong(), m_clock->CurrentDateTime().addSecs(1800).toSecsSinceEpoch());
    QVERIFY(m_pause->isHolding());
    call("Resume");
    QVERIFY(!m_pause->isHolding());
    QCOMPARE(properties().value("PausedUntil").toLongLong(), 0);

    // GetMails answers the list from the last completed check, here the single row that check(1)
    // put in the inbox.
    const QDBusReply<BusMails> mails = call("GetMails");
    QVERIFY(mails.isValid());
    QCOMPARE(mails.value().size(), 1);
    QCOMPARE(mails.value().first().sender, QStringLiteral("Ada"));
}

// MarkRead opens the mail in the session after the inbox, then reads the
// inbox again; a link that is not one of the list's is refused, and
// --mark-all-read asks for the rest.
void TestDBusFace::markReadOverTheBus()
{
    m_watch->start("jdoe", "secret", 240000);
    check(2);
    const QString first = QStringLiteral("http://127.0.0.1:8025/msg/0");
    const QString second = QStringLiteral("http://127.0.0.1:8025/msg/1");

    // A link on another host is not in the list, so it is refused with InvalidArgs and begins no
    // check; checksBegun stays at 1.
    const QDBusMessage refused = call("MarkRead", {QStringLiteral("http://evil.example/msg/0")});
    QCOMPARE(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(m_browser->checksBegun, 1);

    // An accepted MarkRead begins a new check (checksBegun 1 to 2); the watch logs in and reads
    // the inbox again before it opens the mail.
    QCOMPARE(call("MarkRead", {second}).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(m_browser->checksBegun, 2);
    check(2);  // the inbox as before: the mail is opened next
    QCOMPARE(m_browser->navigations.last(), second);
    // Once the message page is done, the watch goes back to the entry page and reads the inbox
    // once more, which now has one unread row left, so the status reports 1 new and 1 marked.
    m_browser->Finish(second, [](MemoryDocument&) {});
    QCOMPARE(m_browser->navigations.last(), kEntry);
    m_browser->Finish("http://127.0.0.1:8025/home", CheckMailPage);
    m_browser->Finish("http://127.0.0.1:8025/inbox", [](MemoryDocument& d) { InboxWith(d, 1); });
    QVariantMap p = properties();
    QCOMPARE(p.value("UnreadCount").toUInt(), 1u);
    QCOMPARE(p.value("Status").toString(), QStringLiteral("Last check at 07:00: 1 new mail; 1 mail marked as read"));
    QTRY_COMPARE(m_listener->mailsChanged.last().size(), 1);

    // The program asks the face over the bus; that begins a third check, which after the inbox
    // opens the other unread mail, /msg/0.
    QProcess* program = runProgram({"--mark-all-read"});
    // Up to 20 seconds for the child to end, with the event loop running so that the face can
    // answer it meanwhile.
    QVERIFY(QTest::qWaitFor([&] { return program->state() == QProcess::NotRunning; }, 20000));
    QCOMPARE(program->exitCode(), 0);
    QCOMPARE(m_browser->checksBegun, 3);
    check(1);
    QCOMPARE(m_browser->navigations.last(), first);
}

// Nothing unread is nothing to do, not a fault: the call is answered, the
// command line ends with success, and no check is begun for it.
void TestDBusFace::markAllReadWithNothingUnreadIsDone()
{
    m_watch->start("jdoe", "secret", 240000);
    check(0);
    QCOMPARE(properties().value("UnreadCount").toUInt(), 0u);
    const int checksBefore = m_browser->checksBegun;

    // With no unread mail, MarkAllRead is answered plainly; the program then prints nothing on
    // standard error, exits 0, and checksBegun is unchanged.
    const QDBusMessage reply = call("MarkAllRead");
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QProcess* program = runProgram({"--mark-all-read"});
    QVERIFY(QTest::qWaitFor([&] { return program->state() == QProcess::NotRunning; }, 20000));
    QCOMPARE(QString::fromUtf8(program->readAllStandardError()), QString());
    QCOMPARE(program->exitCode(), 0);
    QCOMPARE(m_browser->checksBegun, checksBefore);
}

void TestDBusFace::hostileCallsChangeNothing_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("error");
    const QString unknown = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
    const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
    // D-Bus matches the call's signature: a string or a signed "-5" finds no Pause taking those
    // types, hence UnknownMethod rather than InvalidArgs.
    QTest::newRow("pause, minutes as text") << "Pause" << QVariantList{QStringLiteral("30")} << unknown;
    QTest::newRow("pause, signed minutes") << "Pause" << QVariantList{-5} << unknown;
    QTest::newRow("pause, none") << "Pause" << QVariantList{0u} << invalid;
    // Right type, but outside 1 to 10080 minutes; 4294967295, the largest unsigned 32-bit number,
    // is refused like any other count too large.
    QTest::newRow("pause, 100000 minutes") << "Pause" << QVariantList{100000u} << invalid;
    QTest::newRow("pause, the largest number") << "Pause" << QVariantList{4294967295u} << invalid;
    QTest::newRow("start with a password") << "Start" << QVariantList{QStringLiteral("other-password")} << unknown;
    QTest::newRow("no such method") << "NoSuchMethod" << QVariantList{} << unknown;
    QTest::newRow("mark read, a number") << "MarkRead" << QVariantList{42} << unknown;
    // With the right types, MarkRead and MarkAllRead on a watch that was never started fail with
    // the face's own not-running error.
    QTest::newRow("mark read while stopped")
        << "MarkRead" << QVariantList{QStringLiteral("http://127.0.0.1:8025/msg/0")} << QString(kBusErrorNotRunning);
    QTest::newRow("mark all read while stopped") << "MarkAllRead" << QVariantList{} << QString(kBusErrorNotRunning);
}

// Wrong types, absurd minute counts and unknown methods each get the error
// they must get, and change nothing.
void TestDBusFace::hostileCallsChangeNothing()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    const QDBusMessage reply = call(method, arguments);
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QTEST(reply.errorName(), "error");
    // Whatever the error, no pause is left holding and the watch stays stopped.
    QVERIFY(!m_pause->isHolding());
    QVERIFY(!m_watch->isRunning());
}

// A read-only property cannot be set from the bus.
void TestDBusFace::readOnlyPropertyStaysSo()
{
    QDBusMessage set = QDBusMessage::createMethodCall(kBusName, kBusPath, kProperties, "Set");
    // Sets the property through the standard Properties interface, wrapped as a D-Bus variant, as
    // a client would.
    set.setArguments({kBusInterface, QStringLiteral("Running"), QVariant::fromValue(QDBusVariant(true))});
    const QDBusMessage reply = m_client.call(set, QDBus::BlockWithGui, 5000);
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
    QVERIFY(!m_watch->isRunning());
}

void TestDBusFace::pauseBounds_data()
{
    QTest::addColumn<uint>("minutes");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0: refused") << 0u << false;
    QTest::newRow("1: the shortest") << 1u << true;
    // 10080 minutes is 7 × 24 × 60, one week; 0 and 10081 fall just outside.
    QTest::newRow("10080: a week") << 10080u << true;
    QTest::newRow("10081: refused") << 10081u << false;
}

// A pause lasts 1 to 10080 minutes: each bound taken, one past it refused
// with InvalidArgs and nothing changed.
void TestDBusFace::pauseBounds()
{
    QFETCH(uint, minutes);
    QFETCH(bool, accepted);
    QDBusMessage call = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, "Pause");
    call.setArguments({minutes});
    const QDBusMessage reply = m_client.call(call, QDBus::BlockWithGui, 5000);
    if (!accepted) {
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        QVERIFY(!m_pause->isHolding());
        return;
    }
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QVERIFY(m_pause->isHolding());
    // The product is taken in 64 bits, the type addSecs takes; 10080 minutes gives now plus 604800
    // seconds.
    QCOMPARE(m_pause->pausedUntil(), m_clock->CurrentDateTime().addSecs(qint64(minutes) * 60));
}

// A mail's texts are the sender's own: the bus carries them as they are,
// markup and all, for the client to show as text.
void TestDBusFace::mailTextsPassUnchanged()
{
    // Angle brackets, ampersands, quotes and an entity that is already escaped, all of which must
    // reach the client unchanged.
    const QString sender = QStringLiteral("<b>Eve</b> & \"co\"");
    const QString subject = QStringLiteral("1 < 2 > 0 'quoted' &amp;");
    m_watch->start("jdoe", "secret", 240000);
    m_browser->Finish(kEntry, LoginForm);
    m_browser->Finish("http://127.0.0.1:8025/home", CheckMailPage);
    m_browser->Finish("http://127.0.0.1:8025/inbox", [&](MemoryDocument& d) {
        // A table with id "datatable" and a row of class "msgnew", the inbox shape the watch
        // reads; the third cell carries the link /msg/1.
        MemoryElement* table = d.addWithId("datatable", {HtmlElement::Element, HtmlElement::Table});
        MemoryElement* row = d.addRow(table, "msgnew");
        row->addCell("");
        row->addCell(sender);
        row->addCell(subject, "/msg/1");
    });
    const QDBusMessage call = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, "GetMails");
    const QDBusReply<BusMails> mails = m_client.call(call, QDBus::BlockWithGui, 5000);
    QVERIFY(mails.isValid());
    QCOMPARE(mails.value().size(), 1);
    QCOMPARE(mails.value().first().sender, sender);
    QCOMPARE(mails.value().first().subject, subject);
}

// A second copy finds the name taken: it gets no face of its own.
void TestDBusFace::nameBelongsToTheFirstCopy()
{
    // A second connection has its own unique name, so its request for the well-known name fails
    // while the test's default connection still owns it.
    QDBusConnection second = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second"));
    // Empty FaceActions are enough, since this face never gets onto the bus.
    DBusFace other(*m_watch, *m_pause, {});
    QVERIFY(!other.Register(second));
    QCOMPARE(m_client.interface()->serviceOwner(kBusName).value(), QDBusConnection::sessionBus().baseService());
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
}

// Every member the file in the tree names is on the bus, with its type.
void TestDBusFace::introspectionMatchesTheFile()
{
    // The interface description kept in the source tree, found through a directory path fixed when
    // the test was built.
    QFile file(QStringLiteral(LARKSPUR_SOURCE_DIR "/resources/dbus/example.larkspur.MailChecker1.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument expected;
    QVERIFY(expected.setContent(&file));
    QDBusMessage introspect = QDBusMessage::createMethodCall(kBusName, kBusPath, "org.freedesktop.DBus.Introspectable",
                                                             "Introspect");
    const QDBusReply<QString> live = m_client.call(introspect, QDBus::BlockWithGui);
    QVERIFY(live.isValid());
    QDomDocument actual;
    QVERIFY(actual.setContent(live.value()));
    // Flattens each child of the kBusInterface element into "tag name type" plus
    // "argtype:direction" for every arg, taking "in" where no direction is given as the D-Bus
    // default; sorting makes the comparison blind to member order, so only names and types must
    // match.
    auto members = [](const QDomDocument& document) {
        QStringList found;
        const QDomNodeList interfaces = document.elementsByTagName("interface");
        for (int i = 0; i < interfaces.size(); ++i) {
            const QDomElement interface = interfaces.at(i).toElement();
            if (interface.attribute("name") != kBusInterface)
                continue;
            for (QDomElement member = interface.firstChildElement(); !member.isNull(); member = member.nextSiblingElement()) {
                QString entry = member.tagName() + ' ' + member.attribute("name") + ' ' + member.attribute("type");
                for (QDomElement arg = member.firstChildElement("arg"); !arg.isNull(); arg = arg.nextSiblingElement("arg"))
                    entry += ' ' + arg.attribute("type") + ':' + arg.attribute("direction", "in");
                found << entry;
            }
        }
        found.sort();
        return found;
    };
    QCOMPARE(members(actual), members(expected));
}

QProcess* TestDBusFace::runProgram(const QStringList& arguments)
{
    // Parented to the test object, so each child process is deleted with it; the callers wait for
    // it themselves.
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    // The built program's path, also fixed at build time; it reaches the face through the session
    // bus of its inherited environment.
    process->start(QStringLiteral(LARKSPUR_PROGRAM), arguments);
    return process;
}

void TestDBusFace::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    // Every row runs after check(1) at 07:00, hence one new mail in the status line.
    QTest::newRow("status") << QStringList{"--status"} << 0 << "Last check at 07:00: 1 new mail\n";
    QTest::newRow("json") << QStringList{"--status", "--json"} << 0 << "json";
    QTest::newRow("check now") << QStringList{"--check-now"} << 0 << "";
    QTest::newRow("show") << QStringList{"--show"} << 0 << "";
    QTest::newRow("pause") << QStringList{"--pause", "60"} << 0 << "";
    // A pause that is not a number in 1 to 10080 ends with status 2 and no pause set, the same as
    // an unknown option.
    QTest::newRow("pause, no number") << QStringList{"--pause", "soon"} << 2 << "";
    QTest::newRow("pause, too long") << QStringList{"--pause", "99999"} << 2 << "";
    QTest::newRow("pause, the shortest") << QStringList{"--pause", "1"} << 0 << "";
    QTest::newRow("pause, a week") << QStringList{"--pause", "10080"} << 0 << "";
    QTest::newRow("pause, none") << QStringList{"--pause", "0"} << 2 << "";
    QTest::newRow("pause, a week and a minute") << QStringList{"--pause", "10081"} << 2 << "";
    QTest::newRow("resume") << QStringList{"--resume"} << 0 << "";
    QTest::newRow("quit") << QStringList{"--quit"} << 0 << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "larkspur-mail-checker 1.0\n";
    // An option the program does not know starts nothing: the usage line on
    // standard error, and status 2.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "";
    QTest::newRow("unknown option beside a known one") << QStringList{"--status", "-x"} << 2 << "";
}

// The program's options against a running copy (this test's face): output,
// exit status, and what each did.
void TestDBusFace::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    m_watch->start("jdoe", "secret", 240000);
    check(1);
    QProcess* program = runProgram(arguments);
    QVERIFY(QTest::qWaitFor([&] { return program->state() == QProcess::NotRunning; }, 20000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), exitCode);
    const QString printed = QString::fromUtf8(program->readAllStandardOutput());
    // "json" is a marker in the data, not the expected text: the output is parsed and its fields
    // compared instead.
    if (output == "json") {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(printed.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(object.value("text").toString(), QStringLiteral("1"));
        QCOMPARE(object.value("tooltip").toString(), QStringLiteral("Last check at 07:00: 1 new mail"));
        QCOMPARE(object.value("class").toString(), QStringLiteral("ok"));
        QCOMPARE(object.value("count").toInt(), 1);
    } else {
        QCOMPARE(printed, output);
    }
    // The data tag decides which side effect the row expects; only the three accepted pause rows
    // may leave a valid pausedUntil.
    const QString tag = QTest::currentDataTag();
    if (tag == "check now")
        QCOMPARE(m_browser->checksBegun, 2);
    QCOMPARE(m_shown, tag == "show" ? 1 : 0);
    QCOMPARE(m_quits, tag == "quit" ? 1 : 0);
    QCOMPARE(m_pause->pausedUntil().isValid(), tag == "pause" || tag == "pause, the shortest" || tag == "pause, a week");
}

void TestDBusFace::commandLineSaysWhatHolds_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    // Status 3 says the copy could not do what was asked in its present state, with the reason on
    // standard error and nothing on standard output.
    QTest::newRow("check now during a check") << "check under way" << QStringList{"--check-now"} << 3 << ""
                                              << "a check is under way: no other one started\n";
    QTest::newRow("check now while stopped") << "stopped" << QStringList{"--check-now"} << 3 << ""
                                             << "the checker is stopped: no check started\n";
    QTest::newRow("mark all read while stopped") << "stopped" << QStringList{"--mark-all-read"} << 3 << ""
                                                 << "the checker is stopped: nothing marked\n";
    QTest::newRow("status while paused")
        << "paused" << QStringList{"--status"} << 0
        << "Last check at 07:00: 1 new mail; notifications paused until 07:30\n" << "";
    // A week on, the same day of the week: its date too.
    const QString aWeekOn = QLocale(QLocale::English).toString(QDate::currentDate().addDays(7), "ddd d MMM");
    QTest::newRow("status while paused for a week")
        << "paused a week" << QStringList{"--status"} << 0
        << "Last check at 07:00: 1 new mail; notifications paused until " + aWeekOn + " 07:00\n" << "";
    QTest::newRow("json while paused") << "paused" << QStringList{"--status", "--json"} << 0 << "json" << "";
    QTest::newRow("json while unreachable") << "unreachable" << QStringList{"--status", "--json"} << 0 << "json" << "";
}

// What keeps the copy from doing what it is asked, or from telling, is said:
// a check that cannot start now (a status of its own), a pause, a service
// out of reach (no count where the tray shows a warning).
void TestDBusFace::commandLineSaysWhatHolds()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);
    // The "stopped" rows never start the watch, so their call finds the watch not running.
    if (situation != "stopped") {
        m_watch->start("jdoe", "secret", 240000);
        check(1);
    }
    if (situation == "check under way") {
        // The check begins but none of its pages is finished, so it stays under way while the
        // program runs.
        m_watch->checkNow();
        QVERIFY(m_watch->isCheckUnderWay());
    }
    if (situation == "paused")
        m_pause->PauseFor(30);
    if (situation == "paused a week")
        m_pause->PauseFor(PresentationPause::kMaxMinutes);
    if (situation == "unreachable") {
        // One interval on, the entry page fails with a refused connection, so the state is
        // "unreachable".
        m_clock->Advance(240000);
        m_browser->Fail(kEntry, {OutageCause::ConnectionRefused});
    }
    const int checksBefore = m_browser->checksBegun;
    QProcess* program = runProgram(arguments);
    QVERIFY(QTest::qWaitFor([&] { return program->state() == QProcess::NotRunning; }, 20000));
    QCOMPARE(program->exitCode(), exitCode);
    QCOMPARE(QString::fromUtf8(program->readAllStandardError()), error);
    // No row here may begin a check, the check-now rows included.
    QCOMPARE(m_browser->checksBegun, checksBefore);
    const QByteArray printed = program->readAllStandardOutput();
    if (output != "json") {
        QCOMPARE(QString::fromUtf8(printed), output);
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(printed).object();
    // While paused, paused_until is the epoch seconds for 07:30 and the tooltip gets a second line
    // for the pause, while text and class stay as they would without it.
    if (situation == "paused") {
        QCOMPARE(object.value("class").toString(), QStringLiteral("ok"));
        QCOMPARE(object.value("text").toString(), QStringLiteral("1"));
        QCOMPARE(object.value("paused_until").toInteger(), m_clock->CurrentDateTime().addSecs(30 * 60).toSecsSinceEpoch());
        QCOMPARE(object.value("tooltip").toString(),
                 QStringLiteral("Last check at 07:00: 1 new mail\nNotifications paused until 07:30"));
    } else {
        // Out of reach, the text is empty rather than a count, the class names the state, and with
        // no pause there is no paused_until at all.
        QCOMPARE(object.value("class").toString(), QStringLiteral("unreachable"));
        QCOMPARE(object.value("text").toString(), QString());
        QVERIFY(!object.contains("paused_until"));
    }
}

void TestDBusFace::commandLineWithoutACopy()
{
    // Only the name is released, with no copy owning it; each of the three invocations must then
    // fail with status 1.
    QDBusConnection::sessionBus().interface()->unregisterService(kBusName);
    for (const QStringList& arguments : {QStringList{"--status"}, QStringList{"--status", "--json"}, QStringList{"--check-now"}}) {
        QProcess* program = runProgram(arguments);
        QVERIFY(QTest::qWaitFor([&] { return program->state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(program->exitCode(), 1);
    }
}

// A line at once and a line at each change, for bars that read a stream.
void TestDBusFace::commandLineWatch()
{
    // The watch is not started yet, so the first line, printed at once, has the class "stopped".
    QProcess* program = runProgram({"--watch", "--json"});
    QVERIFY(QTest::qWaitFor([&] { return program->canReadLine(); }, 20000));
    QCOMPARE(QJsonDocument::fromJson(program->readLine()).object().value("class").toString(), QStringLiteral("stopped"));
    m_watch->start("jdoe", "secret", 240000);
    check(3);
    QVERIFY(QTest::qWaitFor([&] { return program->canReadLine(); }, 20000));
    QByteArray last;
    // Lines are read until none arrives for a second; intermediate states may come first, and only
    // the last must carry the 3 mails of check(3).
    while (QTest::qWaitFor([&] { return program->canReadLine(); }, 1000))
        last = program->readLine();
    QCOMPARE(QJsonDocument::fromJson(last).object().value("count").toInt(), 3);
    // The program does not end on its own in --watch mode, so the test kills it and waits before
    // the process object goes with the test.
    program->kill();
    program->waitForFinished();
}

QTEST_MAIN(TestDBusFace)
#include "tst_dbus_face.moc"
