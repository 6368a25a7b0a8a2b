/*
 * Tests the HTML page that lists new mails, in its popup form and its viewer form, and the writing
 * of that page into a folder. NewMailsPageText builds the text from a NewMailList, which Mails
 * makes from flat triples of sender, subject and link. NewMailsPageFileBytes gives the bytes that
 * get written, and WriteNewMailsPage writes them under a fixed name for each form and returns the
 * path, or nothing when it fails. Expected text is built from the fixed header and closing plus
 * rows from Cell and Row, so every case is an exact comparison. The file checks cover CR LF line
 * ends, owner-only permissions, skipped rewrites of an unchanged list, planted symbolic links and
 * unusable folders.
 */
#include "support/MailList.h"
#include "presentation/NewMailsPage.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The popup page's fixed opening, through the From/Subject header row; it spans four lines, each
// ending in a newline.
const QString kHeader = QStringLiteral(
    "<HTML>\n<BODY>\n<table border='1' width='100%' id='table1' bordercolor='#000000' style='border-collapse: "
    "collapse; border: 1px solid #000000'>\n<tr><td><font face='Arial' size='1'>From:</font></td><td><font "
    "face='Arial' size='1'>Subject:</font></td></tr>\n");
// Three lines that close the table, the body and the document.
const QString kClosing = QStringLiteral("</TABLE>\n</BODY>\n</HTML>\n");

// A cell as the page has it: `shown` is the escaped text in the cell, `title`
// the escaped whole text where it was cut.
QString Cell(const QString& shown, const QString& link, const QString& title = {})
{
    // The bdi isolates the text's direction within the cell, and overflow-wrap lets long unbroken
    // text wrap.
    const QString text = "<font face='Arial' size='1'><bdi style='overflow-wrap: anywhere'>" + shown + "</bdi></font>";
    // A null title means the text was not cut, so the cell gets no title attribute; an empty but
    // non-null title would still add one.
    const QString open = title.isNull() ? QStringLiteral("<td>") : "<td title='" + title + "'>";
    // An empty link leaves the text plain; otherwise the text is wrapped in a link that opens in a
    // new browsing context.
    return link.isEmpty() ? open + text + "</td>" : open + "<a href='" + link + "' target='_blank'>" + text + "</a></td>";
}

QString Row(const QString& sender, const QString& subject, const QString& link)
{
    // Both cells carry the mail's link; Row suits texts short enough not to be cut.
    return "<tr>" + Cell(sender, link) + Cell(subject, link) + "</tr>\n";
}

} // namespace

class TestNewMailsPage : public QObject {
    Q_OBJECT

private slots:
    void fixedTexts();
    void page_data();
    void page();
    void fileHasCrLfLines();
    void writtenIntoTheFolder();
    void sameListLeavesTheFileAlone_data();
    void sameListLeavesTheFileAlone();
    void viewersListNamesItsLanguageTitleAndColumns();
    void viewersListIsDrawnInTheColoursGiven_data();
    void viewersListIsDrawnInTheColoursGiven();
    void plantedLinkIsNotFollowed();
    void unwritableFolderFails();
};

void TestNewMailsPage::fixedTexts()
{
    // Pinning the lengths catches an accidental edit to the expected fixed texts themselves.
    QCOMPARE(kHeader.size(), 252);
    QCOMPARE(kClosing.size(), 25);
    // An empty list gives only the header and the closing, with no rows between them.
    QCOMPARE(NewMailsPageText({}), kHeader + kClosing);
}

