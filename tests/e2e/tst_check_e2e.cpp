#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "app/TrayIcon.h"
#include "browser/CExplorer1.h"
#include "windows/NewMailsPresenter.h"
#include "browser/SessionBrowser.h"
#include "support/EventLoopWait.h"
#include "support/ManualClock.h"
#include "support/WindowOnStandin.h"
#include "watch/WatchStatus.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <csignal>

namespace {

constexpr int kCheckTimeoutMs = 20000;
// The watch retries an unreachable service this soon in these tests.
constexpr int kFirstRetryMs = 3000;
constexpr int kSecondRetryMs = 6000;

} // namespace

// Whole checks through the real main window, in the real browser engine,
// against the stand-in service on a free loopback port.
class TestCheckEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loggedOutRunReachesTheInbox();
    void wrongPasswordStopsTheCycle();
    void passwordAskedTwiceIsTypedAgain();
    void sessionLeftOpenIsSignedOutFirst();
    void inboxWithoutTableKeepsTheList();
    void tickDuringACheckLeavesItRunning();
    void hostileRowsAreReadAsText();
    void outageIsRetriedNotFailed_data();
    void outageIsRetriedNotFailed();
    void cutOffInboxIsNeverScanned();
    void inboxNeverComesFromACache();
    void killedRendererIsReplaced();
    void stuckCheckIsAbandoned();
    void noCheckUnderTheFailureBox();
    void stopWithAPageStillLoading();
    void checkWithoutMail();
    void droppedClickIsAFailedClick_data();
    void droppedClickIsAFailedClick();
    void slowPageOfAClickIsNoDroppedClick();

private:
    void startService(StandinServer::Options options = {});
    // `clock`: the watch's, where the test keeps it.
    void makeWindow(const QString& entryUrl, std::unique_ptr<WatchClock> clock = nullptr);
    void start(const QString& user = "demo", const QString& password = "demo");
    bool waitForCheckEnd(QSignalSpy& ended, int count = 1);
    // Starts with one unread mail waiting and answers the list of the
    // first check (empty if it did not end).
    NewMailList firstCheckWithOneMail(QSignalSpy& ended);
    QString TrayTip() const { return m_rig->window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip(); }

    std::unique_ptr<WindowOnStandin> m_rig;
    int m_checkTimeoutMs = 60000;
};

void TestCheckEndToEnd::init()
{
    QStandardPaths::setTestModeEnabled(true);
    m_checkTimeoutMs = 60000;
    m_rig = std::make_unique<WindowOnStandin>();
}

void TestCheckEndToEnd::cleanup()
{
    m_rig.reset();
}

void TestCheckEndToEnd::startService(StandinServer::Options options)
{
    QVERIFY(m_rig->StartService(std::move(options)));
    makeWindow(m_rig->base);
}

void TestCheckEndToEnd::makeWindow(const QString& entryUrl, std::unique_ptr<WatchClock> clock)
{
    WatchTimings timings;
    timings.retryDelaysMs = {kFirstRetryMs, kSecondRetryMs};
    timings.checkTimeoutMs = m_checkTimeoutMs;
    m_rig->MakeWindow(timings, entryUrl, {}, std::move(clock));
}

void TestCheckEndToEnd::start(const QString& user, const QString& password)
{
    m_rig->window->findChild<QLineEdit*>("userIdEdit")->setText(user);
    m_rig->window->findChild<QLineEdit*>("passwordEdit")->setText(password);
    m_rig->window->OnBnClickedStart();
}

bool TestCheckEndToEnd::waitForCheckEnd(QSignalSpy& ended, int count)
{
    return WaitFor([&] { return ended.count() >= count; }, kCheckTimeoutMs);
}

NewMailList TestCheckEndToEnd::firstCheckWithOneMail(QSignalSpy& ended)
{
    m_rig->service->deliver("Ada", "Kept");
    start();
    return waitForCheckEnd(ended) ? m_rig->window->watch().newMails() : NewMailList();
}

