/*
 * Drives a CExplorer1 browser against a StandinServer on a loopback port, with a fresh
 * QWebEngineProfile for each test. It checks that navigation reports completion with the URL
 * loaded, and that get_Document gives a PageSnapshot whose elements offer only the kinds they
 * really are. It also checks that writes recorded on a snapshot (put_value, submit, click) are
 * sent into the live page by ReplayWrites, each answered by one flag. init makes the server,
 * profile and browser in that order, and cleanup destroys them in reverse. readDocument and replay
 * turn the browser's callbacks into blocking calls by waiting until the callback sets a flag. The
 * last test loads table rows straight into the engine and runs ScanInboxTable on the snapshot.
 */
#include "StandinServer.h"
#include "browser/CExplorer1.h"
#include "session/InboxScan.h"
#include "support/EventLoopWait.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

namespace {

// Upper bound for any one page load, snapshot or replay answer; past it a test fails on its
// QVERIFY or gets an empty result instead of hanging.
constexpr int kPageTimeoutMs = 15000;

} // namespace

class TestBrowserControl : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void navigateReportsUrlAsLoaded();
    void snapshotHasTheRightKinds();
    void replayedWritesReachTheServer();
    void clickFailsOnAChangedPage();
    void unreachableServiceStillCompletes();
    void scriptsOnAPageWithEveryKind();
    void scanOfWhatTheSnapshotReads_data();
    void scanOfWhatTheSnapshotReads();

private:
    std::optional<PageSnapshot> readDocument();
    std::vector<bool> replay(const PageSnapshot& snapshot);
    void loadAndWait(const QString& url);

    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<CExplorer1> m_browser;
    QString m_base;
};

void TestBrowserControl::init()
{
    m_server = std::make_unique<StandinServer>(StandinServer::Options{});
    // A start result of zero or less stops the test here, before any profile or browser is made.
    QVERIFY(m_server->start() > 0);
    m_base = QString::fromStdString(m_server->baseUrl());
    m_profile = std::make_unique<QWebEngineProfile>();
    m_browser = std::make_unique<CExplorer1>();
    m_browser->UseProfile(m_profile.get());
}

void TestBrowserControl::cleanup()
{
    // Reverse of init: the browser and its page go before the profile they were made with, since
    // Qt WebEngine expects a profile to outlive its pages.
    m_browser.reset();
    m_profile.reset();
    m_server.reset();
}

void TestBrowserControl::loadAndWait(const QString& url)
{
    // The spy is made before Navigate so a completion that comes at once is still caught.
    QSignalSpy complete(m_browser.get(), &CExplorer1::DocumentComplete);
    m_browser->Navigate(url);
    // A failure here returns only from this helper; the test is marked failed but the caller goes
    // on to its next line.
    QVERIFY(complete.wait(kPageTimeoutMs));
}

std::optional<PageSnapshot> TestBrowserControl::readDocument()
{
    std::optional<PageSnapshot> result;
    bool done = false;
    // The callback fills the locals by reference and sets done; if no answer comes, result stays
    // empty and the caller's QVERIFY on it fails.
    m_browser->get_Document([&](std::optional<PageSnapshot> read) {
        result = std::move(read);
        done = true;
    });
    // On timeout only a warning is logged and the empty result is returned.
    if (!WaitFor([&] { return done; }, kPageTimeoutMs))
        qWarning("no snapshot came");
    return result;
}

std::vector<bool> TestBrowserControl::replay(const PageSnapshot& snapshot)
{
    std::vector<bool> result;
    bool done = false;
    // The flags come one per recorded write, in the order recorded, as the comparisons below rely
    // on.
    m_browser->ReplayWrites(snapshot, [&](std::vector<bool> flags) {
        result = std::move(flags);
        done = true;
    });
    if (!WaitFor([&] { return done; }, kPageTimeoutMs))
        qWarning("no replay answer came");
    return result;
}

