#include "session/InboxScan.h"
#include "session/MemoryDocument.h"

#include <QtTest>

namespace {

const QString kLocation = QStringLiteral("http://mail.larkspur.example/inbox?page=1");

// One row of a test inbox: its class (a null string for none) and its
// cells as (text, markup) pairs. A cell whose text is "<unreadable>" fails
// every read; one whose markup is "<unreadable>" fails only that read.
struct RowSpec {
    QString className;
    QList<QPair<QString, QString>> cells;
};

RowSpec Mail(const QString& sender, const QString& subject, int id, const QString& className = "msgnew")
{
    return {className,
            {{"", "<input type=\"checkbox\">"},
             {sender, sender},
             {subject, QStringLiteral("<a href=\"/msg/%1\">%2</a>").arg(id).arg(subject)},
             {"2026-12-16", "2026-12-16"}}};
}

void Fill(MemoryDocument& document, const QList<RowSpec>& rows)
{
    MemoryElement* table = document.addWithId("datatable", {HtmlElement::Element, HtmlElement::Table});
    for (const RowSpec& wanted : rows) {
        MemoryElement* row = document.addRow(table, wanted.className);
        for (const auto& [text, html] : wanted.cells) {
            MemoryElement* cell = row->addCell(text, html);
            cell->innerTextFails = text == "<unreadable>";
            cell->innerHtmlFails = html == "<unreadable>";
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(RowSpec)

class TestInboxScan : public QObject {
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void rowFailuresSkipTheRow();
    void tableFailures_data();
    void tableFailures();
    void mailLink_data();
    void mailLink();
};

void TestInboxScan::scan_data()
{
    QTest::addColumn<QList<RowSpec>>("rows");
    QTest::addColumn<QStringList>("expected");
    const QString base = "http://mail.larkspur.example";

    QTest::newRow("no rows") << QList<RowSpec>{} << QStringList{};
    QTest::newRow("header and read rows only")
        << QList<RowSpec>{{QString(), {{"", ""}, {"From", "From"}, {"Subject", "Subject"}}}, Mail("Ada", "Hi", 1, "")}
        << QStringList{};
    QTest::newRow("two new, one read, in table order")
        << QList<RowSpec>{Mail("Ada", "Hi", 1), Mail("Ben", "Lunch", 2, QString()), Mail("Cy", "Re: Hi", 3)}
        << QStringList{"Ada", "Hi", base + "/msg/1", "Cy", "Re: Hi", base + "/msg/3"};
    QTest::newRow("class with another name is not new")
        << QList<RowSpec>{Mail("Ada", "Hi", 1, "msgnew unread")} << QStringList{};
    QTest::newRow("class in other case is not new") << QList<RowSpec>{Mail("Ada", "Hi", 1, "MsgNew")} << QStringList{};
    QTest::newRow("single cell row dropped") << QList<RowSpec>{{"msgnew", {{"", ""}}}} << QStringList{};
    QTest::newRow("one counted cell dropped") << QList<RowSpec>{{"msgnew", {{"", ""}, {"Ada", "Ada"}}}} << QStringList{};
    QTest::newRow("one-space cell does not count")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {" ", " "}, {"Ada", "Ada"}, {"Hi", "<a href=\"/msg/7\">Hi</a>"}}}}
        << QStringList{"Ada", "Hi", base + "/msg/7"};
    // As the engine reports <td>&nbsp;</td>: the blank spacer cell too.
    QTest::newRow("no-break-space cell does not count")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {"\u00a0", "&nbsp;"}, {"Ada", "Ada"}, {"Hi", "<a href=\"/msg/7\">Hi</a>"}}}}
        << QStringList{"Ada", "Hi", base + "/msg/7"};
    QTest::newRow("two-space cell counts")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {"  ", "  "}, {"Ada", "<a href=\"/msg/7\">Ada</a>"}}}}
        << QStringList{"  ", "Ada", base + "/msg/7"};
    QTest::newRow("empty sender counts") << QList<RowSpec>{Mail("", "Hi", 4)} << QStringList{"", "Hi", base + "/msg/4"};
    QTest::newRow("unreadable cell skipped")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {"<unreadable>", "x"}, {"Ada", "Ada"}, {"Hi", "<a href=\"/msg/2\">Hi</a>"}}}}
        << QStringList{"Ada", "Hi", base + "/msg/2"};
    QTest::newRow("unreadable subject markup: next cell's text is third")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {"Ada", "Ada"}, {"Hi", "<unreadable>"}, {"today", "today"}}}}
        << QStringList{"Ada", "Hi", "today"};
    QTest::newRow("subject markup without quotes: base alone")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {"Ada", "Ada"}, {"Hi", "Hi"}}}} << QStringList{"Ada", "Hi", base};
    QTest::newRow("cells after the third string are not read")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {"Ada", "Ada"}, {"Hi", "<a href=\"/m\">Hi</a>"}, {"<unreadable>", "x"}, {"more", "more"}}}}
        << QStringList{"Ada", "Hi", base + "/m"};
    QTest::newRow("markup in cells is text")
        << QList<RowSpec>{{"msgnew", {{"", ""}, {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
                                       {"\"quoted\" <b>", "<a href=\"/msg/9?a=1&amp;b=2\">\"quoted\" &lt;b&gt;</a>"}}}}
        << QStringList{"<script>alert(1)</script>", "\"quoted\" <b>", base + "/msg/9?a=1&b=2"};
}

