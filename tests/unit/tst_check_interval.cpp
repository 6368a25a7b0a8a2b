/*
 * Checks how the interval box's text becomes whole minutes: an empty box gives no value, and any
 * other text is clamped into a range from 1 up to a ceiling.
 */
#include "settings/CheckInterval.h"

#include <QtTest>

class TestCheckInterval : public QObject {
    Q_OBJECT

private slots:
    void minutes_data();
    void minutes();
};

void TestCheckInterval::minutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");  // -1: empty box, the default applies

    QTest::newRow("empty") << "" << -1;
    QTest::newRow("ten") << "10" << 10;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("lower bound") << "1" << 1;
    QTest::newRow("zero to lower bound") << "0" << 1;
    QTest::newRow("no digits to lower bound") << "abc" << 1;
    QTest::newRow("digits then text") << "12abc" << 12;
    QTest::newRow("blanks and sign") << "  +15" << 15;
    QTest::newRow("negative") << "-5" << 1;
    QTest::newRow("largest that fits") << "35791" << 35791;
    QTest::newRow("one above") << "35792" << 35791;
    QTest::newRow("beyond int") << "99999999999999999999" << 35791;
}

void TestCheckInterval::minutes()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // value_or(-1) turns "no value" into -1, so the empty row can be compared like the others.
    QCOMPARE(IntervalMinutesFromText(text).value_or(-1), expected);
    // At 60000 ms a minute, the ceiling keeps the interval within 32-bit milliseconds: 35791 gives
    // 2147460000, which fits, while 35792 would give 2147520000, past 2147483647.
    if (expected > 0)
        QVERIFY(qint64(expected) * kMillisecondsPerMinute <= std::numeric_limits<qint32>::max());
}

QTEST_GUILESS_MAIN(TestCheckInterval)
#include "tst_check_interval.moc"