void TestBrowserControl::navigateReportsUrlAsLoaded()
{
    QSignalSpy complete(m_browser.get(), &CExplorer1::DocumentComplete);
    m_browser->Navigate(m_base);
    QVERIFY(complete.wait(kPageTimeoutMs));
    // The signal's first argument is the URL that finished loading, here the base address itself.
    QCOMPARE(complete.first().first().toString(), m_base);
    QCOMPARE(m_browser->get_LocationURL(), m_base);
    // get_Application gives the browser's own page object.
    QCOMPARE(m_browser->get_Application(), m_browser->page());
    // Exactly one request for the root path, so the navigation loaded it once.
    QCOMPARE(m_server->hits("/"), 1);
}

void TestBrowserControl::snapshotHasTheRightKinds()
{
    // One unread mail is put in the service's inbox before the login.
    m_server->deliver("Ada", "Hello");
    loadAndWait(m_base);
    std::optional<PageSnapshot> entry = readDocument();
    QVERIFY(entry);
    QVERIFY(entry->document->getElementById("login")->offers(HtmlElement::InputElement));
    QVERIFY(entry->document->getElementById("passwd")->offers(HtmlElement::InputElement));
    QVERIFY(entry->document->getElementById("login_form")->offers(HtmlElement::FormElement));
    // A form offers the form kind only, not the input kind.
    QVERIFY(!entry->document->getElementById("login_form")->offers(HtmlElement::InputElement));
    // The entry page has no check-mail button, so the lookup gives null.
    QVERIFY(!entry->document->getElementById("checkmailbutton"));
    QCOMPARE(entry->document->get_links()->get_length(), 0);

    // Log in by the page's own form, then read the inbox.
    entry->document->getElementById("login")->put_value("demo");
    entry->document->getElementById("passwd")->put_value("demo");
    // These calls only record writes on the snapshot; the page sees them when replay sends them,
    // which is why the spy is made before replay.
    entry->document->getElementById("login_form")->submit();
    QSignalSpy complete(m_browser.get(), &CExplorer1::DocumentComplete);
    replay(*entry);
    QVERIFY(complete.wait(kPageTimeoutMs));
    // last() takes the final completion, which after the login must be the home page.
    QCOMPARE(complete.last().first().toString(), m_base + "home");
    loadAndWait(m_base + "inbox");

    std::optional<PageSnapshot> inbox = readDocument();
    QVERIFY(inbox);
    QCOMPARE(inbox->document->get_links()->get_length(), 8);  // seven of the service, one of the mail
    HtmlElement* table = inbox->document->getElementById("datatable");
    QVERIFY(table->offers(HtmlElement::Table));
    HtmlElementCollection* rows = table->get_rows();
    QCOMPARE(rows->get_length(), 2);
    // The header row has no class attribute, so its class name is null rather than an empty
    // string.
    QVERIFY(rows->item(0)->get_className()->isNull());
    QCOMPARE(*rows->item(1)->get_className(), QStringLiteral("msgnew"));
    HtmlElementCollection* cells = rows->item(1)->get_cells();
    QCOMPARE(cells->get_length(), 4);
    QCOMPARE(*cells->item(1)->get_innerText(), QStringLiteral("Ada"));
    // The href is the path as written in the page, not resolved against the base.
    QCOMPARE(*cells->item(2)->get_linkHref(), QStringLiteral("/msg/1"));
}

void TestBrowserControl::replayedWritesReachTheServer()
{
    m_server->deliver("Ada", "Hello");
    loadAndWait(m_base);
    std::optional<PageSnapshot> entry = readDocument();
    QVERIFY(entry);
    entry->document->getElementById("login")->put_value("demo");
    entry->document->getElementById("passwd")->put_value("demo");
    entry->document->getElementById("login_form")->submit();
    QSignalSpy complete(m_browser.get(), &CExplorer1::DocumentComplete);
    // Three writes, three successes: the two values and the submit.
    QCOMPARE(replay(*entry), (std::vector<bool>{true, true, true}));
    QVERIFY(complete.wait(kPageTimeoutMs));
    QCOMPARE(m_server->hits("/login"), 1);

    std::optional<PageSnapshot> home = readDocument();
    QVERIFY(home);
    // The click is recorded on the home snapshot and sent as its single write.
    QVERIFY(home->document->getElementById("checkmailbutton")->click());
    QCOMPARE(replay(*home), std::vector<bool>{true});
    QVERIFY(complete.wait(kPageTimeoutMs));
    // The reported URL of the inbox load carries a trailing question mark.
    QCOMPARE(complete.last().first().toString(), m_base + "inbox?");
    QCOMPARE(m_server->hits("/inbox"), 1);
}

