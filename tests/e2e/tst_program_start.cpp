#include "StandinServer.h"
#include "session/ServiceEntry.h"
#include "support/EventLoopWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

private:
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

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"
