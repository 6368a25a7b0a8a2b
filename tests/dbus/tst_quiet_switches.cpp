#include "desktop/DunstPauseSwitch.h"
#include "desktop/MakoModeSwitch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// A notification server of the test's own, on a connection of its own, that
// answers the property Get and mako's ListModes from what the test sets,
// and counts the calls.
class FakeServer : public QDBusVirtualObject {
public:
    static inline const char kConnection[] = "fake-quiet-server";

    bool Serve(const QString& path)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
        m_path = path;
        return bus.registerVirtualObject(path, this) && bus.interface()->registerService(kService).isValid();
    }
    void Withdraw()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
        bus.unregisterObject(m_path);
        bus.interface()->unregisterService(kService);
        QDBusConnection::disconnectFromBus(kConnection);
    }
    bool EmitChanged(const QString& interface, const QVariantMap& changed)
    {
        QDBusMessage signal = QDBusMessage::createSignal(m_path, kProperties, QStringLiteral("PropertiesChanged"));
        signal << interface << changed << QStringList();
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection).send(signal);
    }

    QVariantMap properties;  // "interface.name" to value; others are unknown
    QStringList modes;
    int listModesCalls = 0;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == kProperties && message.member() == QLatin1String("Get")) {
            const QString key = message.arguments().value(0).toString() + '.' + message.arguments().value(1).toString();
            if (!properties.contains(key))
                return connection.send(message.createErrorReply(QDBusError::UnknownProperty, key));
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(properties.value(key)))));
        }
        if (message.member() == QLatin1String("ListModes")) {
            ++listModesCalls;
            return connection.send(message.createReply(modes));
        }
        return false;
    }

private:
    QString m_path;
};

} // namespace

// What the switches make of a server, on a private session bus: the rules
// the real servers' tests (tst_quiet_on_servers) cannot show.
class TestQuietSwitches : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dunstLeavingEndsItsPause();
    void anotherServerIsNeverPaused();
    void makoThatSaysItsModesIsNotAskedAgain();

private:
    FakeServer m_server;
};

void TestQuietSwitches::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no private session bus: run under dbus-run-session");
}

void TestQuietSwitches::cleanup()
{
    m_server.Withdraw();
    m_server.properties.clear();
    m_server.modes.clear();
    m_server.listModesCalls = 0;
}

// dunst paused at the start, then gone (ended, or replaced by a server that
// knows no pause): nothing holds any more.
void TestQuietSwitches::dunstLeavingEndsItsPause()
{
    m_server.properties.insert("org.dunstproject.cmd0.paused", true);
    QVERIFY(m_server.Serve("/org/freedesktop/Notifications"));
    DunstPauseSwitch paused(QDBusConnection::sessionBus());
    QTRY_VERIFY(paused.isQuiet());
    QSignalSpy changed(&paused, &QuietSwitch::changed);
    m_server.Withdraw();
    QTRY_COMPARE(changed.size(), 1);
    QVERIFY(!paused.isQuiet());
}

// A server without dunst's control interface or mako's modes is never quiet
// for them, and is not asked for modes again and again.
void TestQuietSwitches::anotherServerIsNeverPaused()
{
    QVERIFY(m_server.Serve("/org/freedesktop/Notifications"));
    DunstPauseSwitch paused(QDBusConnection::sessionBus());
    MakoModeSwitch modes(QDBusConnection::sessionBus(), [] { return QString(); });
    // Another of dunst's properties changing is not the pause.
    QVERIFY(m_server.EmitChanged("org.dunstproject.cmd0", {{"displayedLength", 1u}}));
    QTest::qWait(MakoModeSwitch::kRereadMs + 500);
    QVERIFY(!paused.isQuiet());
    QVERIFY(!modes.isQuiet());
}

// A mako that publishes its modes as a property is heard by its change
// signal alone; the configuration says which modes are quiet.
void TestQuietSwitches::makoThatSaysItsModesIsNotAskedAgain()
{
    m_server.properties.insert("fr.emersion.Mako.Modes", QStringList{"default"});
    m_server.modes = {"default"};
    QVERIFY(m_server.Serve("/fr/emersion/Mako"));
    MakoModeSwitch modes(QDBusConnection::sessionBus(), [] { return QStringLiteral("[mode=meeting]\ninvisible=1\n"); });
    QTRY_COMPARE(m_server.listModesCalls, 1);
    QVERIFY(!modes.isQuiet());
    QVERIFY(m_server.EmitChanged("fr.emersion.Mako", {{"Modes", QStringList{"default", "meeting"}}}));
    QTRY_VERIFY(modes.isQuiet());
    QVERIFY(m_server.EmitChanged("fr.emersion.Mako", {{"Modes", QStringList{"default"}}}));
    QTRY_VERIFY(!modes.isQuiet());
    QTest::qWait(MakoModeSwitch::kRereadMs + 500);
    QCOMPARE(m_server.listModesCalls, 1);
}

QTEST_GUILESS_MAIN(TestQuietSwitches)
#include "tst_quiet_switches.moc"
