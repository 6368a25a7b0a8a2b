#include "support/FakeWatchBrowser.h"
#include "support/ManualClock.h"
#include "support/ServicePages.h"
#include "watch/Watch.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kEntry = QStringLiteral("http://127.0.0.1:8025/");
const QString kHome = QStringLiteral("http://127.0.0.1:8025/home");
const QString kInbox = QStringLiteral("http://127.0.0.1:8025/inbox");
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;

void InboxWithOneMail(MemoryDocument& d)
{
    InboxWith(d, 1);
}

// An inbox listing the mails numbered `ids` as new, each linked /msg/<id>.
std::function<void(MemoryDocument&)> InboxListing(const QList<int>& ids)
{
    return [ids](MemoryDocument& d) {
        MemoryElement* table = d.addWithId("datatable", {HtmlElement::Element, HtmlElement::Table});
        for (int id : ids) {
            MemoryElement* row = d.addRow(table, "msgnew");
            row->addCell("");
            row->addCell("Ada");
            row->addCell("Hello", QStringLiteral("/msg/%1").arg(id));
        }
    };
}

void MailPage(MemoryDocument&) {}

} // namespace

// The watch on its own, without a window: a fake browser whose pages the
// test finishes, and a clock the test moves.
class TestWatch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tickDuringACheckLeavesItRunning();
    void checkOutlivingItsDeadline_data();
    void checkOutlivingItsDeadline();
    void slowServiceIsNeverCutOff_data();
    void slowServiceIsNeverCutOff();
    void defaultRetryLadder_data();
    void defaultRetryLadder();
    void onePeriodAfterMailOpenedAndOutage();
    void causeIsToldInTheStatus_data();
    void causeIsToldInTheStatus();
    void loginFailedIsTheStatusWhileTold();
    void hungRendererIsLeftBehind();
    void rendererHungAtTheDeadlineIsEnded_data();
    void rendererHungAtTheDeadlineIsEnded();
    void pageBetweenChecks_data();
    void pageBetweenChecks();
    void partsEndWithAQuestionOutstanding_data();
    void partsEndWithAQuestionOutstanding();
    void failingMailPageIsNoOutage_data();
    void failingMailPageIsNoOutage();
    void longListIsMarkedBetweenTheChecks_data();
    void longListIsMarkedBetweenTheChecks();
    void stopEndsTheMarking();

private:
    void makeWatch(WatchTimings timings = {});
    // The pages of one whole check, the first of its run, each after `pageMs`.
    void finishCheck(qint64 pageMs = 0);

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeWatchBrowser> m_browser;
    std::unique_ptr<Watch> m_watch;
};

void TestWatch::init()
{
    makeWatch();
}

void TestWatch::cleanup()
{
    m_watch.reset();
    m_browser.reset();
    m_clock.reset();
}

void TestWatch::makeWatch(WatchTimings timings)
{
    m_watch.reset();
    m_clock = std::make_unique<ManualClock>();
    m_browser = std::make_unique<FakeWatchBrowser>();
    m_watch = std::make_unique<Watch>(*m_browser, *m_clock, kEntry, std::move(timings));
}

void TestWatch::finishCheck(qint64 pageMs)
{
    m_clock->Advance(pageMs);
    m_browser->Finish(kEntry, LoginForm);
    m_clock->Advance(pageMs);
    m_browser->Finish(kHome, CheckMailPage);
    m_clock->Advance(pageMs);
    m_browser->Finish(kInbox, InboxWithOneMail);
}

// A tick that comes while a check waits on the service starts nothing: the
// check is not cut off and ends by its own pages.
void TestWatch::tickDuringACheckLeavesItRunning()
{
    QSignalSpy ended(m_watch.get(), &Watch::checkEnded);
    m_watch->start("jdoe", "secret", 1 * kMinute);
    m_browser->Finish(kEntry, LoginForm);
    QCOMPARE(m_watch->sessionState(), StateLoginSent);

    m_clock->Advance(1 * kMinute);  // the tick is due
    QCOMPARE(m_browser->checksBegun, 1);
    QCOMPARE(m_browser->navigations, QStringList{kEntry});
    QCOMPARE(m_watch->sessionState(), StateLoginSent);
    QVERIFY(m_watch->isCheckUnderWay());

    m_browser->Finish(kHome, CheckMailPage);
    m_browser->Finish(kInbox, InboxWithOneMail);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_watch->status().kind, WatchStatus::LastCheck);
    QCOMPARE(m_watch->newMails().mailCount(), 1);
    QVERIFY(!m_watch->isCheckUnderWay());
    // The next tick starts the next check.
    m_clock->Advance(1 * kMinute);
    QCOMPARE(m_browser->checksBegun, 2);
}