void TestInboxScan::scan()
{
    QFETCH(QList<RowSpec>, rows);
    MemoryDocument document;
    Fill(document, rows);
    const std::optional<NewMailList> mails = ScanInboxTable(document, kLocation);
    QVERIFY(mails);
    QTEST(mails->strings(), "expected");
}

void TestInboxScan::rowFailuresSkipTheRow()
{
    MemoryDocument document;
    Fill(document, {Mail("Ada", "1", 1), Mail("Ben", "2", 2), Mail("Cy", "3", 3), Mail("Di", "4", 4), Mail("Ed", "5", 5)});
    auto* table = static_cast<MemoryElement*>(document.getElementById("datatable"));
    auto row = [table](int i) { return static_cast<MemoryElement*>(table->rows.items[i]); };
    row(0)->classNameFails = true;
    row(1)->cellsFail = true;
    row(2)->cells.lengthFails = true;
    row(3)->kinds &= ~(1u << HtmlElement::TableRow);
    table->rows.items.insert(2, nullptr);  // an item that cannot be fetched

    const std::optional<NewMailList> mails = ScanInboxTable(document, kLocation);
    QVERIFY(mails);
    QCOMPARE(mails->strings(), (QStringList{"Ed", "5", "http://mail.larkspur.example/msg/5"}));
}

void TestInboxScan::tableFailures_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("no table") << 0;
    QTest::newRow("datatable is not a table") << 1;
    QTest::newRow("no rows collection") << 2;
    QTest::newRow("row count unreadable") << 3;
}

void TestInboxScan::tableFailures()
{
    QFETCH(int, failure);
    MemoryDocument document;
    if (failure == 1) {
        document.addWithId("datatable", {HtmlElement::Element});
    } else if (failure > 1) {
        Fill(document, {Mail("Ada", "Hi", 1)});
        auto* table = static_cast<MemoryElement*>(document.getElementById("datatable"));
        table->rowsFail = failure == 2;
        table->rows.lengthFails = failure == 3;
    }
    QVERIFY(!ScanInboxTable(document, kLocation));
}

void TestInboxScan::mailLink_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expected");

    QTest::newRow("http") << "<a href=\"/msg/1\">Hi</a>" << "http://host:8025/inbox" << "http://host:8025/msg/1";
    QTest::newRow("https keeps its host") << "<a href=\"/msg/1\">Hi</a>" << "https://mail.example/inbox" << "https://mail.example/msg/1";
    QTest::newRow("bare host: no base") << "<a href=\"/msg/1\">Hi</a>" << "http://host" << "/msg/1";
    QTest::newRow("short location") << "<a href=\"/m\">" << "http:/" << "/m";
    QTest::newRow("no quote") << "Hi" << "http://host/inbox" << "http://host";
    QTest::newRow("one quote") << "say \"hi" << "http://host/inbox" << "http://host";
    QTest::newRow("empty quotes") << "<a href=\"\">x</a>" << "http://host/inbox" << "http://host";
    QTest::newRow("first quoted value wins") << "<a class=\"s\" href=\"/msg/2\">" << "http://host/" << "http://hosts";
    QTest::newRow("query string decoded") << "<a href=\"/msg?id=3&amp;folder=in&amp;x=&lt;&#62;&#x41;\">" << "http://h/i"
                                          << "http://h/msg?id=3&folder=in&x=<>A";
    QTest::newRow("unknown reference kept") << "<a href=\"/a?b&c;&amp\">" << "http://h/i" << "http://h/a?b&c;&amp";
}

void TestInboxScan::mailLink()
{
    QFETCH(QString, html);
    QFETCH(QString, location);
    QTEST(MakeMailLink(html, location), "expected");
}

QTEST_GUILESS_MAIN(TestInboxScan)
#include "tst_inbox_scan.moc"
