#include "watch/WatchStatus.h"

#include <QtTest>

Q_DECLARE_METATYPE(OutageCause)

class TestWatchStatus : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void markedRead_data();
    void markedRead();
};

void TestWatchStatus::text_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mails");
    QTest::addColumn<OutageCause>("cause");
    QTest::addColumn<QString>("expected");
    const OutageCause none;
    QTest::newRow("stopped") << int(WatchStatus::Stopped) << 0 << none << "Stopped";
    QTest::newRow("checking") << int(WatchStatus::Checking) << 0 << none << QStringLiteral("Checking\u2026");
    QTest::newRow("no mail") << int(WatchStatus::LastCheck) << 0 << none << "Last check at 09:05: no new mail";
    QTest::newRow("one mail") << int(WatchStatus::LastCheck) << 1 << none << "Last check at 09:05: 1 new mail";
    QTest::newRow("mails") << int(WatchStatus::LastCheck) << 12 << none << "Last check at 09:05: 12 new mails";
    QTest::newRow("login failed") << int(WatchStatus::LoginFailed) << 0 << none << "Login failed at 09:05";
    const int unreachable = WatchStatus::Unreachable;
    QTest::newRow("unreachable, no answer")
        << unreachable << 0 << none << "Service unreachable since 09:05 (no answer), retrying";
    QTest::newRow("certificate") << unreachable << 0 << OutageCause{OutageCause::CertificateNotTrusted}
                                 << "Service unreachable since 09:05 (certificate not trusted), retrying";
    QTest::newRow("name") << unreachable << 0 << OutageCause{OutageCause::NameNotFound}
                          << "Service unreachable since 09:05 (name not found), retrying";
    QTest::newRow("refused") << unreachable << 0 << OutageCause{OutageCause::ConnectionRefused}
                             << "Service unreachable since 09:05 (connection refused), retrying";
    QTest::newRow("server error") << unreachable << 0 << OutageCause{OutageCause::ServerError, 503}
                                  << "Service unreachable since 09:05 (server error 503), retrying";
    QTest::newRow("timed out") << unreachable << 0 << OutageCause{OutageCause::TimedOut}
                               << "Service unreachable since 09:05 (no answer in time), retrying";
    QTest::newRow("cut short") << unreachable << 0 << OutageCause{OutageCause::CutShort}
                               << "Service unreachable since 09:05 (page cut short), retrying";
    QTest::newRow("hung page") << unreachable << 0 << OutageCause{OutageCause::RendererHung}
                               << "Service unreachable since 09:05 (page stopped answering), retrying";
}

void TestWatchStatus::text()
{
    QFETCH(int, kind);
    QFETCH(int, mails);
    QFETCH(OutageCause, cause);
    QTEST(WatchStatusText({WatchStatus::Kind(kind), QTime(9, 5, 41), mails, cause}), "expected");
}

// After mails were opened to be marked read, the inbox read again says
// what became of them.
void TestWatchStatus::markedRead_data()
{
    QTest::addColumn<int>("mails");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("stillNew");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both marked") << 0 << 2 << 0 << "Last check at 09:05: no new mail; 2 mails marked as read";
    QTest::newRow("one marked") << 1 << 1 << 0 << "Last check at 09:05: 1 new mail; 1 mail marked as read";
    QTest::newRow("the service still shows one")
        << 1 << 2 << 1 << "Last check at 09:05: 1 new mail; 1 mail marked as read, the service still shows 1 of them as new";
    QTest::newRow("none marked")
        << 2 << 2 << 2 << "Last check at 09:05: 2 new mails; 0 mails marked as read, the service still shows 2 of them as new";
}

void TestWatchStatus::markedRead()
{
    QFETCH(int, mails);
    QFETCH(int, asked);
    QFETCH(int, stillNew);
    WatchStatus status{WatchStatus::LastCheck, QTime(9, 5), mails, {}};
    status.markAsked = asked;
    status.stillNew = stillNew;
    QTEST(WatchStatusText(status), "expected");
}

QTEST_GUILESS_MAIN(TestWatchStatus)
#include "tst_watch_status.moc"