void TestWatch::checkOutlivingItsDeadline_data()
{
    QTest::addColumn<int>("periodMinutes");
    QTest::addColumn<int>("firstRetryMs");   // the retry schedule, never past the period
    QTest::addColumn<int>("secondRetryMs");
    QTest::newRow("1 minute") << 1 << 30000 << 60000;
    QTest::newRow("2 minutes") << 2 << 30000 << 60000;
    QTest::newRow("10 minutes") << 10 << 30000 << 60000;
}

// A service that never answers is reported at the check's deadline however
// short the period: the ticks meanwhile do not put the deadline off.
void TestWatch::checkOutlivingItsDeadline()
{
    QFETCH(int, periodMinutes);
    QFETCH(int, firstRetryMs);
    QFETCH(int, secondRetryMs);
    QSignalSpy ended(m_watch.get(), &Watch::checkEnded);
    m_watch->start("jdoe", "secret", periodMinutes * int(kMinute));
    QCOMPARE(m_watch->status().kind, WatchStatus::Checking);

    m_clock->Advance(2 * kMinute - 1);
    QCOMPARE(m_watch->status().kind, WatchStatus::Checking);
    QCOMPARE(m_browser->checksBegun, 1);
    m_clock->Advance(1);
    QCOMPARE(m_watch->status().kind, WatchStatus::Unreachable);
    QCOMPARE(m_watch->status().at, QTime(7, 2));
    QCOMPARE(m_watch->status().cause, OutageCause{OutageCause::TimedOut});
    QCOMPARE(WatchStatusText(m_watch->status()), "Service unreachable since 07:02 (no answer in time), retrying");
    QVERIFY(m_watch->isRunning());
    QCOMPARE(m_browser->stops, 1);
    QCOMPARE(m_watch->retryStep(), 1);
    QCOMPARE(m_watch->nextTickInMs(), firstRetryMs);

    // The retry comes on the schedule, and is bounded the same way.
    m_clock->Advance(firstRetryMs);
    QCOMPARE(m_browser->checksBegun, 2);
    m_clock->Advance(2 * kMinute);
    QCOMPARE(m_watch->retryStep(), 2);
    QCOMPARE(m_watch->nextTickInMs(), secondRetryMs);
    QCOMPARE(m_watch->status().at, QTime(7, 2));  // since the first
    QCOMPARE(ended.count(), 0);

    // Back: the period again.
    m_clock->Advance(secondRetryMs);
    finishCheck();
    QCOMPARE(m_watch->status().kind, WatchStatus::LastCheck);
    QCOMPARE(m_watch->retryStep(), 0);
    QCOMPARE(m_watch->nextTickInMs(), periodMinutes * int(kMinute));
}

void TestWatch::slowServiceIsNeverCutOff_data()
{
    QTest::addColumn<int>("periodMinutes");
    QTest::addColumn<int>("pageSeconds");
    QTest::newRow("1 minute, 25 s a page") << 1 << 25;
    QTest::newRow("2 minutes, 30 s a page") << 2 << 30;
    QTest::newRow("10 minutes, 35 s a page") << 10 << 35;
}

