#include "StandinServer.h"
#include "session/ServiceEntry.h"
#include "support/EventLoopWait.h"
#include "support/FakeNotificationServer.h"
#include "support/FullFileSystem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kStartsPerRow = 10;
constexpr int kFirstRequestMs = 10000;
constexpr int kEndMs = 15000;

// Automatic login with the older plain form of the password: the program
// goes to the service as soon as it is up.
constexpr char kAutoLoginSettings[] = "1,0,1,1,1,demo,demo";

// Whether something already listens on a loopback port (a demo left
// running, say): it would answer the program in the stand-in's place.
bool SomeoneListens(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

} // namespace

// The built program started as a user starts it, again and again: every
// start reaches the service at once, with a session bus and without one.
class TestProgramStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyStartRequestsTheLoginPage_data();
    void everyStartRequestsTheLoginPage();
    void endAskedOnAFullDiskIsNeverHeld_data();
    void endAskedOnAFullDiskIsNeverHeld();
    void quitWithABoxUpAnswersAtOnce();
    void sessionCookieEndsWithTheRun();
    void runKeepsToItsOwnFolderAndQuiet();
    void secondCopyWithoutRuntimeFolderEnds();

private:
    // A copy of the program in `folder` with `settings` as its config.dat,
    // its own folders beside, on the private bus; not started yet.
    bool setUpCopy(QProcess& program, const QString& folder, const QString& home, const char* settings);
    // Starts the copy, waits for its first inbox read, ends it as the
    // desktop does (SIGTERM); false where a step does not come in time.
    bool runToTheInboxAndEnd(QProcess& program);
    // Whether the copy's face is on the bus (it is up and has read its settings).
    bool faceUp() const;
    // Starts a fresh copy in a folder of its own and answers how long the
    // login page took to be asked for (-1: not within the bound).
    qint64 startOnce(const QString& busAddress);
    QString startPrivateBus();

    std::unique_ptr<StandinServer> m_server;
    QProcess m_bus;
    QString m_busAddress;
};

void TestProgramStart::initTestCase()
{
    // The program goes to its compiled-in address; the stand-in serves it.
    const QUrl entry(QString::fromUtf8(kServiceEntryUrl));
    if (entry.host() != QLatin1String("127.0.0.1"))
        QSKIP("built for a service that is not on this machine");
    QVERIFY2(!SomeoneListens(entry.port(80)),
             qPrintable(QStringLiteral("the program's service port %1 is taken (a demo still running?)").arg(entry.port(80))));
    m_server = std::make_unique<StandinServer>(StandinServer::Options{});
    QVERIFY2(m_server->start(entry.port(80)) > 0,
             qPrintable(QStringLiteral("the program's service port %1 is taken").arg(entry.port(80))));
}

void TestProgramStart::cleanupTestCase()
{
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }
}

QString TestProgramStart::startPrivateBus()
{
    if (m_bus.state() == QProcess::NotRunning) {
        m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!m_bus.waitForReadyRead(5000))
            return {};
        m_busAddress = QString::fromUtf8(m_bus.readLine().trimmed());
    }
    return m_busAddress;
}

