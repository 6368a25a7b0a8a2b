/*
 * Checks the sleep, keyring and network watchers against other programs played by extra
 * connections on the private session bus. Each bus test opens a named connection, has it take a
 * well-known name (logind's or the secrets service's), builds a watcher on the test's own session
 * connection and counts the watcher's signal with a QSignalSpy. The same signal sent from a
 * connection that does not own the name must not be counted. The network cases call the watcher's
 * reachability slot directly, with no bus involved.
 */
#include "desktop/KeyringWatcher.h"
#include "desktop/NetworkWatcher.h"
#include "desktop/SleepWatcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QtTest>

namespace {

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");

// A connection of its own on the test's private bus, standing for another
// program (logind, the keyring, a stranger).
QDBusConnection OtherProgram(const QString& name)
{
    // Qt keeps named connections: a second call with the same name hands back the existing one.
    // That is why each test uses a name of its own and disconnects it by that name when done.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

bool SendPrepareForSleep(QDBusConnection& from, bool goingToSleep)
{
    // Path and interface are those of logind's Manager, so a signal sent from another connection
    // differs from a real one only in its sender.
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    // true means the machine is about to sleep; false means it has just woken.
    signal << goingToSleep;
    return from.send(signal);
}

} // namespace

// The desktop's events the watch acts on, on a private session bus that
// stands in for the system bus (tests/dbus run under dbus-run-session).
class TestDesktopWatchers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void resumeIsTold();
    void strangersAreNotListenedTo();
    void keyringComingUpIsTold();
    void keyringUnlockedLaterIsTold_data();
    void keyringUnlockedLaterIsTold();
    void networkBack_data();
    void networkBack();
};

void TestDesktopWatchers::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no private session bus: run under dbus-run-session");
}

void TestDesktopWatchers::resumeIsTold()
{
    QDBusConnection logind = OtherProgram("logind");
    QVERIFY(logind.interface()->registerService(kLogin1).isValid());
    SleepWatcher watcher(QDBusConnection::sessionBus());
    QVERIFY(watcher.isWatching());
    QSignalSpy resumed(&watcher, &SleepWatcher::resumed);

    // Going to sleep must not count as a resume. The half second is how long the test waits for a
    // wrong emission.
    QVERIFY(SendPrepareForSleep(logind, true));
    QVERIFY(!resumed.wait(500));
    QVERIFY(SendPrepareForSleep(logind, false));
    // A wake-up sent by the name's owner is told exactly once.
    QVERIFY(resumed.wait(5000));
    QCOMPARE(resumed.count(), 1);
    logind.interface()->unregisterService(kLogin1);
    QDBusConnection::disconnectFromBus("logind");
}

// Only logind may say the machine has woken up.
void TestDesktopWatchers::strangersAreNotListenedTo()
{
    QDBusConnection logind = OtherProgram("logind2");
    QVERIFY(logind.interface()->registerService(kLogin1).isValid());
    QDBusConnection stranger = OtherProgram("stranger");
    SleepWatcher watcher(QDBusConnection::sessionBus());
    QSignalSpy resumed(&watcher, &SleepWatcher::resumed);
    // The stranger sends the very signal logind would, while logind2 owns the name, so only the
    // sender sets it apart from a real wake-up.
    QVERIFY(SendPrepareForSleep(stranger, false));
    QVERIFY(!resumed.wait(1000));
    QDBusConnection::disconnectFromBus("stranger");
    QDBusConnection::disconnectFromBus("logind2");
}

void TestDesktopWatchers::keyringComingUpIsTold()
{
    // The watcher starts before any keyring owns the name, so the change counted below can only
    // come from the name appearing on the bus.
    KeyringWatcher watcher(QDBusConnection::sessionBus());
    QSignalSpy changed(&watcher, &KeyringWatcher::changed);
    QDBusConnection keyring = OtherProgram("keyring");
    QVERIFY(keyring.interface()->registerService(QStringLiteral("org.freedesktop.secrets")).isValid());
    QVERIFY(changed.wait(5000));
    QDBusConnection::disconnectFromBus("keyring");
}