void TestNewMailsPage::page_data()
{
    QTest::addColumn<QStringList>("mails");
    QTest::addColumn<QString>("rows");

    QTest::newRow("one mail") << QStringList{"Ada", "Hello", "http://mail.example/msg/1"}
                              << Row("Ada", "Hello", "http://mail.example/msg/1");
    QTest::newRow("several in order")
        << QStringList{"Cy", "Lunch?", "http://m/3", "Ada", "Hi", "http://m/1"}
        << Row("Cy", "Lunch?", "http://m/3") + Row("Ada", "Hi", "http://m/1");
    QTest::newRow("markup in sender and subject")
        << QStringList{"<b>Eve</b> & co", "1 < 2 > 0", "http://m/2"}
        << Row("&lt;b&gt;Eve&lt;/b&gt; &amp; co", "1 &lt; 2 &gt; 0", "http://m/2");
    // Apostrophes become &#39; because the attributes are single-quoted, so a link that tries to
    // close href and add a handler stays inside the attribute.
    QTest::newRow("apostrophe cannot end the attribute")
        << QStringList{"O'Brien", "it's", "http://m/x' onmouseover='alert(1)"}
        << Row("O&#39;Brien", "it&#39;s", "http://m/x&#39; onmouseover=&#39;alert(1)");
    // The link is escaped like any other text, so & becomes &amp;, which a browser reads back as
    // the same address.
    QTest::newRow("query string keeps its ampersands")
        << QStringList{"Ada", "Hi", "http://m/read?id=4&folder=in&x=<y>"}
        << Row("Ada", "Hi", "http://m/read?id=4&amp;folder=in&amp;x=&lt;y&gt;");
    // A mail whose link was dropped is still told, as text.
    QTest::newRow("no link: plain text") << QStringList{"Ada", "Hi", ""}
                                         << "<tr>" + Cell("Ada", "") + Cell("Hi", "") + "</tr>\n";
    // Direction marks stay inside their cell's isolate.
    QTest::newRow("right-to-left override kept inside its cell")
        << QStringList{"\u202Elive", "Hi", "http://m/6"} << Row("\u202Elive", "Hi", "http://m/6");
    // 100000 characters: far past the cut, and the title still carries every one of them.
    const QString longSender(100000, QLatin1Char('x'));
    QTest::newRow("long sender cut, whole in the title")
        << QStringList{longSender, "Hi", "http://m/7"}
        << "<tr>" + Cell(QString(199, QLatin1Char('x')) + QChar(0x2026), "http://m/7", longSender) + Cell("Hi", "http://m/7")
               + "</tr>\n";
    // 201 characters become 199 plus an ellipsis, 200 in all, with the whole text in the title;
    // exactly 200 pass uncut.
    QTest::newRow("201 characters are cut")
        << QStringList{"Ada", QString(201, QLatin1Char('y')), "http://m/8"}
        << "<tr>" + Cell("Ada", "http://m/8") + Cell(QString(199, QLatin1Char('y')) + QChar(0x2026), "http://m/8",
                                                     QString(201, QLatin1Char('y')))
               + "</tr>\n";
    // Markup in a text long enough to be cut: escaped in the cell and in the
    // title alike, where an apostrophe would otherwise end the attribute.
    const QString hostile = QStringLiteral("<b onmouseover='alert(1)'>&amp;") + QString(250, QLatin1Char('x'));
    // The 31 source characters, escaped; the & of &amp; is escaped again into &amp;amp;.
    const QString hostileEscaped = QStringLiteral("&lt;b onmouseover=&#39;alert(1)&#39;&gt;&amp;amp;");
    // The cut counts source characters before escaping: 31 markup characters plus 168 x's make
    // 199, then the ellipsis; the title escapes the whole 281-character text.
    QTest::newRow("long text with markup: escaped in the cell and the title")
        << QStringList{hostile, "Hi", "http://m/10"}
        << "<tr>" + Cell(hostileEscaped + QString(199 - 31, QLatin1Char('x')) + QChar(0x2026), "http://m/10",
                         hostileEscaped + QString(250, QLatin1Char('x')))
               + Cell("Hi", "http://m/10") + "</tr>\n";
    QTest::newRow("200 characters are not cut")
        << QStringList{"Ada", QString(200, QLatin1Char('y')), "http://m/8"}
        << Row("Ada", QString(200, QLatin1Char('y')), "http://m/8");
    // 198 z's, an emoji stored as two UTF-16 units, then tail: 204 units in all.
    const QString emoji = QString(198, QLatin1Char('z')) + QString::fromUtf8("\U0001F600") + QStringLiteral("tail");
    // Cutting at 199 would split the emoji's surrogate pair, so the cut falls back to the 198 z's
    // before it and then adds the ellipsis.
    QTest::newRow("cut never splits a character")
        << QStringList{"Ada", emoji, "http://m/9"}
        << "<tr>" + Cell("Ada", "http://m/9") + Cell(QString(198, QLatin1Char('z')) + QChar(0x2026), "http://m/9", emoji)
               + "</tr>\n";
    // Double quotes and non-ASCII characters are not turned into entities.
    QTest::newRow("quotes and non-ASCII pass unchanged")
        << QStringList{"\"Zo\u00eb\"", "\u20ac 5", "http://m/5"} << Row("\"Zo\u00eb\"", "\u20ac 5", "http://m/5");
}

