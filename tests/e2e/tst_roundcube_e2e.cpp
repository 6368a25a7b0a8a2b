#include "support/EventLoopWait.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kHttpPort = 8780;
constexpr int kImapPort = 14300;
constexpr int kCheckMs = 60000;
const QString kBusName = QStringLiteral("example.larkspur.MailChecker");
const QString kBusPath = QStringLiteral("/example/larkspur/MailChecker");
const QString kBusInterface = QStringLiteral("example.larkspur.MailChecker1");

struct Mail {
    QString sender;
    QString subject;
    QString link;
};

} // namespace

// The built program, as its own process, on the real Roundcube 1.6 and
// Dovecot (tests/roundcube/rig.sh), chosen with --service roundcube: each
// test starts the webmail afresh in a folder of its own, and reads the
// program through its D-Bus face and the mailbox through Dovecot.
class TestRoundcubeEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unreadMailsFoundWithSenderSubjectAndLink_data();
    void unreadMailsFoundWithSenderSubjectAndLink();
    void mailDeliveredBetweenChecksIsToldAtTheNext();
    void markAllReadMarksEveryMailSeen();
    void wrongPasswordIsLoginFailed_data();
    void wrongPasswordIsLoginFailed();
    void expiredSessionLogsInAgain();
    void emptyMailboxIsNoNewMailAndNoOutage();
    void lockedAccountIsToldAndNoLoginSentAgain_data();
    void lockedAccountIsToldAndNoLoginSentAgain();
    void slowServerListIsReadWhole();
    void sessionOpenAtAStartIsSignedOut();

private:
    // The rig with `settings` (KEY=VALUE), and alice's mailbox.
    bool startWebmail(const QStringList& settings = {});
    QString rig(const QStringList& arguments);
    void deliver(const QString& subject, const QString& from) { rig({"deliver", m_rigFolder, "alice", subject, from}); }
    // The program on the webmail with alice's password `password`,
    // logging in at once.
    bool startProgram(const QString& password);
    QVariant property(const QString& name) const;
    QString state() const { return property(QStringLiteral("State")).toString(); }
    QList<Mail> mails() const;
    bool call(const QString& method) const;
    // Waits for the state `wanted`; false (and says what stood) otherwise.
    bool waitForState(const QString& wanted);
    // Dovecot's flags of alice's mails, one line per mail.
    QStringList flags() { return rig({"flags", m_rigFolder, "alice"}).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    QString m_rigScript;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_rigFolder;
    QProcess m_program;
};

void TestRoundcubeEndToEnd::initTestCase()
{
    m_rigScript = QStringLiteral(LARKSPUR_SOURCE_DIR "/tests/roundcube/rig.sh");
    for (const char* program : {"lighttpd", "php-cgi", "dovecot", "doveadm", "sqlite3"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()
            && !QFile::exists(QStringLiteral("/usr/sbin/") + program))
            QFAIL(qPrintable(QStringLiteral("%1 is missing: scripts/install-deps installs it").arg(program)));
    }
    QVERIFY2(QFile::exists(QStringLiteral("/var/lib/roundcube/public_html/index.php")),
             "Roundcube is missing: scripts/install-deps installs it");
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus (the test runs under dbus-run-session)");
}

void TestRoundcubeEndToEnd::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    // Dovecot's and lighttpd's own users reach their folders inside.
    QFile::setPermissions(m_scratch->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    m_rigFolder = m_scratch->filePath(QStringLiteral("webmail"));
}

void TestRoundcubeEndToEnd::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.terminate();
        if (!m_program.waitForFinished(15000)) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }
    if (QTest::currentTestFailed())
        qWarning().noquote() << "the program said:\n" << m_program.readAll().right(3000);
    rig({"stop", m_rigFolder});
    m_scratch.reset();
}