void TestBrowserControl::clickFailsOnAChangedPage()
{
    loadAndWait(m_base);
    std::optional<PageSnapshot> stale = readDocument();
    QVERIFY(stale);
    stale->document->getElementById("login_form")->submit();

    loadAndWait(m_base + "help");  // another document meanwhile
    // A snapshot replayed on a different document fails its write, and nothing is sent.
    QCOMPARE(replay(*stale), std::vector<bool>{false});
    // The stale submit never reached the login handler.
    QCOMPARE(m_server->hits("/login"), 0);

    // The same page, its element gone since it was read.
    std::optional<PageSnapshot> fresh = readDocument();
    QVERIFY(fresh);
    // addLink makes an element in the snapshot alone; the live page has no counterpart, so its
    // click fails.
    fresh->document->addLink()->click();  // a link the page does not have
    QCOMPARE(replay(*fresh), std::vector<bool>{false});
}

void TestBrowserControl::unreachableServiceStillCompletes()
{
    // With the server gone its port no longer answers; the navigation must still complete with the
    // requested URL.
    m_server.reset();
    QSignalSpy complete(m_browser.get(), &CExplorer1::DocumentComplete);
    m_browser->Navigate(m_base);
    QVERIFY(complete.wait(kPageTimeoutMs));
    QCOMPARE(complete.first().first().toString(), m_base);
    std::optional<PageSnapshot> errorPage = readDocument();
    QVERIFY(errorPage);
    // The engine's error page has no login field.
    QVERIFY(!errorPage->document->getElementById("login"));
}

// Both page scripts in the real engine on a page that has each kind of
// element the session asks about, and some that only look like one.
void TestBrowserControl::scriptsOnAPageWithEveryKind()
{
    const QString html = QStringLiteral(R"(<html><body>
        <form id="login_form" action="javascript:void 0"><input id="login"><textarea id="passwd"></textarea></form>
        <button id="checkmailbutton" onclick="document.title='clicked'">Check</button>
        <a href="/a">a</a><a href="/b">b</a>
        <table id="datatable">
          <tr><th>From</th><th>Subject</th></tr>
          <tr class="msgnew"><td>&nbsp;</td><td>Ada</td><td><a href="/msg/1?x=1&amp;y=2">Hi</a></td></tr>
          <tr class="msgnew other"><td></td><td>Ben</td></tr>
        </table></body></html>)");
    QSignalSpy complete(m_browser.get(), &CExplorer1::DocumentComplete);
    // The base URL puts the page at the service's address, so its relative links resolve against
    // the service.
    m_browser->page()->setHtml(html, QUrl(m_base));
    QVERIFY(complete.wait(kPageTimeoutMs));

    std::optional<PageSnapshot> page = readDocument();
    QVERIFY(page);
    MemoryDocument& document = *page->document;
    QVERIFY(document.getElementById("login")->offers(HtmlElement::InputElement));
    // A textarea is a plain element, not an input, so writing a value to it fails on replay.
    QVERIFY(document.getElementById("passwd")->offers(HtmlElement::Element));
    QVERIFY(!document.getElementById("passwd")->offers(HtmlElement::InputElement));
    QVERIFY(document.getElementById("login_form")->offers(HtmlElement::FormElement));
    QVERIFY(!document.getElementById("checkmailbutton")->offers(HtmlElement::FormElement));
    QVERIFY(document.getElementById("datatable")->offers(HtmlElement::Table));
    // Two links in the body and one in the table make three.
    QCOMPARE(document.get_links()->get_length(), 3);
    HtmlElementCollection* rows = document.getElementById("datatable")->get_rows();
    QCOMPARE(rows->get_length(), 3);
    // A row of header cells only gives no cell collection.
    QVERIFY(!rows->item(0)->get_cells());
    QCOMPARE(rows->item(1)->get_cells()->get_length(), 3);
    // Only what the scan reads: the first cell not at all, the sender's
    // text, the subject's text and its link as the engine parsed it; no markup.
    QVERIFY(!rows->item(1)->get_cells()->item(0)->get_innerText());
    QCOMPARE(*rows->item(1)->get_cells()->item(1)->get_innerText(), QStringLiteral("Ada"));
    QVERIFY(!rows->item(1)->get_cells()->item(1)->get_linkHref());
    QCOMPARE(*rows->item(1)->get_cells()->item(2)->get_linkHref(), QStringLiteral("/msg/1?x=1&y=2"));
    QCOMPARE(*rows->item(2)->get_className(), QStringLiteral("msgnew other"));
    QVERIFY(!rows->item(2)->get_cells());  // not a row the scan reads

    document.getElementById("login")->put_value("jdoe");
    document.getElementById("passwd")->put_value("not an input");
    document.getElementById("checkmailbutton")->click();
    document.getElementById("datatable")->submit();
    // Flags in write order: the input value succeeds, the textarea value fails, the button click
    // succeeds, a submit on a table fails.
    QCOMPARE(replay(*page), (std::vector<bool>{true, false, true, false}));
    // The replayed click ran the button's onclick in the live page.
    QCOMPARE(m_browser->page()->title(), QStringLiteral("clicked"));
    QVariant login;
    m_browser->page()->runJavaScript(QStringLiteral("document.getElementById('login').value"),
                                     [&](const QVariant& value) { login = value; });
    // runJavaScript answers asynchronously, hence QTRY; the value must be the one written to the
    // live input.
    QTRY_COMPARE(login.toString(), QStringLiteral("jdoe"));
}