void TestCheckEndToEnd::loggedOutRunReachesTheInbox()
{
    startService();
    const int first = m_rig->service->deliver("Ada Example <ada@larkspur.example>", "Hello & welcome");
    const int read = m_rig->service->deliver("Ben", "Already read");
    const int third = m_rig->service->deliver("Cy", "Lunch?");
    m_rig->service->markRead(read);

    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));

    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(m_rig->window->watch().sessionState(), StateInbox);
    QVERIFY(m_rig->window->watch().isRunning());
    // Told in the tip and by the badge.
    QVERIFY(TrayTip().startsWith("Larkspur Mail Checker\nLast check at "));
    QVERIFY(TrayTip().endsWith(": 2 new mails"));
    QCOMPARE(m_rig->window->tray().look(), (TrayIconLook{true, false, 2}));
    // Newest first, as the service lists them.
    QCOMPARE(m_rig->window->watch().newMails().strings(),
             (QStringList{"Cy", "Lunch?", m_rig->base + "msg/" + QString::number(third), "Ada Example <ada@larkspur.example>",
                          "Hello & welcome", m_rig->base + "msg/" + QString::number(first)}));
    QCOMPARE(m_rig->service->hits("/login"), 1);
}

void TestCheckEndToEnd::wrongPasswordStopsTheCycle()
{
    startService();
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start("demo", "wrong");
    QVERIFY(WaitFor([&] { return !m_rig->messages.isEmpty(); }, kCheckTimeoutMs));

    QCOMPARE(m_rig->messages.size(), 1);
    QCOMPARE(m_rig->messages[0].text, QStringLiteral("Login Failed"));
    QCOMPARE(m_rig->messages[0].title, QStringLiteral("LarkspurMailChecker"));
    QCOMPARE(m_rig->messages[0].icon, QMessageBox::Critical);
    QVERIFY(!m_rig->window->watch().isRunning());
    QCOMPARE(m_rig->window->watch().nextTickInMs(), 0);
    QVERIFY(m_rig->window->findChild<QPushButton*>("startButton")->isEnabled());
    QVERIFY(!m_rig->window->findChild<QPushButton*>("stopButton")->isEnabled());
    QVERIFY(m_rig->window->findChild<QLineEdit*>("userIdEdit")->isEnabled());
    QVERIFY(m_rig->window->findChild<QLineEdit*>("passwordEdit")->isEnabled());
    QCOMPARE(m_rig->window->watch().sessionState(), StateEntry);
    QCOMPARE(m_rig->window->watch().isFirstCheck(), false);
    QCOMPARE(ended.count(), 0);
    QVERIFY(TrayTip().startsWith("Larkspur Mail Checker\nLogin failed at "));
    QCOMPARE(m_rig->window->tray().look(), (TrayIconLook{false, true, 0}));
}

void TestCheckEndToEnd::passwordAskedTwiceIsTypedAgain()
{
    StandinServer::Options options;
    options.askPasswordTwice = true;
    startService(options);
    m_rig->service->deliver("Ada", "Twice");
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(m_rig->service->hits("/login2"), 1);
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
}

void TestCheckEndToEnd::sessionLeftOpenIsSignedOutFirst()
{
    startService();
    m_rig->service->deliver("Ada", "Hi");
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_rig->window->watch().sessionState(), StateInbox);
    m_rig->window->OnBnClickedStop();  // the browser keeps its session
    QCOMPARE(m_rig->window->watch().sessionState(), StateEntry);
    QCOMPARE(m_rig->window->watch().isFirstCheck(), true);
    QVERIFY(WaitFor([&] { return m_rig->window->watch().isSessionIdle(); }, kCheckTimeoutMs));

    m_rig->window->OnBnClickedStart();
    QVERIFY(waitForCheckEnd(ended, 2));
    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(m_rig->service->hits("/logout"), 1);
    QCOMPARE(m_rig->service->hits("/login"), 2);
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
}