// Each page takes more than a tenth of the period: every check still reads
// the inbox, once, from one navigation to the entry page.
void TestWatch::slowServiceIsNeverCutOff()
{
    QFETCH(int, periodMinutes);
    QFETCH(int, pageSeconds);
    QSignalSpy ended(m_watch.get(), &Watch::checkEnded);
    m_watch->start("jdoe", "secret", periodMinutes * int(kMinute));
    for (int check = 1; check <= 3; ++check) {
        m_clock->Advance(pageSeconds * kSecond);
        m_browser->Finish(check == 1 ? kEntry : kHome, check == 1 ? LoginForm : CheckMailPage);
        if (check == 1) {
            m_clock->Advance(pageSeconds * kSecond);
            m_browser->Finish(kHome, CheckMailPage);
        }
        m_clock->Advance(pageSeconds * kSecond);
        m_browser->Finish(kInbox, InboxWithOneMail);
        QCOMPARE(ended.count(), check);
        QCOMPARE(m_browser->checksBegun, check);
        QCOMPARE(m_watch->status().kind, WatchStatus::LastCheck);
        // The next check comes at the next tick that finds none under way.
        const qint64 sinceStart = m_clock->ElapsedMs() % (periodMinutes * kMinute);
        m_clock->Advance(periodMinutes * kMinute - sinceStart);
        QCOMPARE(m_browser->checksBegun, check + 1);
    }
}

void TestWatch::defaultRetryLadder_data()
{
    QTest::addColumn<int>("periodMinutes");
    QTest::addColumn<QList<int>>("retriesMs");  // after each unreachable check in a row
    QTest::newRow("an hour's period: the whole ladder, then its top")
        << 60 << QList<int>{30000, 60000, 120000, 240000, 240000, 240000};
    QTest::newRow("3 minutes: never later than the period") << 3 << QList<int>{30000, 60000, 120000, 180000, 180000};
    QTest::newRow("1 minute") << 1 << QList<int>{30000, 60000, 60000};
}

// The retries after unreachable checks in a row, at the default timings:
// each step of the ladder in turn, never later than the period.
void TestWatch::defaultRetryLadder()
{
    QFETCH(int, periodMinutes);
    QFETCH(QList<int>, retriesMs);
    m_watch->start("jdoe", "secret", periodMinutes * int(kMinute));
    for (qsizetype outage = 0; outage < retriesMs.size(); ++outage) {
        QCOMPARE(m_browser->checksBegun, int(outage) + 1);
        m_browser->Fail(kEntry, {OutageCause::ConnectionRefused});
        QCOMPARE(m_watch->status().kind, WatchStatus::Unreachable);
        QCOMPARE(m_watch->nextTickInMs(), retriesMs[outage]);
        m_clock->Advance(retriesMs[outage]);
    }
    QCOMPARE(m_browser->checksBegun, int(retriesMs.size()) + 1);
}

// The put-off after a mail is opened is the period for ticks, the
// retry ceiling and the return after an outage alike.
void TestWatch::onePeriodAfterMailOpenedAndOutage()
{
    WatchTimings timings;
    timings.retryDelaysMs = {30000, 600000};
    makeWatch(timings);
    const int period = int(4 * kMinute);
    const int putOff = period + 20000;
    m_watch->start("jdoe", "secret", period);
    finishCheck();
    m_watch->putOffChecks(20000);
    QCOMPARE(m_watch->periodMs(), putOff);
    QCOMPARE(m_watch->nextTickInMs(), putOff);
    // A second mail opened puts the next check off again, by as much.
    m_clock->Advance(60000);
    m_watch->putOffChecks(20000);
    QCOMPARE(m_watch->periodMs(), putOff);
    QCOMPARE(m_watch->nextTickInMs(), putOff);
    QCOMPARE(m_watch->intervalMs(), period);

    m_clock->Advance(putOff);
    m_browser->Fail(kEntry, {OutageCause::ConnectionRefused});
    QCOMPARE(m_watch->nextTickInMs(), 30000);
    m_clock->Advance(30000);
    m_browser->Fail(kEntry, {OutageCause::ConnectionRefused});
    QCOMPARE(m_watch->nextTickInMs(), putOff);  // 10 minutes, capped by the period

    m_clock->Advance(putOff);
    m_browser->Finish(kHome, CheckMailPage);
    m_browser->Finish(kInbox, InboxWithOneMail);
    QCOMPARE(m_watch->status().kind, WatchStatus::LastCheck);
    QCOMPARE(m_watch->nextTickInMs(), putOff);
}

