#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "browser/CExplorer1.h"
#include "browser/SessionBrowser.h"
#include "support/EventLoopWait.h"
#include "support/ManualClock.h"
#include "support/WindowOnStandin.h"
#include "support/ProcessTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QInputDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

// The watch through the service's worst days, in the real browser engine
// with the program's own parts: a page that hangs its renderer, pages that
// open boxes, a service that takes 25 s a page.
class TestWatchEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hungPageIsLeftBehind_data();
    void hungPageIsLeftBehind();
    void pageBoxesAreNeverShown();
    void slowPagesAreReadAtOneMinute();
    void inboxBusyAfterTheReadRestsBetweenChecks();
    void pageSentToAnotherSiteIsNotFollowed();

private:
    void startService(WatchTimings timings = {});
    void start(int intervalMinutes);
    QWebEnginePage* sessionPage() { return m_rig->parts->browser().control().page(); }

    std::unique_ptr<WindowOnStandin> m_rig;
};

void TestWatchEndToEnd::init()
{
    QStandardPaths::setTestModeEnabled(true);
    m_rig = std::make_unique<WindowOnStandin>();
}

void TestWatchEndToEnd::cleanup()
{
    m_rig.reset();
}

void TestWatchEndToEnd::startService(WatchTimings timings)
{
    QVERIFY(m_rig->StartService());
    m_rig->MakeWindow(std::move(timings));
}

void TestWatchEndToEnd::start(int intervalMinutes)
{
    m_rig->window->findChild<QLineEdit*>("intervalEdit")->setText(QString::number(intervalMinutes));
    m_rig->window->OnEnKillfocusInterval();
    m_rig->window->findChild<QLineEdit*>("userIdEdit")->setText("demo");
    m_rig->window->findChild<QLineEdit*>("passwordEdit")->setText("demo");
    m_rig->window->OnBnClickedStart();
}

void TestWatchEndToEnd::hungPageIsLeftBehind_data()
{
    QTest::addColumn<int>("minutes");
    QTest::newRow("1 minute") << 1;
    QTest::newRow("4 minutes") << 4;
}

// The welcome page's script spins for ever, for one check: its renderer is
// ended, and the inbox is read again within two intervals of the tick.
void TestWatchEndToEnd::hungPageIsLeftBehind()
{
    QFETCH(int, minutes);
    // The page is asked every 2 s and given 1 s to answer (10 and 5 in the
    // program): the same two questions left unanswered, a fifth of the wait.
    WatchTimings timings;
    timings.rendererProbeMs = 2000;
    timings.rendererAnswerMs = 1000;
    startService(timings);
    m_rig->service->deliver("Ada", "Before");
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start(minutes);
    QVERIFY(WaitFor([&] { return ended.count() >= 1; }, 20000));

    // The spin begins while the inbox is on its way: the inbox is to be
    // shown by the renderer that spins. The page is hidden, so the engine
    // runs its timers at most once a second: the inbox waits three.
    m_rig->service->injectScript("/home", "setTimeout(function(){for(;;){}},50)", true);
    m_rig->service->delayNextInbox(3000);
    m_rig->service->deliver("Ben", "After the hang");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("stopped answering"));
    QElapsedTimer sinceTick;
    sinceTick.start();
    m_rig->window->watch().tick();  // the tick, due now
    QVERIFY(WaitFor([&] { return ended.count() >= 2; }, 2 * minutes * 60000));
    QVERIFY(sinceTick.elapsed() < 2 * minutes * 60000);
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 2);
    QCOMPARE(m_rig->window->status().kind, WatchStatus::LastCheck);
    QVERIFY(m_rig->messages.isEmpty());
    qInfo("inbox read again %lld ms after the tick", static_cast<long long>(sinceTick.elapsed()));
}

// The service's login page calls alert, confirm and prompt: nothing is put
// before the user, confirm and prompt are refused, and the check goes on.
void TestWatchEndToEnd::pageBoxesAreNeverShown()
{
    startService();
    m_rig->service->deliver("Ada", "Boxed in");
    m_rig->service->injectScript("/",
                           "alert('Your Larkspur password has expired. Call +1-555-0100');"
                           "if (confirm('Go on?') || prompt('Your card number?', '') !== null) fetch('/pwned');",
                           false);
    for (const char* kind : {"alert", "confirm", "prompt"})
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("not shown: %1 from").arg(kind)));
    // A box the engine would put up (a message box for alert and confirm,
    // an input dialog for prompt) is seen and closed, so that a fault fails
    // the test instead of hanging it. The program's own popup is no box.
    QStringList boxesSeen;
    QTimer boxWatch;
    connect(&boxWatch, &QTimer::timeout, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QDialog*>(window);
            if (box && box->isVisible() && (qobject_cast<QMessageBox*>(box) || qobject_cast<QInputDialog*>(box))) {
                boxesSeen << QString::fromLatin1(box->metaObject()->className()) + ": " + box->windowTitle();
                box->reject();
            }
        }
    });
    boxWatch.start(100);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start(4);
    QVERIFY(WaitFor([&] { return ended.count() >= 1; }, 20000));
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(boxesSeen, QStringList());
    QTest::qWait(200);
    QCOMPARE(m_rig->service->hits("/pwned"), 0);
}

