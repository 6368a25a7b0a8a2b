#include "support/MailList.h"
#include "windows/PresentedMails.h"

#include <QtTest>

// "Each mail once" across two checks.
class TestPresentedMails : public QObject {
    Q_OBJECT

private slots:
    void secondCheck_data();
    void secondCheck();
};

void TestPresentedMails::secondCheck_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("same mail again") << QStringList{"Ada", "Hi", "http://m/1"} << QStringList{"Ada", "Hi", "http://m/1"}
                                     << QStringList{};
    QTest::newRow("a new one beside it") << QStringList{"Ada", "Hi", "http://m/1"}
                                         << QStringList{"Ben", "Yo", "http://m/2", "Ada", "Hi", "http://m/1"}
                                         << QStringList{"Ben", "Yo", "http://m/2"};
    // Mails whose links were dropped are told apart by sender and subject.
    QTest::newRow("without links, a new one beside it") << QStringList{"Ada", "Hi", ""}
                                                        << QStringList{"Ben", "Yo", "", "Ada", "Hi", ""}
                                                        << QStringList{"Ben", "Yo", ""};
    QTest::newRow("without links, the same again") << QStringList{"Ada", "Hi", ""} << QStringList{"Ada", "Hi", ""}
                                                   << QStringList{};
}

void TestPresentedMails::secondCheck()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    PresentedMails presented;
    QCOMPARE(presented.NotPresentedBefore(Mails(first)).strings(), first);
    QTEST(presented.NotPresentedBefore(Mails(second)).strings(), "told");
}

QTEST_GUILESS_MAIN(TestPresentedMails)
#include "tst_presented_mails.moc"
