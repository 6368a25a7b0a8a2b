#include "watch/RetryLadder.h"

#include <QtTest>

namespace {
constexpr int kMinute = 60000;
}

// The retries after unreachable checks in a row, without a watch: every
// step of the default ladder, its top repeated, and the period as the
// ceiling.
class TestRetryLadder : public QObject {
    Q_OBJECT

private slots:
    void defaultLadder_data();
    void defaultLadder();
    void resetStartsAtTheBottom();
    void ladderWithoutStepsRetriesOnThePeriod();
};

void TestRetryLadder::defaultLadder_data()
{
    QTest::addColumn<int>("periodMs");
    QTest::addColumn<QList<int>>("delaysMs");  // after each unreachable check in a row
    QTest::newRow("an hour: every step, then the top again and again")
        << 60 * kMinute << QList<int>{30000, 60000, 120000, 240000, 240000, 240000, 240000};
    QTest::newRow("4 minutes: the top step is the period") << 4 * kMinute << QList<int>{30000, 60000, 120000, 240000, 240000};
    QTest::newRow("3 minutes: no later than the period")
        << 3 * kMinute << QList<int>{30000, 60000, 120000, 180000, 180000};
    QTest::newRow("1 minute") << 1 * kMinute << QList<int>{30000, 60000, 60000, 60000};
    QTest::newRow("20 s, shorter than the first step") << 20000 << QList<int>{20000, 20000, 20000};
}

void TestRetryLadder::defaultLadder()
{
    QFETCH(int, periodMs);
    QFETCH(QList<int>, delaysMs);
    RetryLadder ladder;
    QCOMPARE(ladder.step(), 0);
    for (qsizetype i = 0; i < delaysMs.size(); ++i) {
        QCOMPARE(ladder.nextDelayMs(periodMs), delaysMs[i]);
        QCOMPARE(ladder.step(), int(i) + 1);
    }
}

// The service answered between two outages: the second starts again at 30 s.
void TestRetryLadder::resetStartsAtTheBottom()
{
    RetryLadder ladder;
    for (int i = 0; i < 3; ++i)
        ladder.nextDelayMs(60 * kMinute);
    ladder.reset();
    QCOMPARE(ladder.step(), 0);
    QCOMPARE(ladder.nextDelayMs(60 * kMinute), 30000);
    QCOMPARE(ladder.nextDelayMs(60 * kMinute), 60000);
}

void TestRetryLadder::ladderWithoutStepsRetriesOnThePeriod()
{
    RetryLadder ladder(std::vector<int>{});
    QCOMPARE(ladder.nextDelayMs(5 * kMinute), 5 * kMinute);
    QCOMPARE(ladder.nextDelayMs(5 * kMinute), 5 * kMinute);
    QCOMPARE(ladder.step(), 2);
}

QTEST_GUILESS_MAIN(TestRetryLadder)
#include "tst_retry_ladder.moc"