QString TestRoundcubeEndToEnd::rig(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(m_rigScript, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << "rig" << arguments << "failed";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool TestRoundcubeEndToEnd::startWebmail(const QStringList& settings)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(m_rigScript, QStringList{"start", m_rigFolder, QStringLiteral("http_port=%1").arg(kHttpPort),
                                           QStringLiteral("imap_port=%1").arg(kImapPort)}
                                   + settings);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    rig({"user", m_rigFolder, "alice", "secret"});
    return true;
}

bool TestRoundcubeEndToEnd::startProgram(const QString& password)
{
    const QString build = qEnvironmentVariable("LARKSPUR_TEST_BINARY_DIR") + QStringLiteral("/src/");
    const QString folder = m_scratch->filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    for (const char* name : {"larkspur-mail-checker", "Cartoon_letter.gif", "donate.htm"}) {
        if (!QFile::copy(build + name, folder + QLatin1Char('/') + name))
            return false;
    }
    QFile::setPermissions(folder + QStringLiteral("/larkspur-mail-checker"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Automatic login, an hour between checks (the tests ask for each
    // check), the password in the older plain form.
    QFile settings(folder + QStringLiteral("/config.dat"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("1,0,1,1,60,alice," + password.toUtf8()) < 0)
        return false;
    settings.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"home", "config", "data", "cache"}) {
        QDir().mkpath(m_scratch->filePath(QString::fromLatin1(name)));
    }
    QDir().mkdir(m_scratch->filePath(QStringLiteral("runtime")));
    QFile::setPermissions(m_scratch->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("HOME", m_scratch->filePath("home"));
    environment.insert("XDG_CONFIG_HOME", m_scratch->filePath("config"));
    environment.insert("XDG_DATA_HOME", m_scratch->filePath("data"));
    environment.insert("XDG_CACHE_HOME", m_scratch->filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", m_scratch->filePath("runtime"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LANGUAGE", "en");
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(folder + QStringLiteral("/larkspur-mail-checker"),
                    {"--service", "roundcube", "--service-url", QStringLiteral("http://127.0.0.1:%1/").arg(kHttpPort)});
    return m_program.waitForStarted(10000);
}

QVariant TestRoundcubeEndToEnd::property(const QString& name) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(kBusName, kBusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({kBusInterface, name});
    const QDBusReply<QVariant> reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QVariant();
}

QList<Mail> TestRoundcubeEndToEnd::mails() const
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, QStringLiteral("GetMails")), QDBus::Block, 5000);
    QList<Mail> found;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Mail mail;
        list.beginStructure();
        list >> mail.sender >> mail.subject >> mail.link;
        list.endStructure();
        found << mail;
    }
    list.endArray();
    return found;
}

bool TestRoundcubeEndToEnd::call(const QString& method) const
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, method), QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool TestRoundcubeEndToEnd::waitForState(const QString& wanted)
{
    if (WaitFor([&] { return state() == wanted; }, kCheckMs))
        return true;
    qWarning().noquote() << "waited for" << wanted << "but the state is" << state() << "-"
                         << property(QStringLiteral("Status")).toString();
    return false;
}

void TestRoundcubeEndToEnd::unreadMailsFoundWithSenderSubjectAndLink_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de_DE");
}

void TestRoundcubeEndToEnd::unreadMailsFoundWithSenderSubjectAndLink()
{
    QFETCH(QString, language);
    QVERIFY(startWebmail(language.isEmpty() ? QStringList() : QStringList{QStringLiteral("language=") + language}));
    deliver(QStringLiteral("Minutes"), QStringLiteral("Ada Lovelace <ada@example.org>"));
    deliver(QStringLiteral("Lunch?"), QStringLiteral("ben@example.org"));
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("ok")));

    const QList<Mail> found = mails();
    QCOMPARE(found.size(), 2);
    // Newest first, as Roundcube lists them.
    QCOMPARE(found[0].sender, QStringLiteral("ben@example.org"));
    QCOMPARE(found[0].subject, QStringLiteral("Lunch?"));
    QCOMPARE(found[1].sender, QStringLiteral("Ada Lovelace"));
    QCOMPARE(found[1].subject, QStringLiteral("Minutes"));
    for (const Mail& mail : found) {
        QVERIFY2(mail.link.startsWith(QStringLiteral("http://127.0.0.1:%1/?_task=mail").arg(kHttpPort)), qPrintable(mail.link));
        QVERIFY2(mail.link.contains(QLatin1String("_action=show")), qPrintable(mail.link));
    }
    QCOMPARE(property(QStringLiteral("UnreadCount")).toUInt(), 2u);
    // Reading the list marked nothing read.
    for (const QString& line : flags())
        QVERIFY2(!line.contains(QLatin1String("\\Seen")), qPrintable(line));
}

