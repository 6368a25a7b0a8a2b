/*
 * Checks how ScanInboxTable reads new mails out of an inbox table built in a MemoryDocument, and
 * how MakeMailLink turns a cell's href into a link on the service. Each test fills a fresh
 * document through Fill, which adds one table with the id "datatable" and one row per RowSpec,
 * marking the reads that must fail. The scan cases expect a flat list from NewMailList::strings():
 * per new mail two cell texts and then a link, in table order. The failure tests set fail flags on
 * the table or its rows: a broken row is only skipped, while a broken table leaves the scan with
 * no list at all.
 */
#include "session/InboxScan.h"
#include "session/MemoryDocument.h"

#include <QtTest>

namespace {

// The inbox address handed to every scan; each expected link in the scan data is built on its
// scheme and host, not on its path or query.
const QString kLocation = QStringLiteral("http://mail.larkspur.example/inbox?page=1");

// One row of a test inbox: its class (a null string for none) and its
// cells as (text, link) pairs, the link being the href of the cell's link
// element, a null string where it has none. A cell whose text is
// "<unreadable>" fails every read; one whose link is "<unreadable>" fails
// only that read.
struct RowSpec {
    // Compared with "msgnew" to decide whether the row is a new mail.
    QString className;
    // Cells in row order, which is the order the scan reads them.
    QList<QPair<QString, QString>> cells;
};

// A null QString, so the cell gets no link element; an empty href differs, since MakeMailLink
// turns it into the service's root.
const QString kNoLink;

// Builds the four cells of an inbox row: an empty leading cell, the sender, the subject linking to
// /msg/<id>, and a date; passing "" or a null class makes it a read row.
RowSpec Mail(const QString& sender, const QString& subject, int id, const QString& className = "msgnew")
{
    return {className, {{"", kNoLink}, {sender, kNoLink}, {subject, QStringLiteral("/msg/%1").arg(id)}, {"2026-12-16", kNoLink}}};
}

void Fill(MemoryDocument& document, const QList<RowSpec>& rows)
{
    // The table carries both the element kind and the table kind; tableFailures leaves out the
    // table kind to get an element that is no table.
    MemoryElement* table = document.addWithId("datatable", {HtmlElement::Element, HtmlElement::Table});
    for (const RowSpec& wanted : rows) {
        MemoryElement* row = document.addRow(table, wanted.className);
        for (const auto& [text, href] : wanted.cells) {
            MemoryElement* cell = row->addCell(text, href);
            // The fail flags come from the sentinel text, so a spec marks a failing read without
            // touching the document afterwards.
            cell->innerTextFails = text == "<unreadable>";
            cell->linkHrefFails = href == "<unreadable>";
        }
    }
}

} // namespace