qint64 TestProgramStart::startOnce(const QString& busAddress)
{
    QTemporaryDir scratch;
    const QString build = qEnvironmentVariable("LARKSPUR_TEST_BINARY_DIR") + QStringLiteral("/src/");
    for (const char* name : {"larkspur-mail-checker", "Cartoon_letter.gif", "donate.htm"})
        if (!QFile::copy(build + name, scratch.filePath(name)))
            return -2;
    QFile::setPermissions(scratch.filePath("larkspur-mail-checker"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(scratch.filePath("config.dat"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(kAutoLoginSettings) < 0)
        return -2;
    settings.close();
    for (const char* folder : {"home", "config", "data", "cache"})
        QDir().mkpath(scratch.filePath(folder));
    QDir().mkdir(scratch.filePath("runtime"));
    QFile::setPermissions(scratch.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", scratch.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", scratch.filePath("config"));
    environment.insert("XDG_DATA_HOME", scratch.filePath("data"));
    environment.insert("XDG_CACHE_HOME", scratch.filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", scratch.filePath("runtime"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // No bus at all: an address where nothing listens.
    environment.insert("DBUS_SESSION_BUS_ADDRESS",
                       busAddress.isEmpty() ? "unix:path=" + scratch.filePath("no-bus") : busAddress);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());

    const int before = m_server->hits("/");
    QElapsedTimer clock;
    clock.start();
    program.start(scratch.filePath("larkspur-mail-checker"), {});
    if (!program.waitForStarted(5000))
        return -2;
    const bool asked = WaitFor([&] { return m_server->hits("/") > before; }, kFirstRequestMs);
    const qint64 elapsed = clock.elapsed();
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(kEndMs))
        program.kill();
    program.waitForFinished(kEndMs);
    return asked ? elapsed : -1;
}

void TestProgramStart::everyStartRequestsTheLoginPage_data()
{
    QTest::addColumn<bool>("privateBus");
    QTest::newRow("private session bus") << true;
    QTest::newRow("no session bus") << false;
}

void TestProgramStart::everyStartRequestsTheLoginPage()
{
    QFETCH(bool, privateBus);
    const QString bus = privateBus ? startPrivateBus() : QString();
    QVERIFY(!privateBus || !bus.isEmpty());
    QStringList missed;
    QList<qint64> times;
    for (int i = 0; i < kStartsPerRow; ++i) {
        const qint64 elapsed = startOnce(bus);
        QVERIFY2(elapsed != -2, "the program could not be set up or started");
        if (elapsed < 0)
            missed.append(QString::number(i + 1));
        else
            times.append(elapsed);
    }
    std::sort(times.begin(), times.end());
    if (!times.isEmpty())
        qInfo("login page asked for after %lld ms in the median, %lld ms at most", times[times.size() / 2], times.last());
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("no request within %1 s at start %2 of %3")
                                              .arg(kFirstRequestMs / 1000)
                                              .arg(missed.join(QStringLiteral(", ")))
                                              .arg(kStartsPerRow)));
}

bool TestProgramStart::setUpCopy(QProcess& program, const QString& folder, const QString& home, const char* settings)
{
    const QString build = qEnvironmentVariable("LARKSPUR_TEST_BINARY_DIR") + QStringLiteral("/src/");
    for (const char* name : {"larkspur-mail-checker", "Cartoon_letter.gif", "donate.htm"})
        if (!QFile::copy(build + name, folder + '/' + name))
            return false;
    QFile::setPermissions(folder + "/larkspur-mail-checker", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(folder + "/config.dat");
    if (!file.open(QIODevice::WriteOnly) || file.write(settings) < 0)
        return false;
    file.close();
    for (const char* name : {"home", "config", "data", "cache"})
        QDir().mkpath(home + '/' + name);
    QDir().mkdir(home + "/runtime");
    QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home + "/home");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_CACHE_HOME", home + "/cache");
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", startPrivateBus());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setProgram(folder + "/larkspur-mail-checker");
    return !m_busAddress.isEmpty();
}

bool TestProgramStart::runToTheInboxAndEnd(QProcess& program)
{
    const int inboxBefore = m_server->hits("/inbox");
    program.start();
    if (!program.waitForStarted(5000) || !WaitFor([&] { return m_server->hits("/inbox") > inboxBefore; }, 30000))
        return false;
    ::kill(pid_t(program.processId()), SIGTERM);
    return program.waitForFinished(kEndMs);
}