// Every request takes 25 s and the interval is a minute: the tick that
// comes meanwhile leaves the check alone, and the inbox is read. The 25 s
// are on the watch's clock, which the test keeps: each request is held at
// the service until the test has moved the clock on.
void TestWatchEndToEnd::slowPagesAreReadAtOneMinute()
{
    QVERIFY(m_rig->StartService());
    auto clock = std::make_unique<ManualClock>();
    ManualClock& watchClock = *clock;
    WatchTimings timings;
    // The page's answers to the renderer's questions come on the real clock;
    // they are the hung page's test's, not this one's.
    timings.rendererProbeMs = 60 * 60000;
    m_rig->MakeWindow(timings, {}, {}, std::move(clock));
    m_rig->service->deliver("Ada", "Slowly");
    m_rig->service->holdPages(true);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start(1);
    int requests = 0;
    for (;;) {
        // What the watch has due now runs (its first check, for one).
        QVERIFY2(WaitFor([&] {
                     watchClock.Advance(0);
                     return m_rig->service->heldPages() > 0 || ended.count() > 0;
                 }, 30000),
                 qPrintable(QStringLiteral("the check neither asked for a page nor ended (%1 requests for /, %2 held, %3 let through, %4 for /login)").arg(m_rig->service->hits("/")).arg(m_rig->service->heldPages()).arg(requests).arg(m_rig->service->hits("/login"))));
        if (ended.count() > 0)
            break;
        watchClock.Advance(25000);
        m_rig->service->releasePage();
        ++requests;
    }
    m_rig->service->holdPages(false);
    qInfo("%d requests, the check ended %lld s into the run", requests,
          static_cast<long long>(watchClock.ElapsedMs() / 1000));
    // The tick came while the check ran.
    QVERIFY(watchClock.ElapsedMs() > 60000);
    QCOMPARE(m_rig->window->status().kind, WatchStatus::LastCheck);
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
    QCOMPARE(m_rig->service->hits("/"), 1);
    QCOMPARE(m_rig->service->hits("/inbox"), 1);
    QVERIFY(m_rig->messages.isEmpty());
}

// The inbox's own script starts spinning half a second after the page came
// (as a real inbox's polling or adverts run on): once the check has read it,
// nothing of the page runs until the next check, and that check reads the
// inbox as before.
void TestWatchEndToEnd::inboxBusyAfterTheReadRestsBetweenChecks()
{
    startService();
    m_rig->service->deliver("Ada", "Busy inbox");
    m_rig->service->injectScript("/inbox", "setTimeout(function(){for(;;){}},500)", false);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start(1);
    QVERIFY(WaitFor([&] { return ended.count() >= 1; }, 20000));
    QTest::qWait(2000);  // the spin would have begun
    const double before = TreeCpuSeconds(int(QCoreApplication::applicationPid()));
    constexpr int kWindowMs = 6000;
    QTest::qWait(kWindowMs);
    const double share = (TreeCpuSeconds(int(QCoreApplication::applicationPid())) - before) * 1000 / kWindowMs;
    qInfo("between checks the process tree used %.0f %% of a core", share * 100);
    QVERIFY2(share < 0.15, qPrintable(QStringLiteral("%1 % of a core between checks").arg(share * 100, 0, 'f', 0)));
    QCOMPARE(sessionPage()->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
    // The next check reads the inbox all the same.
    m_rig->service->deliver("Ben", "Still read");
    m_rig->window->watch().tick();
    QVERIFY(WaitFor([&] { return ended.count() >= 2; }, 30000));
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 2);
    QCOMPARE(m_rig->window->status().kind, WatchStatus::LastCheck);
}

// A script of the service sends the session's page to another host: the
// page does not go there (no request reaches it), the check ends as an
// outage whose cause says so, not as "Login Failed", and the next check
// reads the inbox.
void TestWatchEndToEnd::pageSentToAnotherSiteIsNotFollowed()
{
    QTcpServer elsewhere;
    if (!elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.2"))))
        QSKIP("127.0.0.2 cannot be listened on here");
    startService();
    m_rig->service->deliver("Ada", "Hello");
    m_rig->service->injectScript("/home", QStringLiteral("location.href='http://127.0.0.2:%1/collect'")
                                              .arg(elsewhere.serverPort()).toStdString(), true);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused: the service sent the page to"));
    start(4);
    QVERIFY(WaitFor([&] { return m_rig->window->status().kind == WatchStatus::Unreachable || !ended.isEmpty(); }, 20000));
    QCOMPARE(WatchStatusText(m_rig->window->status()).section('(', 1), QStringLiteral("the service sent the page to another site), retrying"));
    QVERIFY(m_rig->messages.isEmpty());  // no "Login Failed"
    QVERIFY(m_rig->window->watch().isRunning());

    m_rig->window->watch().tick();  // the retry, due now
    QVERIFY(WaitFor([&] { return !ended.isEmpty(); }, 20000));
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
    QVERIFY(!elsewhere.hasPendingConnections());
    QVERIFY(!elsewhere.waitForNewConnection(0));
}

QTEST_MAIN(TestWatchEndToEnd)
#include "tst_watch_e2e.moc"
