#include "support/MailList.h"
#include "presentation/PresentedMails.h"

#include <QtTest>

// "Each mail once" across two checks.
class TestPresentedMails : public QObject {
    Q_OBJECT

private slots:
    void secondCheck_data();
    void secondCheck();
    void notShownIsToldAgain();
    void readMailComingBackIsToldAgain();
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
    const NewMailList firstList = Mails(first);
    QCOMPARE(presented.NotPresentedBefore(firstList).strings(), first);
    presented.Presented(firstList, firstList);
    QTEST(presented.NotPresentedBefore(Mails(second)).strings(), "told");
}

// A list that could not be shown (no page written, say) is told at the
// next check, not counted as told.
void TestPresentedMails::notShownIsToldAgain()
{
    PresentedMails presented;
    const NewMailList ada = Mails({"Ada", "Hi", "http://m/1"});
    presented.Presented(ada, {});
    QCOMPARE(presented.NotPresentedBefore(ada), ada);
    presented.Presented(ada, ada);
    QVERIFY(presented.NotPresentedBefore(ada).isEmpty());
}

void TestPresentedMails::readMailComingBackIsToldAgain()
{
    PresentedMails presented;
    const NewMailList ada = Mails({"Ada", "Hi", "http://m/1"});
    const NewMailList ben = Mails({"Ben", "Yo", "http://m/2"});
    presented.Presented(ada, ada);
    presented.Presented(ben, {});  // Ada was read meanwhile
    QCOMPARE(presented.NotPresentedBefore(ada), ada);
}

QTEST_GUILESS_MAIN(TestPresentedMails)
#include "tst_presented_mails.moc"