void TestCheckEndToEnd::inboxWithoutTableKeepsTheList()
{
    startService();
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    const NewMailList before = firstCheckWithOneMail(ended);
    QCOMPARE(before.mailCount(), 1);

    m_rig->service->setInboxWithoutTable(true);
    m_rig->window->watch().tick();
    QVERIFY(waitForCheckEnd(ended, 2));
    QCOMPARE(m_rig->messages.size(), 1);
    QCOMPARE(m_rig->messages[0].text, QStringLiteral("Login Failed"));
    QVERIFY(!m_rig->window->watch().isRunning());
    QCOMPARE(m_rig->window->watch().newMails(), before);
}

// A tick that comes while the inbox is still on its way starts nothing:
// the check goes on and reads that inbox.
void TestCheckEndToEnd::tickDuringACheckLeavesItRunning()
{
    startService();
    m_rig->service->deliver("Ada", "Slow");
    m_rig->service->delayNextInbox(4000);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_rig->window->watch().sessionState() == StateInbox; }, kCheckTimeoutMs));
    QCOMPARE(ended.count(), 0);  // the inbox is still on its way

    m_rig->window->watch().tick();
    QCOMPARE(m_rig->window->watch().sessionState(), StateInbox);
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_rig->service->hits("/"), 1);
    QCOMPARE(m_rig->service->hits("/inbox"), 1);
    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
}

void TestCheckEndToEnd::hostileRowsAreReadAsText()
{
    startService();
    const QString sender = QStringLiteral("<script>fetch('/pwned')</script>");
    const QString subject = QStringLiteral("\"><img src=x onerror=\"fetch('/pwned')\">");
    const QString huge(200000, QLatin1Char('x'));
    m_rig->service->deliver(sender.toStdString(), subject.toStdString());
    m_rig->service->deliver(huge.toStdString(), "big");
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    const NewMailList& mails = m_rig->window->watch().newMails();
    QCOMPARE(mails.mailCount(), 2);
    QCOMPARE(mails.sender(0), huge);
    QCOMPARE(mails.sender(1), sender);
    QCOMPARE(mails.subject(1), subject);
    QTest::qWait(200);
    QCOMPARE(m_rig->service->hits("/pwned"), 0);
}

// A service that cannot be reached, or answers with server errors, is no
// failed login: no box, the cycle runs on and says since when the service
// is out of reach, tries again sooner than the interval, and is back on its
// interval once the service answers.
void TestCheckEndToEnd::outageIsRetriedNotFailed_data()
{
    QTest::addColumn<bool>("firstCheckDone"); // the outage begins between checks
    QTest::addColumn<QString>("fault");       // "down" or "500"
    QTest::newRow("down at start, then back") << false << "down";
    QTest::newRow("down between checks, then back") << true << "down";
    QTest::newRow("server errors at start") << false << "500";
    QTest::newRow("server errors between checks") << true << "500";
}