// Lets QTest carry QList<RowSpec> as a data column in scan_data.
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
    // Each case gives the inbox rows and the flat strings expected: two texts, then a link or a
    // third text.
    QTest::addColumn<QList<RowSpec>>("rows");
    QTest::addColumn<QStringList>("expected");
    // Links keep the scheme and host of kLocation and drop its path and query.
    const QString base = "http://mail.larkspur.example";

    QTest::newRow("no rows") << QList<RowSpec>{} << QStringList{};
    // Neither a null nor an empty class is new, so nothing is listed although both rows have
    // enough cells.
    QTest::newRow("header and read rows only")
        << QList<RowSpec>{{QString(), {{"", kNoLink}, {"From", kNoLink}, {"Subject", kNoLink}}}, Mail("Ada", "Hi", 1, "")}
        << QStringList{};
    // The middle row has a null class and is left out, so the strings of the two new rows follow
    // one another.
    QTest::newRow("two new, one read, in table order")
        << QList<RowSpec>{Mail("Ada", "Hi", 1), Mail("Ben", "Lunch", 2, QString()), Mail("Cy", "Re: Hi", 3)}
        << QStringList{"Ada", "Hi", base + "/msg/1", "Cy", "Re: Hi", base + "/msg/3"};
    // The class must equal "msgnew" exactly: a second class name or another letter case leaves the
    // row out.
    QTest::newRow("class with another name is not new")
        << QList<RowSpec>{Mail("Ada", "Hi", 1, "msgnew unread")} << QStringList{};
    QTest::newRow("class in other case is not new") << QList<RowSpec>{Mail("Ada", "Hi", 1, "MsgNew")} << QStringList{};
    // A row yielding fewer than three strings is dropped, not listed with gaps: one row has only
    // the leading cell, the other a single counted text.
    QTest::newRow("single cell row dropped") << QList<RowSpec>{{"msgnew", {{"", kNoLink}}}} << QStringList{};
    QTest::newRow("one counted cell dropped") << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"Ada", kNoLink}}}} << QStringList{};
    // A cell holding one space is passed over like the leading cell, so sender and subject come
    // from the cells after it.
    QTest::newRow("one-space cell does not count")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {" ", kNoLink}, {"Ada", kNoLink}, {"Hi", "/msg/7"}}}}
        << QStringList{"Ada", "Hi", base + "/msg/7"};
    // As the engine reports <td>&nbsp;</td>: the blank spacer cell too.
    QTest::newRow("no-break-space cell does not count")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"\u00a0", kNoLink}, {"Ada", kNoLink}, {"Hi", "/msg/7"}}}}
        << QStringList{"Ada", "Hi", base + "/msg/7"};
    // Only a lone space is passed over: two spaces become the sender, and the next cell gives both
    // the subject text and the link.
    QTest::newRow("two-space cell counts")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"  ", kNoLink}, {"Ada", "/msg/7"}}}}
        << QStringList{"  ", "Ada", base + "/msg/7"};
    // Of the two empty cells at the start of this row only one is passed over, so an empty sender
    // still stands first.
    QTest::newRow("empty sender counts") << QList<RowSpec>{Mail("", "Hi", 4)} << QStringList{"", "Hi", base + "/msg/4"};
    // A cell whose text read fails is skipped whole; its link "x" is never used.
    QTest::newRow("unreadable cell skipped")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"<unreadable>", "x"}, {"Ada", kNoLink}, {"Hi", "/msg/2"}}}}
        << QStringList{"Ada", "Hi", base + "/msg/2"};
    // When the subject's link read fails no link is added and reading goes on, so the date cell's
    // text takes the third place.
    QTest::newRow("unreadable subject link: next cell's text is third")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"Ada", kNoLink}, {"Hi", "<unreadable>"}, {"today", kNoLink}}}}
        << QStringList{"Ada", "Hi", "today"};
    // The mail is still told, without a link to open.
    QTest::newRow("subject without a link element: no link")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"Ada", kNoLink}, {"Hi", kNoLink}}}} << QStringList{"Ada", "Hi", ""};
    // A link that resolves off the service's host gives an empty third string, as a missing link
    // element does.
    QTest::newRow("subject linking off the service: no link")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"Ada", kNoLink}, {"Hi", "http://evil.example/msg/1"}}}}
        << QStringList{"Ada", "Hi", ""};
    // Reading stops at the third string, so the failing fourth cell and the fifth one change
    // nothing.
    QTest::newRow("cells after the third string are not read")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"Ada", kNoLink}, {"Hi", "/m"}, {"<unreadable>", "x"}, {"more", kNoLink}}}}
        << QStringList{"Ada", "Hi", base + "/m"};
    // Cell texts pass through as plain strings, markup included, and the query with its ampersand
    // survives into the link.
    QTest::newRow("markup in cells is text")
        << QList<RowSpec>{{"msgnew", {{"", kNoLink}, {"<script>alert(1)</script>", kNoLink},
                                       {"\"quoted\" <b>", "/msg/9?a=1&b=2"}}}}
        << QStringList{"<script>alert(1)</script>", "\"quoted\" <b>", base + "/msg/9?a=1&b=2"};
}

void TestInboxScan::scan()
{
    QFETCH(QList<RowSpec>, rows);
    MemoryDocument document;
    Fill(document, rows);
    const std::optional<NewMailList> mails = ScanInboxTable(document, kLocation);
    // Every scan case must yield a list, empty ones included; only a broken table gives no value.
    QVERIFY(mails);
    QTEST(mails->strings(), "expected");
}

void TestInboxScan::rowFailuresSkipTheRow()
{
    MemoryDocument document;
    // Five new rows; the first four are broken below, each in its own way, and only the last is
    // left whole.
    Fill(document, {Mail("Ada", "1", 1), Mail("Ben", "2", 2), Mail("Cy", "3", 3), Mail("Di", "4", 4), Mail("Ed", "5", 5)});
    // The cast reaches the MemoryElement fields that hold the fail flags.
    auto* table = static_cast<MemoryElement*>(document.getElementById("datatable"));
    // Indexes the rows collection's items; all four uses come before the null item is inserted, so
    // row(3) is still the fourth mail.
    auto row = [table](int i) { return static_cast<MemoryElement*>(table->rows.items[i]); };
    row(0)->classNameFails = true;
    row(1)->cellsFail = true;
    row(2)->cells.lengthFails = true;
    // Clears the TableRow kind bit, so this element is no longer taken as a row.
    row(3)->kinds &= ~(1u << HtmlElement::TableRow);
    table->rows.items.insert(2, nullptr);  // an item that cannot be fetched

    const std::optional<NewMailList> mails = ScanInboxTable(document, kLocation);
    QVERIFY(mails);
    // Only the fifth row is listed: a failure inside a row skips that row and lets the scan go on.
    QCOMPARE(mails->strings(), (QStringList{"Ed", "5", "http://mail.larkspur.example/msg/5"}));
}