void TestNewMailsPage::page()
{
    QFETCH(QStringList, mails);
    QFETCH(QString, rows);
    // Every row case is wrapped in the same header and closing, so the whole page is compared, not
    // just the rows.
    QCOMPARE(NewMailsPageText(Mails(mails)), kHeader + rows + kClosing);
}

void TestNewMailsPage::fileHasCrLfLines()
{
    const QByteArray bytes = NewMailsPageFileBytes(Mails({"Ada", "Hi", "http://m/1"}));
    QCOMPARE(bytes.count("\r\n"), 8); // four of header, one row, three of closing text
    // Equal counts mean every newline is preceded by a carriage return.
    QCOMPARE(bytes.count('\n'), 8);
    QVERIFY(bytes.endsWith("</HTML>\r\n"));
    // Each of the eight line ends gains one byte, its carriage return, over the UTF-8 of the text.
    QCOMPARE(bytes.size(), (kHeader + Row("Ada", "Hi", "http://m/1") + kClosing).toUtf8().size() + 8);
}

void TestNewMailsPage::writtenIntoTheFolder()
{
    QTemporaryDir dir;
    // The first list's longer subject makes a larger file, so the second write must not leave its
    // tail behind.
    const NewMailList first = Mails({"Ada", "A long subject line to be overwritten", "http://m/1"});
    QVERIFY(WriteNewMailsPage(dir.path(), first));
    const std::optional<QString> path = WriteNewMailsPage(dir.path(), Mails({"Ben", "Short", "http://m/2"}));
    QCOMPARE(path.value(), dir.filePath("LarkspurMailChecker_newmails.html"));
    QFile file(*path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Exactly the second list's bytes: the shorter write replaces the whole file.
    QCOMPARE(file.readAll(), NewMailsPageFileBytes(Mails({"Ben", "Short", "http://m/2"})));
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(*path).constData(), &info), 0);
    // Only the owner may read or write the page.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
}

void TestNewMailsPage::sameListLeavesTheFileAlone_data()
{
    QTest::addColumn<NewMailList>("second");
    QTest::addColumn<bool>("rewritten");
    // An identical list is expected to leave the file unwritten.
    QTest::newRow("same list") << Mails({"Ada", "Hi", "http://m/1"}) << false;
    // The same length, other bytes: compared, not just measured.
    QTest::newRow("other list, same size") << Mails({"Bea", "Ho", "http://m/2"}) << true;
    QTest::newRow("longer list") << Mails({"Ada", "Hi", "http://m/1", "Ben", "Yo", "http://m/3"}) << true;
}

// A check that finds the list it found before writes nothing to the disk.
void TestNewMailsPage::sameListLeavesTheFileAlone()
{
    QFETCH(NewMailList, second);
    QFETCH(bool, rewritten);
    QTemporaryDir dir;
    const std::optional<QString> path = WriteNewMailsPage(dir.path(), Mails({"Ada", "Hi", "http://m/1"}));
    QVERIFY(path);
    // Dated back, so that a write shows in the file's time.
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    // Sets both the access and the modification time to 1000000000 seconds since the epoch.
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(*path).constData(), old, 0), 0);

    // The same path comes back whether or not the file was rewritten.
    QCOMPARE(WriteNewMailsPage(dir.path(), second), path);
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(*path).constData(), &info), 0);
    // A modification time other than the backdated one shows that a write happened.
    QCOMPARE(info.st_mtim.tv_sec != 1000000000, rewritten);
    QFile file(*path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Either way, the file holds the second list's bytes.
    QCOMPARE(file.readAll(), NewMailsPageFileBytes(second));
}

