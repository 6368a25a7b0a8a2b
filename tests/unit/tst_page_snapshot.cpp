/*
 * Tests reading a page snapshot from JSON into a MemoryDocument, replaying recorded writes as a
 * script, and reading that script's answer. ParsePageSnapshot gives a token and a document whose
 * elements, links and table rows answer the same queries as a live page. The document records each
 * value put or link clicked, with the id or link index it was reached by. ReplayScript turns those
 * writes into a script whose arguments travel as one JSON literal, and ParseReplayResults maps the
 * answer to one flag per write.
 */
#include "session/PageSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

class TestPageSnapshot : public QObject {
    Q_OBJECT

private slots:
    void parsesKindsRowsAndLinks();
    void rejectsWhatIsNotASnapshot_data();
    void rejectsWhatIsNotASnapshot();
    void replayCarriesValuesAsData();
    void replayResults_data();
    void replayResults();
};

void TestPageSnapshot::parsesKindsRowsAndLinks()
{
    // Elements are keyed by id and list their kinds; links is only a count; a table's rows may
    // have a null class and null cells.
    const QString json = R"({"token":"t1","links":6,"elements":{
        "login":{"kinds":["element","input"]},"login_form":{"kinds":["element","form"]},
        "checkmailbutton":{"kinds":["element"]},
        "datatable":{"kinds":["element","table"],"rows":[{"className":null,"cells":null},
                     {"className":"msgnew","cells":[["","<input>"],["Ada","Ada"]]}]}}})";
    std::optional<PageSnapshot> snapshot = ParsePageSnapshot(json);
    QVERIFY(snapshot);
    QCOMPARE(snapshot->token, QStringLiteral("t1"));
    MemoryDocument& document = *snapshot->document;

    // offers answers from the listed kinds: login is an input but not a form.
    QVERIFY(document.getElementById("login")->offers(HtmlElement::InputElement));
    QVERIFY(!document.getElementById("login")->offers(HtmlElement::FormElement));
    QVERIFY(document.getElementById("login_form")->offers(HtmlElement::FormElement));
    // An element with no further kind offers no input.
    QVERIFY(!document.getElementById("checkmailbutton")->offers(HtmlElement::InputElement));
    // An id that is absent from the snapshot gives null.
    QVERIFY(!document.getElementById("passwd"));
    // A count of 6 gives links at indexes 0 to 5; index 6 is null.
    QCOMPARE(document.get_links()->get_length(), 6);
    QVERIFY(document.get_links()->item(5));
    QVERIFY(!document.get_links()->item(6));

    HtmlElementCollection* rows = document.getElementById("datatable")->get_rows();
    QCOMPARE(rows->get_length(), 2);
    // A null className comes back as a null string, and null cells give no collection.
    QVERIFY(rows->item(0)->get_className()->isNull());
    QVERIFY(!rows->item(0)->get_cells());
    QCOMPARE(*rows->item(1)->get_className(), QStringLiteral("msgnew"));
    QCOMPARE(*rows->item(1)->get_cells()->item(1)->get_innerText(), QStringLiteral("Ada"));

    // Writes are recorded with the address the page knows them by.
    document.getElementById("login")->put_value("jdoe");
    document.get_links()->item(5)->click();
    // Only the two writes are recorded, not the lookups made before them.
    QCOMPARE(document.writes().size(), 2u);
    QCOMPARE(document.writes()[0].target.id, QStringLiteral("login"));
    // The link is addressed by its index, since it was reached through the links collection rather
    // than by id.
    QCOMPARE(document.writes()[1].target.linkIndex, 5);
}

void TestPageSnapshot::rejectsWhatIsNotASnapshot_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("empty") << "";
    QTest::newRow("not json") << "<html>";
    QTest::newRow("array") << "[1,2]";
    // Valid JSON without a token is still rejected.
    QTest::newRow("no token") << R"({"elements":{},"links":0})";
}

void TestPageSnapshot::rejectsWhatIsNotASnapshot()
{
    QFETCH(QString, json);
    QVERIFY(!ParsePageSnapshot(json));
}

void TestPageSnapshot::replayCarriesValuesAsData()
{
    // A quote, a backslash, a newline, a closing script tag and U+2028: characters that could end
    // a string or a script if pasted in as text.
    const QString hostile = QStringLiteral("\"); alert('x'); //\\\n</script>\u2028");
    const std::vector<DocumentWrite> writes = {{DocumentWrite::PutValue, {"passwd", -1}, hostile},
                                               {DocumentWrite::Click, {QString(), 5}, {}}};
    const QString script = ReplayScript(QStringLiteral("tok\"en"), writes);

    // The arguments are one JSON literal at the end of the script; reading
    // it back gives the values unchanged.
    const qsizetype open = script.lastIndexOf(QStringLiteral("({\""));
    QVERIFY(open > 0);
    QVERIFY(script.endsWith(QLatin1Char(')')));
    // mid drops the opening parenthesis and the final closing one around the object.
    const QJsonDocument args = QJsonDocument::fromJson(script.mid(open + 1, script.size() - open - 2).toUtf8());
    QVERIFY(args.isObject());
    // The quote in the token survives the round trip.
    QCOMPARE(args["token"].toString(), QStringLiteral("tok\"en"));
    const QJsonArray list = args["writes"].toArray();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0]["value"].toString(), hostile);
    QCOMPARE(list[0]["id"].toString(), QStringLiteral("passwd"));
    // A click write carries its link index and the op click.
    QCOMPARE(list[1]["link"].toInt(), 5);
    QCOMPARE(list[1]["op"].toString(), QStringLiteral("click"));
}

void TestPageSnapshot::replayResults_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QList<bool>>("expected");
    QTest::newRow("all done") << QVariant(QVariantList{true, true}) << QList<bool>{true, true};
    QTest::newRow("one refused") << QVariant(QVariantList{true, false}) << QList<bool>{true, false};
    // An answer shorter than the list of writes counts the missing ones as not done.
    QTest::newRow("short answer") << QVariant(QVariantList{true}) << QList<bool>{true, false};
    // An absent answer marks every write as not done.
    QTest::newRow("no answer") << QVariant() << QList<bool>{false, false};
    // Only real booleans count; neither a number nor the string true does.
    QTest::newRow("not booleans") << QVariant(QVariantList{1, "true"}) << QList<bool>{false, false};
}

void TestPageSnapshot::replayResults()
{
    QFETCH(QVariant, answer);
    QFETCH(QList<bool>, expected);
    // The expected count, 2, fixes the result's length whatever the answer holds.
    const std::vector<bool> done = ParseReplayResults(answer, 2);
    QCOMPARE(QList<bool>(done.begin(), done.end()), expected);
}

QTEST_GUILESS_MAIN(TestPageSnapshot)
#include "tst_page_snapshot.moc"