void TestWatch::causeIsToldInTheStatus_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("text");
    QTest::newRow("certificate") << int(OutageCause::CertificateNotTrusted) << 0
                                 << "Service unreachable since 07:00 (certificate not trusted), retrying";
    QTest::newRow("name") << int(OutageCause::NameNotFound) << 0
                          << "Service unreachable since 07:00 (name not found), retrying";
    QTest::newRow("refused") << int(OutageCause::ConnectionRefused) << 0
                             << "Service unreachable since 07:00 (connection refused), retrying";
    QTest::newRow("5xx") << int(OutageCause::ServerError) << 502
                         << "Service unreachable since 07:00 (server error 502), retrying";
    QTest::newRow("cut short") << int(OutageCause::CutShort) << 0
                               << "Service unreachable since 07:00 (page cut short), retrying";
}

// Every cause is an outage (no "Login Failed", retried), and the status says which.
void TestWatch::causeIsToldInTheStatus()
{
    QFETCH(int, kind);
    QFETCH(int, httpStatus);
    QSignalSpy refused(m_watch.get(), &Watch::loginRefused);
    m_watch->start("jdoe", "secret", int(4 * kMinute));
    m_browser->Fail(kEntry, {OutageCause::Kind(kind), httpStatus});
    QTEST(WatchStatusText(m_watch->status()), "text");
    QVERIFY(m_watch->isRunning());
    QCOMPARE(refused.count(), 0);
    QCOMPARE(m_watch->nextTickInMs(), 30000);
}

void TestWatch::loginFailedIsTheStatusWhileTold()
{
    QString statusWhileTold;
    bool runningWhileTold = false;
    connect(m_watch.get(), &Watch::loginRefused, this, [&] {
        statusWhileTold = WatchStatusText(m_watch->status());
        runningWhileTold = m_watch->isRunning();
        m_clock->Advance(5 * kMinute);  // the box stays up a while: no check starts
    });
    m_watch->start("jdoe", "wrong", int(1 * kMinute));
    m_browser->Finish(kEntry, LoginForm);
    m_clock->Advance(20 * kSecond);
    m_browser->Finish(kEntry, LoginForm);  // the login form again: refused

    QCOMPARE(statusWhileTold, "Login failed at 07:00");
    QVERIFY(runningWhileTold);
    QCOMPARE(m_browser->checksBegun, 1);
    QVERIFY(!m_watch->isRunning());
    QCOMPARE(m_watch->status().kind, WatchStatus::LoginFailed);
    QCOMPARE(m_watch->nextTickInMs(), 0);
}

// A page whose renderer stops answering in the middle of a check is left
// behind: its renderer is ended, and the check begins again in a new one
// long before the deadline.
void TestWatch::hungRendererIsLeftBehind()
{
    QSignalSpy ended(m_watch.get(), &Watch::checkEnded);
    m_watch->start("jdoe", "secret", int(1 * kMinute));
    m_browser->Finish(kEntry, LoginForm);
    m_browser->rendererAnswers = false;

    m_clock->Advance(10 * kSecond);  // the first question
    QCOMPARE(m_browser->pings, 1);
    m_clock->Advance(5 * kSecond);   // unanswered: asked once more
    QCOMPARE(m_browser->pings, 2);
    QCOMPARE(m_browser->renderersEnded, 0);
    m_clock->Advance(5 * kSecond);
    QCOMPARE(m_browser->renderersEnded, 1);
    // The load the renderer's end cuts short says nothing of the service.
    m_browser->Fail(kInbox, {OutageCause::NoAnswer});
    QCOMPARE(m_watch->status().kind, WatchStatus::Checking);
    QVERIFY(m_watch->isCheckUnderWay());

    m_browser->rendererAnswers = true;
    m_browser->ReportRendererEnded();
    QCOMPARE(m_browser->checksBegun, 2);
    QCOMPARE(m_browser->navigations.size(), 2);
    m_browser->Finish(kHome, CheckMailPage);
    m_browser->Finish(kInbox, InboxWithOneMail);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_watch->status().kind, WatchStatus::LastCheck);
    QVERIFY(m_clock->ElapsedMs() < 30 * kSecond);
}

void TestWatch::rendererHungAtTheDeadlineIsEnded_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("renderer answers: kept") << true;
    QTest::newRow("renderer hung: ended") << false;
}

