#include "app/CCheckerDlg.h"
#include "support/IsolatedWindowConfig.h"
#include "support/MailList.h"
#include "support/ManualClock.h"
#include "watch/PresentationPause.h"
#include "windows/NewMailsPresenter.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

// The desktops' own do-not-disturb switches, each thrown on the real
// notification server that keeps it (started by with-notification-server.sh,
// which names it in LARKSPUR_NOTIFICATION_SERVER) with the user's own
// command: while it is on nothing rises and nothing of the program's is
// sent; once it is off the list held is presented once. What the program
// sends is read off the bus by dbus-monitor, whatever the server makes of it.
class TestQuietOnServers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void quietHoldsThePresentation_data();
    void quietHoldsThePresentation();
    void cleanupTestCase();

private:
    // The user's own command, its listing (makoctl's modes) not in the log.
    static int run(const QStringList& command)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(command.first(), command.mid(1));
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    int notifyCalls() const { return int(m_monitorOutput.count("member=Notify")); }

    QString m_server;
    QProcess m_monitor;
    QByteArray m_monitorOutput;
};

void TestQuietOnServers::initTestCase()
{
    m_server = qEnvironmentVariable("LARKSPUR_NOTIFICATION_SERVER");
    if (m_server.isEmpty())
        QSKIP("no notification server: run under with-notification-server.sh");
    QStandardPaths::setTestModeEnabled(true);
    connect(&m_monitor, &QProcess::readyReadStandardOutput, this, [this] { m_monitorOutput += m_monitor.readAllStandardOutput(); });
    m_monitor.start(QStringLiteral("dbus-monitor"),
                    {QStringLiteral("--session"),
                     QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',member='Notify'")});
    // Listening once it has its name on the bus.
    QTRY_VERIFY_WITH_TIMEOUT(m_monitorOutput.contains("NameAcquired"), 10000);
}

void TestQuietOnServers::quietHoldsThePresentation_data()
{
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("off");
    if (m_server == "dunst") {
        QTest::newRow("dunst paused") << QStringList{"dunstctl", "set-paused", "true"}
                                      << QStringList{"dunstctl", "set-paused", "false"};
    } else if (m_server == "xfce4-notifyd") {
        const QStringList property{"xfconf-query", "-c", "xfce4-notifyd", "-p", "/do-not-disturb"};
        QTest::newRow("xfce4-notifyd do-not-disturb") << property + QStringList{"-n", "-t", "bool", "-s", "true"}
                                                      << property + QStringList{"-s", "false"};
    } else if (m_server == "mako") {
        QTest::newRow("mako do-not-disturb") << QStringList{"makoctl", "mode", "-a", "do-not-disturb"}
                                             << QStringList{"makoctl", "mode", "-r", "do-not-disturb"};
        // A mode of another name that the user's configuration makes
        // invisible (with-notification-server.sh writes it).
        QTest::newRow("mako mode set invisible") << QStringList{"makoctl", "mode", "-a", "away"}
                                                 << QStringList{"makoctl", "mode", "-r", "away"};
    } else {
        QFAIL(qPrintable("no switch known for " + m_server));
    }
}

void TestQuietOnServers::quietHoldsThePresentation()
{
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    QCOMPARE(run(on), 0);

    QTemporaryDir dir;
    QWebEngineProfile profile;
    auto clock = std::make_unique<ManualClock>();
    std::unique_ptr<WatchParts> parts = IsolatedWatch(&profile, QStringLiteral("http://127.0.0.1:9/"), {}, std::move(clock));
    CheckerDlgConfig config = IsolatedWindowConfig(dir.path(), &profile, *parts);
    config.presentation.workArea = [] { return QRect(0, 0, 1024, 700); };
    config.presentation.popupCanPlace = [] { return true; };
    QSettings options(config.optionsFile, QSettings::IniFormat);
    options.setValue("Notifications/Desktop", true);  // the notification as well as the popup
    options.sync();
    CCheckerDlg window(config);
    window.OnInitDialog();

    // Read at the start.
    QTRY_VERIFY(parts->pause().isInhibited());
    const int before = notifyCalls();
    window.presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    window.presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1", "Ben", "Yo", "http://127.0.0.1:9/msg/2"}));
    QTest::qWait(500);
    QCOMPARE(notifyCalls(), before);
    QVERIFY(!window.presenter().popupStayMs().has_value());

    // Heard when it changes: the last list held, told once.
    const qsizetype told = m_monitorOutput.size();
    QCOMPARE(run(off), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!parts->pause().isInhibited(), 10000);
    QVERIFY(window.presenter().popupStayMs().has_value());
    window.presenter().OnTimer();  // the notification once the popup has left
    QTRY_COMPARE(notifyCalls(), before + 1);
    QVERIFY(m_monitorOutput.mid(told).contains("\"2 new mails\""));
    QTest::qWait(500);
    QCOMPARE(notifyCalls(), before + 1);

    // Switched on again while running: heard, and the next list is held.
    QCOMPARE(run(on), 0);
    QTRY_VERIFY_WITH_TIMEOUT(parts->pause().isInhibited(), 10000);
    window.presenter().PresentNewMails(Mails({"Cy", "Hi", "http://127.0.0.1:9/msg/3"}));
    QTest::qWait(500);
    QCOMPARE(notifyCalls(), before + 1);
    QCOMPARE(run(off), 0);
    QTRY_VERIFY_WITH_TIMEOUT(window.presenter().popupStayMs().has_value(), 10000);
    window.presenter().OnTimer();
    QTRY_COMPARE(notifyCalls(), before + 2);
}

void TestQuietOnServers::cleanupTestCase()
{
    m_monitor.terminate();
    m_monitor.waitForFinished();
}

QTEST_MAIN(TestQuietOnServers)
#include "tst_quiet_on_servers.moc"