void TestRoundcubeEndToEnd::mailDeliveredBetweenChecksIsToldAtTheNext()
{
    QVERIFY(startWebmail());
    deliver(QStringLiteral("Minutes"), QStringLiteral("Ada <ada@example.org>"));
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("ok")));
    QCOMPARE(mails().size(), 1);

    deliver(QStringLiteral("Agenda"), QStringLiteral("Cy <cy@example.org>"));
    QVERIFY(call(QStringLiteral("CheckNow")));
    QVERIFY2(WaitFor([&] { return mails().size() == 2; }, kCheckMs), qPrintable(state()));
    QCOMPARE(mails().first().subject, QStringLiteral("Agenda"));
    QCOMPARE(state(), QStringLiteral("ok"));
}

void TestRoundcubeEndToEnd::markAllReadMarksEveryMailSeen()
{
    QVERIFY(startWebmail());
    deliver(QStringLiteral("Minutes"), QStringLiteral("Ada <ada@example.org>"));
    deliver(QStringLiteral("Lunch?"), QStringLiteral("Ben <ben@example.org>"));
    deliver(QStringLiteral("Agenda"), QStringLiteral("Cy <cy@example.org>"));
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("ok")));
    QCOMPARE(mails().size(), 3);

    QVERIFY(call(QStringLiteral("MarkAllRead")));
    QVERIFY2(WaitFor([&] { return property(QStringLiteral("Status")).toString().contains(QLatin1String("marked as read")); },
                     kCheckMs),
             qPrintable(property(QStringLiteral("Status")).toString()));
    QCOMPARE(property(QStringLiteral("Status")).toString().contains(QLatin1String("still shows")), false);
    const QStringList seen = flags();
    QCOMPARE(seen.filter(QStringLiteral("uid:")).size(), 3);
    QCOMPARE(seen.filter(QStringLiteral("\\Seen")).size(), 3);
    // The inbox was read again after the mails: nothing new is left.
    QVERIFY(mails().isEmpty());
    QVERIFY(call(QStringLiteral("CheckNow")));
    QVERIFY(waitForState(QStringLiteral("ok")));
    QVERIFY(mails().isEmpty());
}

void TestRoundcubeEndToEnd::wrongPasswordIsLoginFailed_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de_DE");
}

void TestRoundcubeEndToEnd::wrongPasswordIsLoginFailed()
{
    QFETCH(QString, language);
    QVERIFY(startWebmail(language.isEmpty() ? QStringList() : QStringList{QStringLiteral("language=") + language}));
    deliver(QStringLiteral("Minutes"), QStringLiteral("Ada <ada@example.org>"));
    QVERIFY(startProgram(QStringLiteral("not the password")));
    QVERIFY(waitForState(QStringLiteral("login-failed")));
    QVERIFY(mails().isEmpty());
    // One login, never sent again: a check asked for now does not begin.
    call(QStringLiteral("CheckNow"));
    QCOMPARE(state(), QStringLiteral("login-failed"));
    QCOMPARE(rig({"logins", m_rigFolder}), QStringLiteral("1"));
}

void TestRoundcubeEndToEnd::expiredSessionLogsInAgain()
{
    QVERIFY(startWebmail());
    deliver(QStringLiteral("Minutes"), QStringLiteral("Ada <ada@example.org>"));
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("ok")));
    QCOMPARE(rig({"logins", m_rigFolder}), QStringLiteral("1"));

    // Roundcube forgets the session between two checks.
    rig({"expire", m_rigFolder});
    deliver(QStringLiteral("Agenda"), QStringLiteral("Cy <cy@example.org>"));
    QVERIFY(call(QStringLiteral("CheckNow")));
    // Until the check has found the new mail, or ended otherwise (every
    // check says "checking" while it runs).
    QVERIFY2(WaitFor([&] {
        const QString now = state();
        return mails().size() == 2 || (now != QLatin1String("ok") && now != QLatin1String("checking"));
    }, kCheckMs), qPrintable(state()));
    QCOMPARE(state(), QStringLiteral("ok"));
    QCOMPARE(mails().size(), 2);
    QCOMPARE(rig({"logins", m_rigFolder}), QStringLiteral("2"));
}

