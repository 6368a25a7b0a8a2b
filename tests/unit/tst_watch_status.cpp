/*
 * Checks the status-line texts with QtTest data tables. Each *_data slot adds named rows of inputs
 * and an expected column, and the matching slot fetches one row and compares the function's result
 * with QTEST. WatchStatusText, its displayed variant, WatchStatusIsNews and the pause-end texts
 * are all fed fixed clock times, so the expected strings hold whenever the test runs.
 */
#include "watch/PresentationPause.h"
#include "watch/WatchStatus.h"

#include <QtTest>

// QVariant-backed table columns and QFETCH need these custom value types declared as metatypes;
// without the declarations the OutageCause and WatchStatus columns would not compile.
Q_DECLARE_METATYPE(OutageCause)
Q_DECLARE_METATYPE(WatchStatus)

class TestWatchStatus : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void markedRead_data();
    void markedRead();
    void pauseEnd_data();
    void pauseEnd();
    void displayedTimeIsolated();
    void news_data();
    void news();
};

void TestWatchStatus::text_data()
{
    // The kind travels as a plain int and is cast back to WatchStatus::Kind in text(), so the enum
    // needs no metatype of its own.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mails");
    QTest::addColumn<OutageCause>("cause");
    QTest::addColumn<QString>("expected");
    // A default-constructed cause; the "unreachable, no answer" row pins that an Unreachable
    // status with it reads "(no answer)".
    const OutageCause none;
    QTest::newRow("stopped") << int(WatchStatus::Stopped) << 0 << none << "Stopped";
    QTest::newRow("checking") << int(WatchStatus::Checking) << 0 << none << QStringLiteral("Checking\u2026");
    // Zero, one and twelve mails pin the three wordings: "no new mail", the singular and the
    // plural.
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
    // The second value, 503, is the code the text repeats after "server error"; it is the only
    // cause in the table that carries a number.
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
    // The clock reads 09:05:41, yet every expected text says 09:05, so seconds are dropped, not
    // rounded up to 09:06.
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
    // The marked count is asked minus stillNew: 2 asked with 0 still new gives "2 mails marked", 2
    // asked with 1 still new gives "1 mail", and 2 with 2 gives "0 mails". The clause about the
    // service appears only when stillNew is above zero.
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
    // The empty braces give a default cause; markAsked and stillNew are set after construction,
    // outside the four-value initializer.
    WatchStatus status{WatchStatus::LastCheck, QTime(9, 5), mails, {}};
    status.markAsked = asked;
    status.stillNew = stillNew;
    QTEST(WatchStatusText(status), "expected");
}

// In the window the time stands between isolates, so that a right-to-left
// setting cannot carry its digits and marks into the words around it.
void TestWatchStatus::displayedTimeIsolated()
{
    const WatchStatus status{WatchStatus::LastCheck, QTime(20, 4), 2, {}};
    // U+2068 opens a first-strong isolate and U+2069 closes it; only the time is wrapped, and the
    // words and the count stay outside.
    QCOMPARE(DisplayedWatchStatusText(status), QStringLiteral("Last check at \u206820:04\u2069: 2 new mails"));
    const WatchStatus failed{WatchStatus::LoginFailed, QTime(20, 4), 0, {}};
    QCOMPARE(DisplayedWatchStatusText(failed), QStringLiteral("Login failed at \u206820:04\u2069"));
}

// What the status line announces to a screen reader: a change of result,
// not the next check that found the same.
void TestWatchStatus::news_data()
{
    QTest::addColumn<WatchStatus>("before");
    QTest::addColumn<WatchStatus>("now");
    QTest::addColumn<bool>("news");
    // none and two differ in time and count; twoLater differs from two only in time, and marked
    // differs from twoLater only in markAsked.
    const WatchStatus none{WatchStatus::LastCheck, QTime(9, 5), 0, {}};
    const WatchStatus two{WatchStatus::LastCheck, QTime(9, 9), 2, {}};
    WatchStatus twoLater = two;
    twoLater.at = QTime(9, 13);
    WatchStatus marked = twoLater;
    marked.markAsked = 1;
    const WatchStatus stopped;
    // A checking status has no time, so the time is left null.
    const WatchStatus checking{WatchStatus::Checking, {}, 0, {}};
    const WatchStatus unreachable{WatchStatus::Unreachable, QTime(9, 5), 0, {OutageCause::NoAnswer}};
    WatchStatus otherCause = unreachable;
    otherCause.cause = {OutageCause::ConnectionRefused};
    QTest::newRow("same count, later") << two << twoLater << false;
    QTest::newRow("new mail") << none << two << true;
    QTest::newRow("all read") << two << none << true;
    QTest::newRow("marked read") << twoLater << marked << true;
    QTest::newRow("started") << stopped << checking << true;
    QTest::newRow("stopped") << two << stopped << true;
    QTest::newRow("unreachable") << none << unreachable << true;
    // Same kind and time, only the cause differs, and that alone is news.
    QTest::newRow("still unreachable, other cause") << unreachable << otherCause << true;
    QTest::newRow("no change") << stopped << stopped << false;
}

void TestWatchStatus::news()
{
    QFETCH(WatchStatus, before);
    QFETCH(WatchStatus, now);
    QTEST(WatchStatusIsNews(before, now), "news");
}

void TestWatchStatus::pauseEnd_data()
{
    QTest::addColumn<QDateTime>("until");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clause");
    const QDate today(2026, 12, 16);  // a Wednesday
    // On the same day only the time is shown. Up to six days ahead the weekday is added, and seven
    // days ahead the day and month are added too, because the weekday alone would name today's
    // weekday again.
    QTest::newRow("later today") << QDateTime(today, QTime(20, 9)) << "Notifications paused until 20:09"
                                 << "notifications paused until 20:09";
    QTest::newRow("tomorrow morning") << QDateTime(today.addDays(1), QTime(7, 30))
                                      << "Notifications paused until Thu 07:30"
                                      << "notifications paused until Thu 07:30";
    QTest::newRow("in six days") << QDateTime(today.addDays(6), QTime(9, 0)) << "Notifications paused until Tue 09:00"
                                 << "notifications paused until Tue 09:00";
    QTest::newRow("in a week") << QDateTime(today.addDays(7), QTime(20, 9))
                               << "Notifications paused until Wed 23 Dec 20:09"
                               << "notifications paused until Wed 23 Dec 20:09";
}

// A pause that ends on another day says the day: "until 20:09" of a
// one-week pause read as today.
void TestWatchStatus::pauseEnd()
{
    QFETCH(QDateTime, until);
    // Now is fixed at 20:08, one minute before the "later today" end.
    const QDateTime now(QDate(2026, 12, 16), QTime(20, 8));
    QTEST(PausedUntilText(until, now), "text");
    // The clause is the sentence text with a lower-case first letter, so it can stand inside a
    // longer sentence.
    QTEST(PausedUntilClause(until, now), "clause");
}

// Nothing here shows a widget, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestWatchStatus)
#include "tst_watch_status.moc"
