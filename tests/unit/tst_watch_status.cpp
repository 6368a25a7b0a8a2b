#include "app/WatchStatus.h"

#include <QtTest>

class TestWatchStatus : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestWatchStatus::text_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mails");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stopped") << int(WatchStatus::Stopped) << 0 << "Stopped";
    QTest::newRow("checking") << int(WatchStatus::Checking) << 0 << QStringLiteral("Checking\u2026");
    QTest::newRow("no mail") << int(WatchStatus::LastCheck) << 0 << "Last check at 09:05: no new mail";
    QTest::newRow("one mail") << int(WatchStatus::LastCheck) << 1 << "Last check at 09:05: 1 new mail";
    QTest::newRow("mails") << int(WatchStatus::LastCheck) << 12 << "Last check at 09:05: 12 new mails";
    QTest::newRow("unreachable") << int(WatchStatus::Unreachable) << 0 << "Service unreachable since 09:05, retrying";
    QTest::newRow("login failed") << int(WatchStatus::LoginFailed) << 0 << "Login failed at 09:05";
}

void TestWatchStatus::text()
{
    QFETCH(int, kind);
    QFETCH(int, mails);
    QTEST(WatchStatusText({WatchStatus::Kind(kind), QTime(9, 5, 41), mails}), "expected");
}

QTEST_GUILESS_MAIN(TestWatchStatus)
#include "tst_watch_status.moc"