void TestRoundcubeEndToEnd::emptyMailboxIsNoNewMailAndNoOutage()
{
    QVERIFY(startWebmail());
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("ok")));
    QVERIFY(mails().isEmpty());
    QVERIFY2(property(QStringLiteral("Status")).toString().contains(QLatin1String("no new mail")),
             qPrintable(property(QStringLiteral("Status")).toString()));
}

void TestRoundcubeEndToEnd::lockedAccountIsToldAndNoLoginSentAgain_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("French") << QStringLiteral("fr_FR");
}

void TestRoundcubeEndToEnd::lockedAccountIsToldAndNoLoginSentAgain()
{
    QFETCH(QString, language);
    QVERIFY(startWebmail(language.isEmpty() ? QStringList() : QStringList{QStringLiteral("language=") + language}));
    // Roundcube counts failures only for a user it knows: one login, then
    // three failures within the minute lock the account.
    QCOMPARE(rig({"login", m_rigFolder, "alice", "secret"}), QStringLiteral("302"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig({"login", m_rigFolder, "alice", "wrong"}), QStringLiteral("401"));
    const int before = rig({"logins", m_rigFolder}).toInt();

    // Even the right password is refused now.
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("account-locked")));
    call(QStringLiteral("CheckNow"));
    QCOMPARE(state(), QStringLiteral("account-locked"));
    QCOMPARE(rig({"logins", m_rigFolder}).toInt(), before + 1);
}

void TestRoundcubeEndToEnd::slowServerListIsReadWhole()
{
    // Dovecot's every answer comes late: the list fills long after the page.
    QVERIFY(startWebmail({QStringLiteral("imap_delay_ms=120")}));
    deliver(QStringLiteral("Minutes"), QStringLiteral("Ada <ada@example.org>"));
    deliver(QStringLiteral("Lunch?"), QStringLiteral("Ben <ben@example.org>"));
    deliver(QStringLiteral("Agenda"), QStringLiteral("Cy <cy@example.org>"));
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("ok")));
    QCOMPARE(mails().size(), 3);
}

// A Start that finds the last run's session still open signs it out by
// Roundcube's own sign-out (the session ends on the server), then logs in
// anew, as the built-in service does.
void TestRoundcubeEndToEnd::sessionOpenAtAStartIsSignedOut()
{
    QVERIFY(startWebmail());
    deliver(QStringLiteral("Minutes"), QStringLiteral("Ada <ada@example.org>"));
    QVERIFY(startProgram(QStringLiteral("secret")));
    QVERIFY(waitForState(QStringLiteral("ok")));
    const QString first = rig({"signed-in", m_rigFolder});
    QVERIFY2(!first.isEmpty() && !first.contains(QLatin1Char('\n')), qPrintable(first));

    QVERIFY(call(QStringLiteral("Stop")));
    QVERIFY(waitForState(QStringLiteral("stopped")));
    QVERIFY(call(QStringLiteral("Start")));
    QVERIFY2(WaitFor([&] { return rig({"logins", m_rigFolder}) == QLatin1String("2") && state() == QLatin1String("ok"); },
                     kCheckMs),
             qPrintable(state() + " " + rig({"logins", m_rigFolder})));
    QCOMPARE(mails().size(), 1);
    // The first run's session is gone from the server; one is signed in.
    const QString now = rig({"signed-in", m_rigFolder});
    QVERIFY2(!now.isEmpty() && !now.contains(QLatin1Char('\n')), qPrintable(now));
    QVERIFY(now != first);
}

QTEST_GUILESS_MAIN(TestRoundcubeEndToEnd)
#include "tst_roundcube_e2e.moc"