// Long after it came up, the keyring's collection is unlocked (its Locked
// property changes) or changed: each is told. The same signals from a
// program that is not the keyring are not.
void TestDesktopWatchers::keyringUnlockedLaterIsTold_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariantList>("arguments");
    // PropertiesChanged carries the interface, the changed properties and the invalidated names.
    // Here only Locked changed, set to false.
    const QVariantMap locked{{QStringLiteral("Locked"), false}};
    QTest::newRow("collection unlocked")
        << "org.freedesktop.DBus.Properties" << "PropertiesChanged" << "/org/freedesktop/secrets/collection/login"
        << QVariantList{QStringLiteral("org.freedesktop.Secret.Collection"), locked, QStringList()};
    QTest::newRow("collection changed") << "org.freedesktop.Secret.Service" << "CollectionChanged"
                                        << "/org/freedesktop/secrets"
                                        << QVariantList{QVariant::fromValue(QDBusObjectPath("/org/freedesktop/secrets/collection/login"))};
}

void TestDesktopWatchers::keyringUnlockedLaterIsTold()
{
    QFETCH(QString, interface);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QVariantList, arguments);
    QDBusConnection keyring = OtherProgram("keyring2");
    QVERIFY(keyring.interface()->registerService(QStringLiteral("org.freedesktop.secrets")).isValid());
    KeyringWatcher watcher(QDBusConnection::sessionBus());
    QSignalSpy changed(&watcher, &KeyringWatcher::changed);
    QTest::qWait(200);  // the match rules are in place
    // Anything the watcher emitted while starting against a keyring already up is dropped, so only
    // the two sends below count.
    changed.clear();
    QDBusConnection stranger = OtherProgram("stranger2");
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    QVERIFY(stranger.send(signal));
    // The stranger's copy is the same message the keyring sends next, so only the sender tells
    // them apart.
    QVERIFY(!changed.wait(500));
    QVERIFY(keyring.send(signal));
    QVERIFY(changed.wait(5000));
    QDBusConnection::disconnectFromBus("stranger2");
    QDBusConnection::disconnectFromBus("keyring2");
}

void TestDesktopWatchers::networkBack_data()
{
    using R = QNetworkInformation::Reachability;
    QTest::addColumn<QList<R>>("changes");
    QTest::addColumn<int>("backs");
    // A back is an Online that follows Disconnected, Local or Site. Unknown then Online, or Online
    // twice, gives none. The last row, with two drops and two returns, gives 2.
    QTest::newRow("lost, then back") << QList<R>{R::Disconnected, R::Online} << 1;
    QTest::newRow("local only, then back") << QList<R>{R::Local, R::Online} << 1;
    QTest::newRow("online all along") << QList<R>{R::Online, R::Online} << 0;
    QTest::newRow("unknown, then online") << QList<R>{R::Unknown, R::Online} << 0;
    QTest::newRow("lost twice, back twice") << QList<R>{R::Disconnected, R::Online, R::Site, R::Online} << 2;
}

void TestDesktopWatchers::networkBack()
{
    QFETCH(QList<QNetworkInformation::Reachability>, changes);
    NetworkWatcher watcher;
    QSignalSpy back(&watcher, &NetworkWatcher::networkBack);
    // Starting from Online makes each row's first change a real move, and clear drops whatever
    // this priming emitted.
    watcher.OnReachabilityChanged(QNetworkInformation::Reachability::Online);
    back.clear();
    for (QNetworkInformation::Reachability change : changes)
        watcher.OnReachabilityChanged(change);
    // count() returns a qsizetype, so it is cast to match the int column.
    QTEST(int(back.count()), "backs");
}

QTEST_GUILESS_MAIN(TestDesktopWatchers)
#include "tst_desktop_watchers.moc"