// The list the viewer shows from "Show new mails": a page a reader can
// name (its title the count), read in its voice (its language), and whose
// cells it names by their columns. The popup's page has none of that; its
// bytes are its own and are not touched.
void TestNewMailsPage::viewersListNamesItsLanguageTitleAndColumns()
{
    // A fixed locale makes the lang attribute and the title's count text predictable; the default
    // is put back to C at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const NewMailList mails = Mails({"Ada", "Hi", "http://m/1", "Ben", "Re: <b>", "http://m/2"});
    const QString list = NewMailsPageText(mails, NewMailsPageForm::Viewer);
    QVERIFY2(list.startsWith("<!DOCTYPE html>\n<html lang='en'>\n"), qPrintable(list));
    // With two mails, the title uses the plural.
    QVERIFY(list.contains("<title>2 new mails</title>"));
    QVERIFY(list.contains("<meta charset='utf-8'>"));
    QVERIFY(list.contains("<tr><th scope='col' align='left'><font face='Arial' size='1'>From:</font></th>"
                          "<th scope='col' align='left'><font face='Arial' size='1'>Subject:</font></th></tr>"));
    // The mails' rows are the popup's.
    const QString popup = NewMailsPageText(mails);
    // Skipping past the first </tr> and its newline (6 characters) drops the popup's header row;
    // what follows, the mail rows and the closing, must also end the viewer's list.
    QVERIFY(list.endsWith(popup.mid(popup.indexOf("</tr>\n") + 6)));
    QVERIFY(!popup.contains("<th") && !popup.contains("<title>") && !popup.contains("lang="));

    QTemporaryDir dir;
    const std::optional<QString> path = WriteNewMailsPage(dir.path(), mails, NewMailsPageForm::Viewer);
    // The viewer form gets its own file name, and writing it creates no popup file.
    QCOMPARE(path.value(), dir.filePath("LarkspurMailChecker_newmails_list.html"));
    QVERIFY(!QFile::exists(dir.filePath("LarkspurMailChecker_newmails.html")));
    QLocale::setDefault(QLocale::c());
}

// The viewer's colours (a dark or high-contrast desktop's) on its page, its
// table's lines in the text's colour; form controls and scroll bars drawn
// to match a dark page. The popup's page takes none of them.
void TestNewMailsPage::viewersListIsDrawnInTheColoursGiven_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QString>("scheme");
    // A dark background asks for the dark colour scheme.
    QTest::newRow("light on dark") << QColor(0x10, 0x10, 0x10) << QColor(0xff, 0xff, 0xff) << "dark";
    // A light background asks for the light one.
    QTest::newRow("dark on light") << QColor(0xff, 0xff, 0xf0) << QColor(0, 0, 0) << "light";
}

void TestNewMailsPage::viewersListIsDrawnInTheColoursGiven()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QString, scheme);
    const NewMailList mails = Mails({"Ada", "Hi", "http://m/1"});
    // The third and fourth colours are for unvisited and visited links, which appear later as
    // #ffff00 and #00ffff.
    const NewMailsListColors colors{background, text, QColor(0xff, 0xff, 0), QColor(0, 0xff, 0xff)};
    const QString list = NewMailsPageText(mails, NewMailsPageForm::Viewer, colors);
    QVERIFY2(list.contains("<meta name='color-scheme' content='" + scheme + "'>"), qPrintable(list));
    QVERIFY(list.contains("html { background: " + background.name() + "; color: " + text.name() + " }"));
    QVERIFY(list.contains("a:link { color: #ffff00 } a:visited { color: #00ffff }"));
    QVERIFY(list.contains("td, th { border-color: " + text.name() + " }"));
    // The table's own attributes take the text colour too, in place of the black in the popup's
    // header.
    QVERIFY(list.contains("bordercolor='" + text.name() + "' style='border-collapse: collapse; border: 1px solid "
                          + text.name() + "'"));
    // Colours given to the popup form are ignored.
    QCOMPARE(NewMailsPageText(mails, NewMailsPageForm::Popup, colors), NewMailsPageText(mails));
}

void TestNewMailsPage::plantedLinkIsNotFollowed()
{
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim.txt");
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("precious");
    file.close();
    // A symbolic link stands where the page would be written and points at another file.
    QVERIFY(QFile::link(victim, dir.filePath("LarkspurMailChecker_newmails.html")));

    // The write is refused rather than following the link, and the linked file keeps its content.
    QVERIFY(!WriteNewMailsPage(dir.path(), Mails({"Ada", "Hi", "http://m/1"})));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("precious"));
}

void TestNewMailsPage::unwritableFolderFails()
{
    QTemporaryDir dir;
    // A folder that does not exist gives no path.
    QVERIFY(!WriteNewMailsPage(dir.filePath("missing"), Mails({"Ada", "Hi", "http://m/1"})));
    // A directory that occupies the page's file name also makes the write fail.
    QVERIFY(QDir(dir.path()).mkdir("LarkspurMailChecker_newmails.html"));
    QVERIFY(!WriteNewMailsPage(dir.path(), Mails({"Ada", "Hi", "http://m/1"})));
}

QTEST_GUILESS_MAIN(TestNewMailsPage)
#include "tst_new_mails_page.moc"