bool TestProgramStart::faceUp() const
{
    // The face's object answers, not only its name: the name is taken early
    // in the start, the object only once the window's parts are built.
    QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, "test");
    QDBusMessage get = QDBusMessage::createMethodCall("example.larkspur.MailChecker", "/example/larkspur/MailChecker",
                                                      "org.freedesktop.DBus.Properties", "GetAll");
    get.setArguments({QStringLiteral("example.larkspur.MailChecker1")});
    return bus.isConnected() && bus.call(get, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

// The desktop ends the run (logout, a service manager's stop) while the
// program's folder is on a full disk: the settings go to the config folder,
// the user is told in a notification, and no box holds the end.
void TestProgramStart::endAskedOnAFullDiskIsNeverHeld_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestProgramStart::endAskedOnAFullDiskIsNeverHeld()
{
    QFETCH(int, signal);
    QTemporaryDir scratch;
    QDir().mkdir(scratch.filePath("program"));
    // Room for the program and its files, and then none.
    const qint64 programSize = QFileInfo(qEnvironmentVariable("LARKSPUR_TEST_BINARY_DIR") + "/src/larkspur-mail-checker").size();
    FullFileSystem disk(scratch.filePath("program"), QString::number(programSize / 1024 + 256) + "k");
    if (!disk.isMounted())
        QSKIP("mounting a small file system needs the superuser");
    QProcess program;
    QVERIFY(setUpCopy(program, scratch.filePath("program"), scratch.path(), "1,0,0,0,7,jdoe,"));
    disk.Fill();
    FakeNotificationServer notifications;
    QDBusConnection server = QDBusConnection::connectToBus(m_busAddress, "notifications");
    QVERIFY(server.registerObject("/org/freedesktop/Notifications", &notifications, QDBusConnection::ExportAllSlots));
    QVERIFY(server.interface()->registerService("org.freedesktop.Notifications").isValid());

    program.start();
    QVERIFY(program.waitForStarted(5000));
    QVERIFY(WaitFor([&] { return faceUp(); }, kFirstRequestMs));
    QElapsedTimer end;
    end.start();
    ::kill(pid_t(program.processId()), signal);
    const bool ended = WaitFor([&] { return program.state() == QProcess::NotRunning; }, kEndMs);
    const qint64 took = end.elapsed();
    if (!ended)
        program.kill();
    program.waitForFinished();
    server.unregisterService("org.freedesktop.Notifications");
    QDBusConnection::disconnectFromBus("notifications");
    QVERIFY2(ended && took < 2000, qPrintable(QStringLiteral("ended after %1 ms").arg(took)));
    qInfo("ended %lld ms after the signal", took);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QFile kept(scratch.filePath("config/larkspur-mail-checker/config.dat"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("1,0,0,0,7,jdoe,"));
    QCOMPARE(notifications.calls.size(), 1);
    QVERIFY2(notifications.calls[0].body.contains("could not be saved"), qPrintable(notifications.calls[0].body));
}

// A box is up (the service refused the login) when a script asks the run to
// end: the command answers at once and the run ends.
void TestProgramStart::quitWithABoxUpAnswersAtOnce()
{
    QTemporaryDir scratch;
    QDir().mkdir(scratch.filePath("program"));
    QProcess program;
    // Automatic login with a password the service refuses.
    QVERIFY(setUpCopy(program, scratch.filePath("program"), scratch.path(), "1,0,1,1,1,demo,wrong"));
    const int refusedBefore = m_server->hits("/login");
    program.start();
    QVERIFY(program.waitForStarted(5000));
    // "Login Failed" is up once the refusal has come back.
    QVERIFY(WaitFor([&] { return m_server->hits("/login") > refusedBefore; }, kFirstRequestMs));
    QTest::qWait(1500);
    QVERIFY(program.state() == QProcess::Running);
    QProcess quit;
    quit.setProcessEnvironment(program.processEnvironment());
    quit.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    quit.start(program.program(), {"--quit"});
    QVERIFY(quit.waitForFinished(10000));
    const qint64 answered = clock.elapsed();
    qInfo("--quit answered after %lld ms with a box up", answered);
    QVERIFY2(quit.exitCode() == 0 && answered < 1000,
             qPrintable(QStringLiteral("--quit: status %1 after %2 ms: %3")
                            .arg(quit.exitCode()).arg(answered).arg(QString::fromUtf8(quit.readAll()))));
    const bool ended = WaitFor([&] { return program.state() == QProcess::NotRunning; }, 2000);
    if (!ended)
        program.kill();
    program.waitForFinished();
    QVERIFY2(ended, "the run did not end within 2 s of --quit");
}

// The service's session cookie lives as long as the run, as in any browser:
// the next run finds no live session left by the one before (which it would
// first have to sign out of), and logs in afresh.
void TestProgramStart::sessionCookieEndsWithTheRun()
{
    QTemporaryDir scratch;
    QDir().mkdir(scratch.filePath("program"));
    for (int run = 1; run <= 2; ++run) {
        QProcess program;
        QVERIFY(setUpCopy(program, scratch.filePath("program"), scratch.path(), kAutoLoginSettings));
        const int logoutsBefore = m_server->hits("/logout");
        const int loginsBefore = m_server->hits("/login");
        QVERIFY(runToTheInboxAndEnd(program));
        QCOMPARE(m_server->hits("/logout"), logoutsBefore);
        QCOMPARE(m_server->hits("/login"), loginsBefore + 1);
        QFile::remove(scratch.filePath("program/larkspur-mail-checker"));
        QFile::remove(scratch.filePath("program/Cartoon_letter.gif"));
        QFile::remove(scratch.filePath("program/donate.htm"));
    }
}

// A run makes no folder named after the program's display name beside its
// own, and does not list the engine's start-up parameters on standard error.
void TestProgramStart::runKeepsToItsOwnFolderAndQuiet()
{
    QTemporaryDir scratch;
    QDir().mkdir(scratch.filePath("program"));
    QProcess program;
    QVERIFY(setUpCopy(program, scratch.filePath("program"), scratch.path(), kAutoLoginSettings));
    program.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = program.processEnvironment();
    environment.remove("QT_LOGGING_RULES");
    program.setProcessEnvironment(environment);
    QVERIFY(runToTheInboxAndEnd(program));
    QCOMPARE(QDir(scratch.filePath("data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"larkspur-mail-checker"});
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(!errors.contains("Init Parameters") && !errors.contains("browser-subprocess-path"), qPrintable(errors));
}

// A second copy of the same user started without $XDG_RUNTIME_DIR (a
// terminal under su, a service started without it) looks for its lock in
// other folders than the first: the name on the session bus tells it that
// the first runs. It asks the first to show its window and ends.
void TestProgramStart::secondCopyWithoutRuntimeFolderEnds()
{
    QTemporaryDir scratch;
    QDir().mkdir(scratch.filePath("program"));
    QDir().mkdir(scratch.filePath("tmp"));
    QProcess first;
    QVERIFY(setUpCopy(first, scratch.filePath("program"), scratch.path(), "1,0,0,0,4,,"));
    first.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = first.processEnvironment();
    environment.insert("TMPDIR", scratch.filePath("tmp"));
    environment.insert("QT_LOGGING_RULES", "larkspur-mail-checker.desktop.debug=true");
    first.setProcessEnvironment(environment);
    first.start();
    QVERIFY(first.waitForStarted(5000));
    const auto end = qScopeGuard([&] {
        ::kill(pid_t(first.processId()), SIGTERM);
        if (!first.waitForFinished(kEndMs))
            first.kill();
    });
    QVERIFY(WaitFor([&] { return faceUp(); }, kFirstRequestMs));

    QProcess second;
    environment.remove("XDG_RUNTIME_DIR");
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setStandardOutputFile(QProcess::nullDevice());
    second.start(first.program(), {});
    QVERIFY(second.waitForStarted(5000));
    const bool ended = second.waitForFinished(kEndMs);
    if (!ended)
        second.kill();
    QVERIFY2(ended, "the second copy still runs beside the first");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QByteArray told;
    QVERIFY2(WaitFor([&] { return (told += first.readAllStandardError()).contains("the window was asked for"); }, kEndMs),
             told.constData());
    QCOMPARE(first.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"