// At the deadline the page is asked once more; only one that does not
// answer loses its renderer. Either way the next check starts on time.
void TestWatch::rendererHungAtTheDeadlineIsEnded()
{
    QFETCH(bool, answers);
    WatchTimings timings;
    timings.rendererProbeMs = int(10 * kMinute);  // no question before the deadline
    makeWatch(timings);
    m_watch->start("jdoe", "secret", int(4 * kMinute));
    m_browser->rendererAnswers = answers;
    m_clock->Advance(2 * kMinute + 5 * kSecond);
    QCOMPARE(m_watch->status().kind, WatchStatus::Unreachable);
    QCOMPARE(m_browser->renderersEnded, answers ? 0 : 1);
    if (!answers)
        m_browser->ReportRendererEnded();  // between checks: nothing begins
    QCOMPARE(m_browser->checksBegun, 1);
    m_browser->rendererAnswers = true;
    m_clock->Advance(30 * kSecond);
    QCOMPARE(m_browser->checksBegun, 2);
}

void TestWatch::pageBetweenChecks_data()
{
    QTest::addColumn<bool>("pageRests");
    QTest::addColumn<bool>("rendererAnswers");
    QTest::addColumn<int>("renderersEnded");
    QTest::newRow("let go: nothing left to ask") << true << false << 0;
    QTest::newRow("not let go, answering: kept") << false << true << 0;
    QTest::newRow("not let go, busy: ended") << false << false << 1;
}

// Once a check has read the inbox its page is let go; a page that could not
// be is asked between checks as during one, and ended when it is busy, so
// that it does not burn the machine until the next check.
void TestWatch::pageBetweenChecks()
{
    QFETCH(bool, pageRests);
    QFETCH(bool, rendererAnswers);
    QFETCH(int, renderersEnded);
    m_browser->pageRests = pageRests;
    m_watch->start("jdoe", "secret", int(4 * kMinute));
    finishCheck();
    QCOMPARE(m_browser->rests, 1);
    const int pingsAtTheEnd = m_browser->pings;
    m_browser->rendererAnswers = rendererAnswers;
    m_clock->Advance(30 * kSecond);
    QCOMPARE(m_browser->pings > pingsAtTheEnd, !pageRests);
    QCOMPARE(m_browser->renderersEnded, renderersEnded);
    if (renderersEnded)
        m_browser->ReportRendererEnded();  // between checks: nothing begins
    QCOMPARE(m_browser->checksBegun, 1);
    // Stopped, nothing is asked any more.
    m_watch->stop();
    const int pingsAtStop = m_browser->pings;
    m_clock->Advance(1 * kMinute);
    QCOMPARE(m_browser->pings, pingsAtStop);
}

void TestWatch::partsEndWithAQuestionOutstanding_data()
{
    QTest::addColumn<bool>("browserFirst");
    QTest::newRow("browser first, as the program ends them") << true;
    QTest::newRow("watch first") << false;
}

// The parts end while a question to a hung page is still out; the page gives
// its owed answer as it ends. Whichever goes first, the answer reaches
// nothing that is gone (the sanitizer run of these tests sees any that does).
void TestWatch::partsEndWithAQuestionOutstanding()
{
    QFETCH(bool, browserFirst);
    m_watch->start("jdoe", "secret", int(4 * kMinute));
    m_browser->rendererAnswers = false;
    m_clock->Advance(10 * kSecond);
    QCOMPARE(m_browser->owedAnswers.size(), std::size_t(1));
    if (browserFirst) {
        m_browser.reset();
        QVERIFY(m_watch->isCheckUnderWay());  // the late answer changed nothing
        m_watch.reset();
    } else {
        m_watch.reset();
        m_browser.reset();
    }
}

void TestWatch::failingMailPageIsNoOutage_data()
{
    QTest::addColumn<int>("cause");  // -1: the page never comes
    QTest::newRow("server error 500") << int(OutageCause::ServerError);
    QTest::newRow("cut short") << int(OutageCause::CutShort);
    QTest::newRow("no answer in time") << -1;
}

