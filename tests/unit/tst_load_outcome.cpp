/*
 * Checks how a failed QWebEngine load is judged: OutageCauseOf turns the engine's error domain and
 * code into an OutageCause, and PageArrived tells whether the load still brought the service's own
 * answer. Different domains can lead to one cause, as a name lookup failure does under both the
 * DNS and the connection domain.
 */
#include "browser/LoadOutcome.h"

#include <QtTest>

// Lets OutageCause be a data column; QTEST compares it with its equality operator.
Q_DECLARE_METATYPE(OutageCause)

// What a failed load says about the service, from the engine's error.
class TestLoadOutcome : public QObject {
    Q_OBJECT

private slots:
    void cause_data();
    void cause();
    void arrived_data();
    void arrived();
};

void TestLoadOutcome::cause_data()
{
    QTest::addColumn<int>("domain");
    QTest::addColumn<int>("code");
    QTest::addColumn<OutageCause>("expected");
    using Info = QWebEngineLoadingInfo;
    // Both certificate codes give one cause, which does not tell which check failed.
    QTest::newRow("certificate authority invalid") << int(Info::CertificateErrorDomain) << -202
                                                   << OutageCause{OutageCause::CertificateNotTrusted};
    QTest::newRow("certificate expired") << int(Info::CertificateErrorDomain) << -201
                                         << OutageCause{OutageCause::CertificateNotTrusted};
    QTest::newRow("dns") << int(Info::DnsErrorDomain) << -800 << OutageCause{OutageCause::NameNotFound};
    // A name not resolved in the connection domain gives the same cause as a DNS error.
    QTest::newRow("name not resolved") << int(Info::ConnectionErrorDomain) << -105
                                       << OutageCause{OutageCause::NameNotFound};
    QTest::newRow("refused") << int(Info::ConnectionErrorDomain) << -102 << OutageCause{OutageCause::ConnectionRefused};
    QTest::newRow("timed out") << int(Info::ConnectionErrorDomain) << -118 << OutageCause{OutageCause::TimedOut};
    QTest::newRow("reset") << int(Info::ConnectionErrorDomain) << -101 << OutageCause{OutageCause::CutShort};
    // A connection reset and an internal chunk error both count as the answer cut short.
    QTest::newRow("chunks cut") << int(Info::InternalErrorDomain) << -355 << OutageCause{OutageCause::CutShort};
    // An HTTP status is a server error that carries the status number in the cause.
    QTest::newRow("503") << int(Info::HttpStatusCodeDomain) << 503 << OutageCause{OutageCause::ServerError, 503};
    // A code the mapping does not know, here in the no-error domain, gives NoAnswer.
    QTest::newRow("unknown") << int(Info::NoErrorDomain) << -3 << OutageCause{OutageCause::NoAnswer};
}

void TestLoadOutcome::cause()
{
    QFETCH(int, domain);
    QFETCH(int, code);
    // The domain travels through the data table as an int and is cast back to the enum.
    QTEST(OutageCauseOf(QWebEngineLoadingInfo::ErrorDomain(domain), code), "expected");
}

void TestLoadOutcome::arrived_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("domain");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("arrived");
    using Info = QWebEngineLoadingInfo;
    QTest::newRow("succeeded") << int(Info::LoadSucceededStatus) << int(Info::NoErrorDomain) << 0 << true;
    // A 404 still counts as arrived although the load failed, since it is the service's answer; a
    // 500 does not.
    QTest::newRow("404 is the service's answer") << int(Info::LoadFailedStatus) << int(Info::HttpStatusCodeDomain) << 404
                                                 << true;
    QTest::newRow("500") << int(Info::LoadFailedStatus) << int(Info::HttpStatusCodeDomain) << 500 << false;
    QTest::newRow("refused") << int(Info::LoadFailedStatus) << int(Info::ConnectionErrorDomain) << -102 << false;
    QTest::newRow("certificate") << int(Info::LoadFailedStatus) << int(Info::CertificateErrorDomain) << -202 << false;
}

void TestLoadOutcome::arrived()
{
    QFETCH(int, status);
    QFETCH(int, domain);
    QFETCH(int, code);
    QTEST(PageArrived(QWebEngineLoadingInfo::LoadStatus(status), QWebEngineLoadingInfo::ErrorDomain(domain), code),
          "arrived");
}

QTEST_GUILESS_MAIN(TestLoadOutcome)
#include "tst_load_outcome.moc"