void TestCheckEndToEnd::outageIsRetriedNotFailed()
{
    QFETCH(bool, firstCheckDone);
    QFETCH(QString, fault);
    // The retries come when the watch's clock, which the test keeps, says.
    QVERIFY(m_rig->StartService());
    auto clock = std::make_unique<ManualClock>();
    ManualClock& watchClock = *clock;
    makeWindow(m_rig->base, std::move(clock));
    m_rig->service->deliver("Ada", "Kept through the outage");
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    QSignalSpy status(&m_rig->window->watch(), &Watch::statusChanged);
    auto breakService = [&](bool broken) {
        if (fault == "down")
            m_rig->service->setDown(broken);
        else
            m_rig->service->setFault(broken ? StandinServer::Fault::ServerError : StandinServer::Fault::None);
    };
    if (firstCheckDone) {
        start();
        QVERIFY(waitForCheckEnd(ended));
        breakService(true);
        m_rig->window->watch().tick();
    } else {
        breakService(true);
        start();
    }
    QVERIFY(WaitFor([&] { return m_rig->window->status().kind == WatchStatus::Unreachable; }, kCheckTimeoutMs));
    QVERIFY(WatchStatusText(m_rig->window->status()).startsWith("Service unreachable since"));
    QVERIFY(TrayTip().contains("\nService unreachable since "));
    QVERIFY(m_rig->window->tray().look().failing);
    QVERIFY(m_rig->window->tray().look().running);
    QVERIFY(m_rig->messages.isEmpty());
    QVERIFY(m_rig->window->watch().isRunning());
    QVERIFY(m_rig->window->findChild<QPushButton*>("stopButton")->isEnabled());
    QCOMPARE(m_rig->window->watch().nextTickInMs(), kFirstRetryMs);
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), firstCheckDone ? 1 : 0);

    // Later tries come further apart while the outage lasts.
    watchClock.Advance(kFirstRetryMs);
    QVERIFY(WaitFor([&] { return m_rig->window->watch().retryStep() >= 2; }, kCheckTimeoutMs));
    QCOMPARE(m_rig->window->watch().nextTickInMs(), kSecondRetryMs);
    QVERIFY(m_rig->messages.isEmpty());

    breakService(false);
    watchClock.Advance(kSecondRetryMs);
    QVERIFY(waitForCheckEnd(ended, firstCheckDone ? 2 : 1));
    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(m_rig->window->status().kind, WatchStatus::LastCheck);
    QCOMPARE(m_rig->window->status().newMails, 1);
    QCOMPARE(m_rig->window->watch().retryStep(), 0);
    QCOMPARE(m_rig->window->watch().nextTickInMs(), m_rig->window->IntervalMs());
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
    // "Unreachable" was said once for the whole outage.
    int unreachable = 0;
    for (const QList<QVariant>& change : status)
        unreachable += change.first().value<WatchStatus>().kind == WatchStatus::Unreachable ? 1 : 0;
    QCOMPARE(unreachable, 1);
}

// An inbox cut short is no list: the mails of the last whole inbox stay.
void TestCheckEndToEnd::cutOffInboxIsNeverScanned()
{
    startService();
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    const NewMailList before = firstCheckWithOneMail(ended);
    QCOMPARE(before.mailCount(), 1);

    for (int i = 0; i < 3; ++i)
        m_rig->service->deliver("Ben", "One of many");
    m_rig->service->setFault(StandinServer::Fault::CutShort, "/inbox");
    m_rig->window->watch().tick();
    QVERIFY(WaitFor([&] { return m_rig->window->status().kind == WatchStatus::Unreachable; }, kCheckTimeoutMs));
    QVERIFY(m_rig->service->hits("/inbox") >= 2);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_rig->window->watch().newMails(), before);
    QVERIFY(m_rig->messages.isEmpty());

    m_rig->service->setFault(StandinServer::Fault::None);
    QVERIFY(waitForCheckEnd(ended, 2));
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 4);
}

// A service that says its pages may be reused for an hour is still asked
// at every check: a new mail shows at the next check, and an inbox cut short
// could never be shown again from a cache.
void TestCheckEndToEnd::inboxNeverComesFromACache()
{
    startService();
    m_rig->service->setCacheable(true);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    QCOMPARE(firstCheckWithOneMail(ended).mailCount(), 1);
    QCOMPARE(m_rig->service->hits("/inbox"), 1);

    m_rig->service->deliver("Ben", "Fresh");
    m_rig->window->watch().tick();
    QVERIFY(waitForCheckEnd(ended, 2));
    QCOMPARE(m_rig->service->hits("/inbox"), 2);
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 2);
}