// The snapshot leaves out what the scan never reads; the scan of it in the
// real engine must still find each mail as it stands in the table.
void TestBrowserControl::scanOfWhatTheSnapshotReads_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("expected");
    const QString link = QStringLiteral("SERVICE/msg/1");  // the service's address goes for SERVICE
    QTest::newRow("sender, subject, date")
        << R"(<tr class="msgnew"><td><input type="checkbox"></td><td>Ada</td><td><a href="/msg/1">Hi</a></td><td>today</td></tr>)"
        << QStringList{"Ada", "Hi", link};
    // The first cell is always passed over and a cell of only a no-break space is skipped, so the
    // sender is the next cell.
    QTest::newRow("no-break-space spacer does not count")
        << R"(<tr class="msgnew"><td></td><td>&nbsp;</td><td>Ada</td><td><a href="/msg/1">Hi</a></td></tr>)"
        << QStringList{"Ada", "Hi", link};
    // An empty cell after the first still counts, giving an empty sender.
    QTest::newRow("empty cell counts")
        << R"(<tr class="msgnew"><td></td><td></td><td><a href="/msg/1">Hi</a></td><td>today</td></tr>)"
        << QStringList{"", "Hi", link};
    // Spaces kept by pre are not trimmed and make the cell count, giving a sender of two spaces.
    QTest::newRow("two spaces count")
        << R"(<tr class="msgnew"><td></td><td><pre>  </pre></td><td><a href="/msg/1">Ada</a></td></tr>)"
        << QStringList{"  ", "Ada", link};
    // With only a sender cell after the first there is no subject, so no mail is listed.
    QTest::newRow("one counted cell: no mail")
        << R"(<tr class="msgnew"><td></td><td>Ada</td></tr>)" << QStringList{};
    QTest::newRow("no cells: no mail") << R"(<tr class="msgnew"></tr>)" << QStringList{};

    // The link is the href of the subject cell's first link element; it is
    // kept only where it leads to the service itself.
    auto subjectCell = [](const QString& cell) {
        return QStringLiteral(R"(<tr class="msgnew"><td></td><td>Ada</td><td>%1</td></tr>)").arg(cell);
    };
    // The engine decodes the entity, so the query keeps a plain ampersand once joined to the
    // service address.
    QTest::newRow("link: path with a query") << subjectCell(R"(<a href="/msg/3?a=1&amp;b=2">Hi</a>)")
                                             << QStringList{"Ada", "Hi", "SERVICE/msg/3?a=1&b=2"};
    // A relative path is resolved against the base and kept.
    QTest::newRow("link: relative path with a query") << subjectCell(R"(<a href="msg/2?a=1&amp;b=2">Hi</a>)")
                                                      << QStringList{"Ada", "Hi", "SERVICE/msg/2?a=1&b=2"};
    QTest::newRow("link: another attribute first") << subjectCell(R"(<a class="s" href="/msg/2">Hi</a>)")
                                                   << QStringList{"Ada", "Hi", "SERVICE/msg/2"};
    QTest::newRow("link: absolute, the service itself") << subjectCell(R"(<a href="SERVICE/msg/12">Hi</a>)")
                                                        << QStringList{"Ada", "Hi", "SERVICE/msg/12"};
    // A host or port other than the service's gives an empty link.
    QTest::newRow("link: absolute, another host") << subjectCell(R"(<a href="http://127.0.0.2:8026/msg/13">Hi</a>)")
                                                  << QStringList{"Ada", "Hi", ""};
    // A leading at-sign is just a relative path, so it resolves under the service and is kept.
    QTest::newRow("link: at-sign stays a path of the service") << subjectCell(R"(<a href="@127.0.0.2:8026/offsite">Hi</a>)")
                                                               << QStringList{"Ada", "Hi", "SERVICE/@127.0.0.2:8026/offsite"};
    QTest::newRow("link: dot stays a path of the service") << subjectCell(R"(<a href=".evil.example/x">Hi</a>)")
                                                           << QStringList{"Ada", "Hi", "SERVICE/.evil.example/x"};
    // Two leading slashes name another host, so the link is dropped.
    QTest::newRow("link: scheme-relative to another host") << subjectCell(R"(<a href="//evil.example/x">Hi</a>)")
                                                           << QStringList{"Ada", "Hi", ""};
    // Schemes other than the service's give no link.
    QTest::newRow("link: javascript") << subjectCell(R"x(<a href="javascript:fetch('/pwned')">Hi</a>)x")
                                      << QStringList{"Ada", "Hi", ""};
    QTest::newRow("link: file") << subjectCell(R"(<a href="file:///etc/passwd">Hi</a>)") << QStringList{"Ada", "Hi", ""};
    // The subject is the whole text of the cell, while the link comes only from its anchor
    // element.
    QTest::newRow("link: a quoted host in the subject before the link")
        << subjectCell(R"(Re: "@evil.example/phish" <a href="/msg/11">Hi</a>)")
        << QStringList{"Ada", "Re: \"@evil.example/phish\" Hi", "SERVICE/msg/11"};
    QTest::newRow("link: none in the cell") << subjectCell(R"(Re: "/msg/5" Hi)")
                                            << QStringList{"Ada", "Re: \"/msg/5\" Hi", ""};
}

void TestBrowserControl::scanOfWhatTheSnapshotReads()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, expected);
    // Absolute links written as the service become the live server's address before the page is
    // loaded.
    rows.replace(QStringLiteral("SERVICE/"), m_base);
    QSignalSpy complete(m_browser.get(), &CExplorer1::DocumentComplete);
    m_browser->page()->setHtml(QStringLiteral("<html><body><table id=\"datatable\">") + rows
                                   + QStringLiteral("</table></body></html>"),
                               QUrl(m_base));
    QVERIFY(complete.wait(kPageTimeoutMs));
    std::optional<PageSnapshot> page = readDocument();
    QVERIFY(page);
    // The base address passed here is what a link must lead to in order to be kept.
    const std::optional<NewMailList> mails = ScanInboxTable(*page->document, m_base);
    // A table is found even in the rows that give no mail, so the result is present with zero
    // mails.
    QVERIFY(mails);
    QStringList found;
    for (int i = 0; i < mails->mailCount(); ++i)
        found << mails->sender(i) << mails->subject(i) << mails->link(i);
    // The expected links get the same address put in, so both sides compare the live address.
    expected.replaceInStrings(QStringLiteral("SERVICE/"), m_base);
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestBrowserControl)
#include "tst_browser_control.moc"
