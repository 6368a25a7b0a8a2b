/*
 * Checks the texts of a new-mail notification built from a NewMailList: the summary with its
 * count, at most five mail lines followed by an "and N more" line, and how each sender and subject
 * is shortened and wrapped so its direction controls stay inside. Numbered builds lists whose
 * mails differ by number, and Isolated builds the expected wrapping.
 */
#include "presentation/MailText.h"

#include <QtTest>

namespace {

// First strong isolate and pop directional isolate, the marks IsolatedMailText puts around each
// text.
const QChar kFsi(0x2068);
const QChar kPdi(0x2069);

QString Isolated(const QString& text)
{
    return kFsi + text + kPdi;
}

// Mails numbered from 1, so each line's place can be checked against its text; the links play no
// part here.
NewMailList Numbered(int count)
{
    NewMailList mails;
    for (int i = 1; i <= count; ++i)
        mails.appendMail(QStringLiteral("Sender %1").arg(i), QStringLiteral("Subject %1").arg(i), QStringLiteral("http://m/%1").arg(i));
    return mails;
}

} // namespace

// What a desktop notification says of a list, and how a mail's texts are
// kept from turning or pushing aside what is around them.
class TestMailText : public QObject {
    Q_OBJECT

private slots:
    void notificationLines_data();
    void notificationLines();
    void isolation_data();
    void isolation();
    void lineOfAMailWithoutSenderOrSubject_data();
    void lineOfAMailWithoutSenderOrSubject();
};

void TestMailText::notificationLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("lastLine");
    // A line joins the isolated sender and subject with a spaced em dash.
    QTest::newRow("1") << 1 << "1 new mail" << 1 << Isolated("Sender 1") + " \u2014 " + Isolated("Subject 1");
    QTest::newRow("5") << 5 << "5 new mails" << 5 << Isolated("Sender 5") + " \u2014 " + Isolated("Subject 5");
    // Past five mails five are listed and the rest are counted on a last line: six mails give "and
    // 1 more".
    QTest::newRow("6") << 6 << "6 new mails" << 5 << "and 1 more";
    // 40 mails less the 5 listed leave 35.
    QTest::newRow("40") << 40 << "40 new mails" << 5 << "and 35 more";
}

void TestMailText::notificationLines()
{
    QFETCH(int, count);
    QFETCH(int, listed);
    const NewMailList mails = Numbered(count);
    QTEST(NewMailsNotificationSummary(mails), "summary");
    const QStringList lines = NewMailsNotificationLines(mails);
    // Exactly one extra line when the count passes the listed number.
    QCOMPARE(lines.size(), listed + (count > listed ? 1 : 0));
    QCOMPARE(lines.first(), Isolated("Sender 1") + " \u2014 " + Isolated("Subject 1"));
    for (int i = 0; i < listed; ++i)
        QVERIFY(lines[i].startsWith(Isolated(QStringLiteral("Sender %1").arg(i + 1))));
    QTEST(lines.last(), "lastLine");
}

void TestMailText::isolation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Ada" << Isolated("Ada");
    QTest::newRow("right-to-left override stays inside") << "\u202Elive" << Isolated("\u202Elive");
    // A stray isolate end would close the wrapping early, so it is removed and the override after
    // it stays inside.
    QTest::newRow("an isolate end of its own is dropped") << "evil\u2069\u202E" << Isolated("evil\u202E");
    // An isolate left open gets its own end before the closing mark, so the outer wrapping still
    // ends in place.
    QTest::newRow("an isolate left open is closed") << "\u2067abc" << kFsi + QStringLiteral("\u2067abc") + kPdi + kPdi;
    QTest::newRow("a closed isolate stays as it is") << "\u2066a\u2069b" << Isolated("\u2066a\u2069b");
    // 300 characters are cut to 199 and an ellipsis, 200 in all, before the marks are added.
    QTest::newRow("long text shortened before isolation") << QString(300, 'x') << Isolated(QString(199, 'x') + QChar(0x2026));
}

void TestMailText::isolation()
{
    QFETCH(QString, text);
    // Shortening comes first, so the isolate marks are never cut off.
    QTEST(IsolatedMailText(ShortenedMailText(text)), "expected");
}

void TestMailText::lineOfAMailWithoutSenderOrSubject_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("line");
    QTest::newRow("no sender") << "" << "Hello" << Isolated("Hello");
    // A sender of only blanks counts as missing, so the line holds the isolated subject without
    // the dash.
    QTest::newRow("a blank sender") << "  " << "Hello" << Isolated("Hello");
    QTest::newRow("no subject") << "Ada" << "" << Isolated("Ada");
    QTest::newRow("both") << "Ada" << "Hello" << Isolated("Ada") + " \u2014 " + Isolated("Hello");
}

void TestMailText::lineOfAMailWithoutSenderOrSubject()
{
    QFETCH(QString, sender);
    QFETCH(QString, subject);
    NewMailList mails;
    mails.appendMail(sender, subject, QStringLiteral("http://m/1"));
    // value(0) gives an empty string when no line comes back, so the comparison fails instead of
    // reading past the list.
    QTEST(NewMailsNotificationLines(mails).value(0), "line");
}

QTEST_GUILESS_MAIN(TestMailText)
#include "tst_mail_text.moc"