void TestInboxScan::tableFailures_data()
{
    // The code picks what breaks: 0 no element, 1 an element without the table kind, 2 the rows
    // collection, 3 the row count.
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
        // Starts from a well-formed one-row table, so only the chosen flag can make the scan fail.
        Fill(document, {Mail("Ada", "Hi", 1)});
        auto* table = static_cast<MemoryElement*>(document.getElementById("datatable"));
        table->rowsFail = failure == 2;
        table->rows.lengthFails = failure == 3;
    }
    // Each of these table failures yields no list, unlike a row failure, which only drops its row.
    QVERIFY(!ScanInboxTable(document, kLocation));
}

void TestInboxScan::mailLink_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expected");

    // Paths from the root go behind the location's scheme and host as they stand.
    QTest::newRow("http") << "/msg/1" << "http://host:8025/inbox" << "http://host:8025/msg/1";
    QTest::newRow("https keeps its host") << "/msg/1" << "https://mail.example/inbox" << "https://mail.example/msg/1";
    QTest::newRow("query string as parsed") << "/msg?id=3&folder=in&x=<>A" << "http://h/i" << "http://h/msg?id=3&folder=in&x=<>A";
    // An empty href gives the location's scheme and host with no trailing slash, while a null one
    // gives no link.
    QTest::newRow("empty href: the service's root") << "" << "http://host/inbox" << "http://host";
    QTest::newRow("no link element") << QString() << "http://host/inbox" << "";
    // Other references as the browser resolves them, kept only on the service.
    QTest::newRow("path relative to the inbox") << "msg/2?a=1" << "http://host:8025/box/inbox" << "http://host:8025/box/msg/2?a=1";
    QTest::newRow("absolute, the service itself") << "http://host:8025/msg/3" << "http://host:8025/inbox" << "http://host:8025/msg/3";
    // The host is compared without regard to case, and the result shows the location's lowercase
    // host.
    QTest::newRow("absolute, host in other case") << "http://HOST:8025/msg/3" << "http://host:8025/inbox" << "http://host:8025/msg/3";
    // Scheme, host and port must all match the location's; a difference in any one gives an empty
    // link, as the next rows show.
    QTest::newRow("absolute, another host") << "http://evil.example/msg/3" << "http://host:8025/inbox" << "";
    QTest::newRow("absolute, another port") << "http://host:8026/msg/3" << "http://host:8025/inbox" << "";
    QTest::newRow("absolute, https beside http") << "https://host/msg/3" << "http://host/inbox" << "";
    // A leading dot only starts a path segment, so the link stays on the service.
    QTest::newRow("dot after a host without a port") << ".evil.example/x" << "http://mail.example/inbox"
                                                     << "http://mail.example/.evil.example/x";
    QTest::newRow("scheme-relative, another host") << "//evil.example/x" << "http://host/inbox" << "";
    // An at-sign at the start of a relative path also stays in the path and does not become user
    // info.
    QTest::newRow("at-sign after the port") << "@127.0.0.2:8026/offsite" << "http://127.0.0.1:8025/inbox"
                                            << "http://127.0.0.1:8025/@127.0.0.2:8026/offsite";
    // The part before the at-sign is user info, so the host is the other one and the link is
    // refused.
    QTest::newRow("credentials in an absolute link") << "http://host@evil.example/" << "http://host/inbox" << "";
    // Schemes other than the location's give no link.
    QTest::newRow("javascript") << "javascript:alert(1)" << "http://host/inbox" << "";
    QTest::newRow("file") << "file:///etc/passwd" << "http://host/inbox" << "";
    QTest::newRow("location without a path: no base") << "/msg/1" << "http://host" << "";
}

void TestInboxScan::mailLink()
{
    QFETCH(QString, href);
    QFETCH(QString, location);
    QTEST(MakeMailLink(href, location), "expected");
}

QTEST_GUILESS_MAIN(TestInboxScan)
#include "tst_inbox_scan.moc"