// A mail whose own page fails while the rest of the service answers: it is
// given up for that check and said, tried again in two later checks, and
// the checks go on at their times and tell a mail that came meanwhile.
void TestWatch::failingMailPageIsNoOutage()
{
    QFETCH(int, cause);
    QSignalSpy ended(m_watch.get(), &Watch::checkEnded);
    QList<WatchStatus::Kind> kinds;
    connect(m_watch.get(), &Watch::statusChanged, this, [&](const WatchStatus& status) { kinds << status.kind; });
    const QString broken = kEntry + "msg/1";
    int brokenOpened = 0;
    // The pages of the check under way and of the marking after it, of a
    // logged-in session: the entry page goes to the inbox.
    const auto serve = [&](const QList<int>& unread) {
        while (m_watch->isCheckUnderWay()) {
            if (m_browser->navigations.last() == broken) {
                ++brokenOpened;
                if (cause < 0)
                    m_clock->Advance(20 * kSecond);
                else
                    m_browser->Fail(broken, {OutageCause::Kind(cause), cause == OutageCause::ServerError ? 500 : 0});
            } else {
                m_browser->Finish(kHome, CheckMailPage);
                m_browser->Finish(kInbox, InboxListing(unread));
            }
            m_clock->Advance(0);  // the marking follows a check at once
        }
    };
    m_watch->start("jdoe", "secret", int(1 * kMinute));
    m_browser->Finish(kEntry, LoginForm);
    serve({0, 1, 2});
    QCOMPARE(m_watch->markRead({broken}), Watch::MarkReadAnswer::Asked);
    serve({0, 1, 2});
    QCOMPARE(brokenOpened, 1);
    QCOMPARE(WatchStatusText(m_watch->status()), "Last check at 07:00: 3 new mails; 1 mail could not be marked as read");
    QVERIFY(m_watch->isRunning());

    // A mail delivered meanwhile is told by the next check, at its time; the
    // broken mail is tried again after it, twice at most.
    for (int minute = 1; minute <= 4; ++minute) {
        m_clock->Advance(1 * kMinute - m_clock->ElapsedMs() % kMinute);
        const int endedBefore = int(ended.count());
        serve({0, 1, 2, 3});
        QVERIFY(ended.count() > endedBefore);
        QCOMPARE(m_watch->newMails().mailCount(), 4);
        QCOMPARE(m_watch->status().kind, WatchStatus::LastCheck);
        QCOMPARE(ClockText(m_watch->status().at), QTime(7, minute).toString("HH:mm"));
        QVERIFY(m_clock->ElapsedMs() % kMinute < 40 * kSecond);
    }
    QCOMPARE(brokenOpened, 3);
    QVERIFY(!kinds.contains(WatchStatus::Unreachable));
    QCOMPARE(m_watch->retryStep(), 0);
}

void TestWatch::longListIsMarkedBetweenTheChecks_data()
{
    QTest::addColumn<qint64>("inboxMs");  // a long inbox takes its time to read
    QTest::addColumn<int>("periodMinutes");
    QTest::newRow("inbox read at once, each minute") << qint64(50) << 1;
    QTest::newRow("inbox read in 35 s, every 4 minutes") << qint64(35 * kSecond) << 4;
}