// The renderer of the session's browser is killed in the middle of a
// check: a new one takes over and the check is carried through.
void TestCheckEndToEnd::killedRendererIsReplaced()
{
    startService();
    m_rig->service->deliver("Ada", "After the crash");
    m_rig->service->delayNextInbox(3000);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_rig->window->watch().sessionState() == StateInbox; }, kCheckTimeoutMs));
    QWebEnginePage* page = m_rig->parts->browser().control().page();
    const qint64 renderer = page->renderProcessPid();
    QVERIFY(renderer > 0);
    QSignalSpy terminated(page, &QWebEnginePage::renderProcessTerminated);
    QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
    QVERIFY(terminated.wait(kCheckTimeoutMs));

    QVERIFY(waitForCheckEnd(ended));
    QVERIFY(m_rig->messages.isEmpty());
    QVERIFY(m_rig->window->watch().isRunning());
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
    QVERIFY(page->renderProcessPid() != renderer);
}

// A page that never comes: the check is given up after its bound and
// counts as an outage; the watch goes on.
void TestCheckEndToEnd::stuckCheckIsAbandoned()
{
    m_checkTimeoutMs = 5000;  // a whole check takes well under a second here
    startService();
    m_rig->service->deliver("Ada", "Late");
    m_rig->service->setFault(StandinServer::Fault::Hang, "/inbox");
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_rig->window->status().kind == WatchStatus::Unreachable; }, kCheckTimeoutMs));
    QCOMPARE(ended.count(), 0);
    QVERIFY(m_rig->window->watch().isRunning());
    QVERIFY(m_rig->messages.isEmpty());

    m_rig->service->setFault(StandinServer::Fault::None);
    // The retry comes, and ends well within its own bound.
    QVERIFY(WaitFor([&] { return ended.count() >= 1; }, 2 * m_checkTimeoutMs + kFirstRetryMs));
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
}

// While "Login Failed" is up a due tick starts nothing; once it is closed
// the cycle is stopped and the refused password is not sent again.
void TestCheckEndToEnd::noCheckUnderTheFailureBox()
{
    startService();
    bool timerRanUnderTheBox = true;
    QString statusUnderTheBox;
    m_rig->whileBoxIsUp = [&] {
        statusUnderTheBox = WatchStatusText(m_rig->window->status());
        timerRanUnderTheBox = m_rig->window->watch().nextTickInMs() != 0;
        m_rig->window->watch().tick();  // as a tick due meanwhile would
        QTest::qWait(1500);
    };
    start("demo", "wrong");
    QVERIFY(WaitFor([&] { return !m_rig->messages.isEmpty(); }, kCheckTimeoutMs));
    QVERIFY(!timerRanUnderTheBox);
    QVERIFY2(statusUnderTheBox.startsWith("Login failed at "), qPrintable(statusUnderTheBox));
    QVERIFY(!m_rig->window->watch().isRunning());
    QCOMPARE(m_rig->window->status().kind, WatchStatus::LoginFailed);
    QTest::qWait(1500);
    QCOMPARE(m_rig->messages.size(), 1);
    QCOMPARE(m_rig->service->hits("/login"), 1);
    QCOMPARE(m_rig->service->hits("/"), 1);
}

// Stop while the inbox is still on its way: the page that arrives after
// is not decided on, and nothing is presented.
void TestCheckEndToEnd::stopWithAPageStillLoading()
{
    startService();
    m_rig->service->deliver("Ada", "Too late");
    m_rig->service->delayNextInbox(2000);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_rig->window->watch().sessionState() == StateInbox; }, kCheckTimeoutMs));
    m_rig->window->OnBnClickedStop();
    QCOMPARE(m_rig->window->status().kind, WatchStatus::Stopped);
    QCOMPARE(TrayTip(), QStringLiteral("Larkspur Mail Checker\nStopped"));
    QCOMPARE(m_rig->window->tray().look(), (TrayIconLook{false, false, 0}));
    QTest::qWait(3500);
    // After Stop the page rests frozen: the inbox load, cut off, may never
    // have gone out at all.
    QVERIFY(m_rig->service->hits("/inbox") <= 1);
    QCOMPARE(ended.count(), 0);
    QVERIFY(m_rig->window->watch().newMails().isEmpty());
    QCOMPARE(m_rig->window->watch().sessionState(), StateEntry);
    QVERIFY(m_rig->messages.isEmpty());
    QVERIFY(!m_rig->window->presenter().popupStayMs().has_value());
    // The page left frozen in the middle of a load serves the next Start.
    m_rig->window->OnBnClickedStart();
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
}

