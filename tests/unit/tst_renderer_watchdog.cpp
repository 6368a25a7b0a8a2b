#include "support/FakeWatchBrowser.h"
#include "support/ManualClock.h"
#include "watch/RendererWatchdog.h"

#include <QtTest>

namespace {
constexpr int kProbeMs = 10000;
constexpr int kAnswerMs = 5000;
}  // namespace

// The questions to the session's page, without a watch: which pages are
// taken for hung, and which answers count.
class TestRendererWatchdog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersToTheQuestions_data();
    void answersToTheQuestions();
    void missedAnswerAtTheDeadlineNeedsOneMore();
    void noQuestionAfterAnAnswerWhenNotWanted();
    void stoppedAskingLeavesTheQuestionOut();

private:
    // The question now out is answered.
    void answer();

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeWatchBrowser> m_browser;
    std::unique_ptr<RendererWatchdog> m_watchdog;
    bool m_keepAsking = true;
};

void TestRendererWatchdog::init()
{
    m_keepAsking = true;
    m_clock = std::make_unique<ManualClock>();
    m_browser = std::make_unique<FakeWatchBrowser>();
    m_browser->rendererAnswers = false;  // the test answers, or not
    m_browser->checkRunning = true;
    m_watchdog = std::make_unique<RendererWatchdog>(*m_browser, *m_clock, kProbeMs, kAnswerMs,
                                                    [this] { return m_keepAsking; });
}

void TestRendererWatchdog::cleanup()
{
    m_watchdog.reset();
    m_browser.reset();
    m_clock.reset();
}

void TestRendererWatchdog::answer()
{
    QVERIFY(!m_browser->owedAnswers.empty());
    const auto answered = m_browser->owedAnswers.back();
    m_browser->owedAnswers.pop_back();
    answered();
}

void TestRendererWatchdog::answersToTheQuestions_data()
{
    // What the page does with each question in turn: 'a' answers it in
    // time, '-' leaves it unanswered, 'L' answers it only once the next
    // question is out.
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("ended");
    QTest::newRow("answers every question") << "aaa" << 4 << false;
    QTest::newRow("one lost question is forgiven") << "-a" << 3 << false;
    QTest::newRow("lost ones apart are forgiven each") << "-a-a" << 5 << false;
    QTest::newRow("two in a row: hung") << "--" << 2 << true;
    QTest::newRow("answered, then two in a row: hung") << "a--" << 3 << true;
    QTest::newRow("a late answer is no answer") << "L-" << 2 << true;
}

void TestRendererWatchdog::answersToTheQuestions()
{
    QFETCH(QString, page);
    QFETCH(int, questions);
    QFETCH(bool, ended);
    m_watchdog->restart();
    m_clock->Advance(kProbeMs);
    QCOMPARE(m_browser->pings, 1);
    for (const QChar step : page) {
        if (step == QLatin1Char('a')) {
            answer();
            // The next question a probe's time after the answer, not sooner.
            m_clock->Advance(kProbeMs - 1);
            const int pings = m_browser->pings;
            m_clock->Advance(1);
            QCOMPARE(m_browser->pings, pings + 1);
            continue;
        }
        const auto owed = m_browser->owedAnswers.back();
        m_clock->Advance(kAnswerMs);
        if (step == QLatin1Char('L'))
            owed();
    }
    QCOMPARE(m_browser->pings, questions);
    QCOMPARE(m_browser->renderersEnded, ended ? 1 : 0);
    // The loads its end cuts short belong to no check.
    QCOMPARE(m_browser->checkRunning, !ended);
    QCOMPARE(m_watchdog->takeEndedHung(), ended);
    QVERIFY(!m_watchdog->takeEndedHung());
}

// A page that outlived its check's deadline has missed one answer already:
// one more unanswered question ends its renderer.
void TestRendererWatchdog::missedAnswerAtTheDeadlineNeedsOneMore()
{
    m_watchdog->askAfterMissedAnswer();
    QCOMPARE(m_browser->pings, 1);
    m_clock->Advance(kAnswerMs);
    QCOMPARE(m_browser->renderersEnded, 1);
    QVERIFY(m_watchdog->takeEndedHung());

    // Afresh, the count starts at none.
    m_watchdog->restart();
    m_clock->Advance(kProbeMs + kAnswerMs);
    QCOMPARE(m_browser->pings, 3);
    QCOMPARE(m_browser->renderersEnded, 1);
}

void TestRendererWatchdog::noQuestionAfterAnAnswerWhenNotWanted()
{
    m_watchdog->restart();
    m_clock->Advance(kProbeMs);
    m_keepAsking = false;
    answer();
    m_clock->Advance(10 * kProbeMs);
    QCOMPARE(m_browser->pings, 1);
    QCOMPARE(m_browser->renderersEnded, 0);
}

// Stopped between checks: no new question, but the one out still counts.
void TestRendererWatchdog::stoppedAskingLeavesTheQuestionOut()
{
    m_watchdog->restart();
    m_clock->Advance(kProbeMs + kAnswerMs);  // one lost, the second out
    QCOMPARE(m_browser->pings, 2);
    m_watchdog->stopAsking();
    m_clock->Advance(kAnswerMs);
    QCOMPARE(m_browser->renderersEnded, 1);
    m_clock->Advance(10 * kProbeMs);
    QCOMPARE(m_browser->pings, 2);
}

QTEST_GUILESS_MAIN(TestRendererWatchdog)
#include "tst_renderer_watchdog.moc"