// A list that takes minutes to open (3,000 mails, 20 pages a second) is
// marked in portions: every check comes at its time and tells a mail
// delivered meanwhile, nothing counts as an outage, the status says how far
// the marking has come, and at its end what became of it.
void TestWatch::longListIsMarkedBetweenTheChecks()
{
    QFETCH(qint64, inboxMs);
    QFETCH(int, periodMinutes);
    const qint64 period = periodMinutes * kMinute;
    constexpr int kMails = 3000;
    constexpr qint64 kPageMs = 50;
    QList<int> unread;
    for (int id = 0; id < kMails; ++id)
        unread << id;
    QList<qint64> checksEndedAt;
    connect(m_watch.get(), &Watch::checkEnded, this, [&] { checksEndedAt << m_clock->ElapsedMs(); });
    QStringList statuses;
    QList<WatchStatus::Kind> kinds;
    WatchStatus markingTold;
    connect(m_watch.get(), &Watch::statusChanged, this, [&](const WatchStatus& status) {
        kinds << status.kind;
        if (status.kind == WatchStatus::Marking)
            statuses << WatchStatusText(status);
        if (status.markAsked > 0 && status.kind == WatchStatus::LastCheck)
            markingTold = status;
    });

    // The service: each page the session asks for comes `kPageMs` later;
    // a mail's page marks it read.
    qsizetype answered = 0;
    bool inboxNext = false;
    const auto serveFor = [&](qint64 ms) {
        const qint64 end = m_clock->ElapsedMs() + ms;
        while (m_clock->ElapsedMs() < end) {
            m_clock->Advance(inboxNext ? inboxMs : kPageMs);
            if (m_browser->navigations.size() > answered) {
                answered = m_browser->navigations.size();
                const QString url = m_browser->navigations.last();
                if (url == kEntry) {
                    m_browser->Finish(kHome, CheckMailPage);
                    inboxNext = true;
                } else {
                    unread.removeOne(url.section('/', -1).toInt());
                    m_browser->Finish(url, MailPage);
                }
            } else if (std::exchange(inboxNext, false)) {
                m_browser->Finish(kInbox, InboxListing(unread));
            }
        }
    };
    m_watch->start("jdoe", "secret", int(period));
    m_browser->Finish(kEntry, LoginForm);
    answered = m_browser->navigations.size();
    inboxNext = false;
    m_browser->Finish(kHome, CheckMailPage);
    m_browser->Finish(kInbox, InboxListing(unread));
    QCOMPARE(m_watch->newMails().mailCount(), kMails);
    QCOMPARE(m_watch->markAllRead(), Watch::MarkReadAnswer::Asked);
    serveFor(70 * kSecond);
    unread << kMails;  // a new mail, not among those being marked
    serveFor(12 * kMinute);

    QVERIFY(!kinds.contains(WatchStatus::Unreachable));
    QCOMPARE(unread, QList<int>{kMails});
    // Each tick's check ended within seconds of its time, the one after the
    // delivery telling the new mail.
    for (qint64 tick = period; tick <= 13 * kMinute; tick += period) {
        // The page under way, then the inbox.
        const bool endedSoon = std::any_of(checksEndedAt.begin(), checksEndedAt.end(), [&](qint64 at) {
            return at >= tick && at < tick + 2 * inboxMs + 2 * kSecond;
        });
        QVERIFY2(endedSoon, qPrintable(QString("no check ended soon after %1 s").arg(tick / kSecond)));
    }
    QVERIFY(statuses.size() > 10);
    QVERIFY(statuses.contains("Marking as read: 0 of 3,000"));
    QVERIFY2(std::any_of(statuses.begin(), statuses.end(),
                         [](const QString& text) { return text.contains(QRegularExpression("^Marking as read: 1,\\d{3} of 3,000$")); }),
             qPrintable(statuses.join('\n')));
    QCOMPARE(m_watch->status().kind, WatchStatus::LastCheck);
    QCOMPARE(m_watch->status().newMails, 1);
    // Once done, what became of the marking was said.
    QCOMPARE(markingTold.newMails, 1);
    QCOMPARE(markingTold.markAsked, kMails);
    QCOMPARE(markingTold.stillNew, 0);
    QCOMPARE(markingTold.markFailed, 0);
}

// A portion that ran out of time tells how far the marking has come, and
// Stop between two portions ends the marking: no further mail is opened.
void TestWatch::stopEndsTheMarking()
{
    WatchTimings timings;
    timings.markPortionMs = 1000;
    makeWatch(timings);
    m_watch->start("jdoe", "secret", int(1 * kMinute));
    m_browser->Finish(kEntry, LoginForm);
    m_browser->Finish(kHome, CheckMailPage);
    m_browser->Finish(kInbox, InboxListing({0, 1, 2}));
    m_watch->markAllRead();
    // From the inbox just read, straight to the first mail.
    QCOMPARE(m_browser->navigations.last(), kEntry + "msg/0");
    m_clock->Advance(1000);
    m_browser->Finish(kEntry + "msg/0", MailPage);
    QCOMPARE(m_browser->navigations.last(), kEntry);  // the portion's time is up: the inbox
    m_browser->Finish(kHome, CheckMailPage);
    m_browser->Finish(kInbox, InboxListing({1, 2}));
    QCOMPARE(WatchStatusText(m_watch->status()), "Marking as read: 1 of 3");

    m_watch->stop();
    const qsizetype navigations = m_browser->navigations.size();
    m_clock->Advance(30 * kSecond);
    QCOMPARE(m_browser->navigations.size(), navigations);
    QCOMPARE(m_watch->status().kind, WatchStatus::Stopped);
}

QTEST_GUILESS_MAIN(TestWatch)
#include "tst_watch.moc"