void TestCheckEndToEnd::checkWithoutMail()
{
    startService();
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    QVERIFY(TrayTip().endsWith(": no new mail"));
    QCOMPARE(m_rig->window->tray().look(), (TrayIconLook{true, false, 0}));
    QVERIFY(!m_rig->window->presenter().popupStayMs().has_value());
}

void TestCheckEndToEnd::droppedClickIsAFailedClick_data()
{
    QTest::addColumn<bool>("sessionLeftOpen");  // the run's first page is the page after the login
    QTest::addColumn<QString>("dropped");  // what the page's script drops a click on, once
    QTest::addColumn<bool>("loginFailed");
    QTest::newRow("check-mail button: clicked again") << false << "#checkmailbutton" << false;
    QTest::newRow("sign-out link of a session left open: Login Failed") << true << "a" << true;
}

// The page takes a click and drops it, as a page busy with its own work
// does: no page comes. That is a failed click, taken as such at once (not
// when the check's deadline says the service is out of reach): the
// check-mail button is clicked again on the page read again; the sign-out
// of a run's first check ends in "Login Failed", as a click error does.
void TestCheckEndToEnd::droppedClickIsAFailedClick()
{
    QFETCH(bool, sessionLeftOpen);
    QFETCH(QString, dropped);
    QFETCH(bool, loginFailed);
    startService();
    m_rig->service->deliver("Ada", "Hi");
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    QList<WatchStatus::Kind> kinds;
    connect(&m_rig->window->watch(), &Watch::statusChanged, this,
            [&](const WatchStatus& status) { kinds << status.kind; });
    int checks = 0;
    if (sessionLeftOpen) {
        start();
        QVERIFY(waitForCheckEnd(ended, ++checks));
        m_rig->window->OnBnClickedStop();
        QVERIFY(WaitFor([&] { return m_rig->window->watch().isSessionIdle(); }, kCheckTimeoutMs));
    }
    // The first click on it goes nowhere.
    m_rig->service->injectScript("/home",
                                 "document.addEventListener('click', function drop(e) {"
                                 "  if (!e.target.closest('" + dropped.toStdString() + "')) return;"
                                 "  e.preventDefault(); e.stopImmediatePropagation();"
                                 "  document.removeEventListener('click', drop, true);"
                                 "}, true);",
                                 true);
    const int inboxes = m_rig->service->hits("/inbox");
    start();
    if (loginFailed) {
        QVERIFY(WaitFor([&] { return !m_rig->messages.isEmpty(); }, kCheckTimeoutMs));
        QCOMPARE(m_rig->messages[0].text, QStringLiteral("Login Failed"));
        QVERIFY(!m_rig->window->watch().isRunning());
        QCOMPARE(m_rig->service->hits("/logout"), 0);
    } else {
        QVERIFY(waitForCheckEnd(ended, ++checks));
        QVERIFY(m_rig->messages.isEmpty());
        QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
        QCOMPARE(m_rig->service->hits("/inbox"), inboxes + 1);
    }
    QVERIFY(!kinds.contains(WatchStatus::Unreachable));
}

// A click whose page is slow to come (the service answers it after
// longer than a page takes to begin loading) is a click done: the load
// began at once, and the button is not clicked again.
void TestCheckEndToEnd::slowPageOfAClickIsNoDroppedClick()
{
    startService();
    m_rig->service->deliver("Ada", "Hi");
    m_rig->service->delayNextInbox(12000);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return ended.count() >= 1; }, 40000));
    QCOMPARE(m_rig->service->hits("/inbox"), 1);
    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(m_rig->window->watch().newMails().mailCount(), 1);
}

QTEST_MAIN(TestCheckEndToEnd)
#include "tst_check_e2e.moc"
