/*
 * Tests the session state machine by feeding it in-memory documents and watching a fake window.
 * Each test resets the machine to a state and a first-check flag, builds a named page from
 * Pages(), and hands it over through OnDocumentComplete with a URL. It then checks what the
 * machine wrote into the document (as Describe words it), the host's counters and the machine's
 * next state. The fake host's failure report calls Reset on the machine from inside that same
 * call, so a failed page ends in the state Reset leaves. Click callbacks, outages and "Mark as
 * read" are driven in order after a page has been handled.
 */
#include "session/MemoryDocument.h"
#include "session/SessionMachine.h"

#include <QtTest>
#include <functional>

namespace {

// The entry URL ends in a slash, and the machine compares it exactly: the transitions rows show
// that a URL without the slash, or in upper case, is not taken for the entry page.
const QString kEntry = QStringLiteral("http://127.0.0.1:8025/");
const QString kHome = QStringLiteral("http://127.0.0.1:8025/home");
const QString kInbox = QStringLiteral("http://127.0.0.1:8025/inbox");

// Stands for the main window: records what the session asks of it, and its
// failure report ends in Stop as the window's does.
class FakeHost : public SessionHost {
public:
    // Set by Session before any call; ReportLoginFailed dereferences it, so a FakeHost used
    // without a Session must never report a failure.
    SessionMachine* machine = nullptr;
    // Counts each navigateToEntry call. Restarts, and the inbox asked for again after a mail was
    // marked, both show up here.
    int navigations = 0;
    int failures = 0;
    int checksEnded = 0;
    int unreachable = 0;
    // Returned by locationUrl; no test changes it from the inbox URL.
    QString location = kInbox;

    QString userIdText() const override { return QStringLiteral("jdoe"); }
    // Holds a double quote and a comma, so the expected writes prove that the password is put into
    // the field exactly as typed.
    QString passwordText() const override { return QStringLiteral("pa\"ss,word"); }
    void navigateToEntry() override { ++navigations; }
    // Every URL the machine opens outside the entry page, in order. The mark-as-read tests compare
    // this list with the mail links.
    void navigateTo(const QString& url) override { opened << url; }
    QStringList opened;
    QString locationUrl() const override { return location; }
    // Mirrors the window: counts the report, then resets the machine. The reset runs inside
    // OnDocumentComplete, so the state a test reads afterwards is the one the reset leaves
    // (StateEntry in every failing row).
    void ReportLoginFailed() override
    {
        ++failures;
        machine->Reset();
    }
    void endOfCheck() override { ++checksEnded; }
    // Keeps the cause so the test can compare it with the one given to OnServiceUnreachable.
    void reportServiceUnreachable(const OutageCause& cause) override
    {
        ++unreachable;
        lastCause = cause;
    }
    OutageCause lastCause;
};

// A session wired to its fake window.
struct Session {
    // Links the host back to the machine, which ReportLoginFailed needs.
    Session() { host.machine = &machine; }
    FakeHost host;
    // Declared after host, so host is built first and the machine is handed a constructed host;
    // swapping the two members would pass a reference to an unbuilt object.
    SessionMachine machine{host, kEntry};
};

using PageBuilder = std::function<void(MemoryDocument&)>;

// The full login page: two input fields and a form, each found by id. The variants in Pages() drop
// or change one element to reach each failure path.
void LoginForm(MemoryDocument& d)
{
    d.addWithId("login", {HtmlElement::Element, HtmlElement::InputElement});
    d.addWithId("passwd", {HtmlElement::Element, HtmlElement::InputElement});
    d.addWithId("login_form", {HtmlElement::Element, HtmlElement::FormElement});
}

// Adds count links in order. Describe names a clicked link by its index, so the sixth link added
// is "link5".
void Links(MemoryDocument& d, int count)
{
    for (int i = 0; i < count; ++i)
        d.addLink();
}

// Builders keyed by name, built once in a function-local static; each test builds a fresh document
// with at(name), which throws on an unknown name.
const std::map<QString, PageBuilder>& Pages()
{
    static const std::map<QString, PageBuilder> pages = {
        {"empty", [](MemoryDocument&) {}},
        {"login form", LoginForm},
        {"login form without form",
         [](MemoryDocument& d) {
             d.addWithId("login", {HtmlElement::Element, HtmlElement::InputElement});
             d.addWithId("passwd", {HtmlElement::Element, HtmlElement::InputElement});
         }},
        {"login form, login not an input",
         [](MemoryDocument& d) {
             d.addWithId("login", {HtmlElement::Element});
             d.addWithId("passwd", {HtmlElement::Element, HtmlElement::InputElement});
             d.addWithId("login_form", {HtmlElement::Element, HtmlElement::FormElement});
         }},
        {"login form, no passwd",
         [](MemoryDocument& d) {
             d.addWithId("login", {HtmlElement::Element, HtmlElement::InputElement});
             d.addWithId("login_form", {HtmlElement::Element, HtmlElement::FormElement});
         }},
        {"six links", [](MemoryDocument& d) { Links(d, 7); }},
        {"five links", [](MemoryDocument& d) { Links(d, 5); }},
        {"no links collection", [](MemoryDocument& d) { d.linksFail = true; }},
        {"sixth link fails to click",
         [](MemoryDocument& d) {
             Links(d, 6);
             // item(5) is the sixth link. The cast relies on MemoryDocument handing out
             // MemoryElement items, so that clickFails can be set on it.
             static_cast<MemoryElement*>(d.get_links()->item(5))->clickFails = true;
         }},
        {"check mail", [](MemoryDocument& d) { d.addWithId("checkmailbutton", {HtmlElement::Element}); }},
        {"check mail fails to click",
         [](MemoryDocument& d) { d.addWithId("checkmailbutton", {HtmlElement::Element})->clickFails = true; }},
        {"check mail and login form",
         [](MemoryDocument& d) {
             d.addWithId("checkmailbutton", {HtmlElement::Element});
             LoginForm(d);
         }},
        {"password only",
         [](MemoryDocument& d) {
             d.addWithId("passwd", {HtmlElement::Element, HtmlElement::InputElement});
             d.addWithId("login_form", {HtmlElement::Element, HtmlElement::FormElement});
         }},
        {"password only without form",
         [](MemoryDocument& d) { d.addWithId("passwd", {HtmlElement::Element, HtmlElement::InputElement}); }},
        {"password only, form not a form",
         [](MemoryDocument& d) {
             d.addWithId("passwd", {HtmlElement::Element, HtmlElement::InputElement});
             d.addWithId("login_form", {HtmlElement::Element});
         }},
        {"password only, passwd not an input",
         [](MemoryDocument& d) {
             d.addWithId("passwd", {HtmlElement::Element});
             d.addWithId("login_form", {HtmlElement::Element, HtmlElement::FormElement});
         }},
        {"inbox",
         [](MemoryDocument& d) {
             // One row of class msgnew with three cells; the third carries the link. The scan
             // keeps sender, subject and link (made absolute), so the expected list has three
             // strings and no entry for the empty first cell.
             MemoryElement* table = d.addWithId("datatable", {HtmlElement::Element, HtmlElement::Table});
             MemoryElement* row = d.addRow(table, "msgnew");
             row->addCell("");
             row->addCell("Ada");
             row->addCell("Hello", "/msg/1");
         }},
    };
    return pages;
}

// Writes as short words: "value login=jdoe", "submit login_form", "click link5".
QStringList Describe(const std::vector<DocumentWrite>& writes)
{
    QStringList words;
    for (const DocumentWrite& w : writes) {
        // A link is addressed by its position when linkIndex is 0 or more; any other target is
        // named by its element id.
        const QString target = w.target.linkIndex >= 0 ? QStringLiteral("link%1").arg(w.target.linkIndex) : w.target.id;
        switch (w.kind) {
        // The value is written unquoted, so quotes and commas in it show up as they stand.
        case DocumentWrite::PutValue: words << QStringLiteral("value %1=%2").arg(target, w.value); break;
        case DocumentWrite::Submit: words << QStringLiteral("submit ") + target; break;
        case DocumentWrite::Click: words << QStringLiteral("click ") + target; break;
        }
    }
    return words;
}

} // namespace

class TestSessionMachine : public QObject {
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void missingDocumentIsDropped();
    void inboxScanKeepsListOnFailure();
    void deferredClickFailure_data();
    void deferredClickFailure();
    void droppedClick_data();
    void droppedClick();
    void unreachableEndsTheCheckOnly_data();
    void unreachableEndsTheCheckOnly();
    void markReadOpensTheMailsThenTheInbox_data();
    void markReadOpensTheMailsThenTheInbox();
    void markReadNeverOpensTheSessionsOwnPages_data();
    void markReadNeverOpensTheSessionsOwnPages();
};

void TestSessionMachine::markReadNeverOpensTheSessionsOwnPages_data()
{
    // Each href is one the inbox also lists among its own pages, written in a different form in
    // each row.
    QTest::addColumn<QString>("href");  // of a row, as the page wrote it
    QTest::newRow("sign-out") << "/logout";
    QTest::newRow("sign-out, with a fragment") << "/logout#now";
    // The dot segment resolves to the sign-out page, so this row passes only if links are resolved
    // before they are compared with ownPages.
    QTest::newRow("sign-out, by a dot segment") << "/msg/../logout";
    QTest::newRow("settings") << "/settings";
}

// A row whose link is one of the pages the inbox links to outside its list
// (sign-out, settings) is no mail: "Mark as read" never opens it, and the
// mails beside it are marked all the same.
void TestSessionMachine::markReadNeverOpensTheSessionsOwnPages()
{
    QFETCH(QString, href);
    Session session;
    FakeHost& host = session.host;
    SessionMachine& machine = session.machine;
    // A later check that is already in the inbox state, so the next document is read as the inbox.
    machine.Reset(StateInbox, false);
    const auto inbox = [&href](MemoryDocument& d) {
        MemoryElement* table = d.addWithId("datatable", {HtmlElement::Element, HtmlElement::Table});
        // Two rows: a real mail first, then the row under test, so the test can show that the real
        // mail is still marked.
        for (const auto& [sender, link] : {std::pair<QString, QString>{"Ada", "/msg/1"}, {"Eve", href}}) {
            MemoryElement* row = d.addRow(table, "msgnew");
            row->addCell("");
            row->addCell(sender);
            row->addCell("Hello", link);
        }
        // The document's own pages, given as absolute URLs, while the row hrefs are relative.
        d.ownPages = QStringList{"http://127.0.0.1:8025/settings", "http://127.0.0.1:8025/logout"};
    };
    // Made by plain joining, so the dot-segment row keeps its unresolved form; MarkRead is given
    // the link exactly as the page wrote it.
    const QString eve = "http://127.0.0.1:8025" + href;
    // Asked for before the inbox is read; the read that follows is what starts the marking.
    machine.MarkRead({eve, "http://127.0.0.1:8025/msg/1"});
    MemoryDocument first;
    inbox(first);
    machine.OnDocumentComplete(&first, kInbox);
    // Both rows still count as new mails; only the opening is held back.
    QCOMPARE(machine.newMails().mailCount(), 2);  // told all the same
    QVERIFY(machine.newMails().containsLink(eve));
    // Only the real mail is opened, and the machine waits for its page.
    QCOMPARE(host.opened, QStringList{"http://127.0.0.1:8025/msg/1"});
    MemoryDocument mail;
    // The mail's page completes blank; the machine then asks for the inbox through the entry page
    // rather than opening the skipped link.
    machine.OnDocumentComplete(&mail, host.opened.last());
    QCOMPARE(host.opened.size(), 1);
    QCOMPARE(host.navigations, 1);  // the inbox again, nothing else opened
    QVERIFY(!machine.hasMailsToMark());
}

void TestSessionMachine::markReadOpensTheMailsThenTheInbox_data()
{
    QTest::addColumn<QString>("link");
    // Pages completed in turn after the first inbox read; every page other than "inbox" completes
    // at the home URL.
    QTest::addColumn<QStringList>("pagesAfterInbox");  // what finishes after the first inbox read
    QTest::addColumn<int>("mailsOpened");
    QTest::addColumn<int>("entryLoads");  // the inbox asked for again through the entry page
    QTest::addColumn<QStringList>("writes");  // on the last page but one
    const QString mail = QStringLiteral("http://127.0.0.1:8025/msg/1");
    // The mail page comes back blank, the inbox is asked for once through the entry page, and then
    // the check-mail button and the inbox end the check.
    QTest::newRow("the mail, then the inbox again")
        << mail << QStringList{"empty", "check mail", "inbox"} << 1 << 1 << QStringList{"click checkmailbutton"};
    // A login form where the mail should be means the session ended: log in, read the inbox, open
    // the mail a second time; its blank page then brings one entry load.
    QTest::newRow("session ended: logged in, inbox, the mail again")
        << mail << QStringList{"login form", "check mail", "inbox", "empty", "check mail", "inbox"} << 2 << 1
        << QStringList{"click checkmailbutton"};
    // The login form comes back after the second opening as well, so the mail is not opened a
    // third time. Both times the login form leads to the inbox without any entry load.
    QTest::newRow("a login form twice: the mail is left as it is")
        << mail << QStringList{"login form", "check mail", "inbox", "login form", "check mail", "inbox"} << 2 << 0
        << QStringList{"click checkmailbutton"};
    // With no pages after the first inbox read, that read alone must end the check.
    QTest::newRow("a link the inbox does not list is never opened")
        << QStringLiteral("http://127.0.0.1:8025/msg/9") << QStringList{} << 0 << 0 << QStringList{};
}

void TestSessionMachine::markReadOpensTheMailsThenTheInbox()
{
    QFETCH(QString, link);
    QFETCH(QStringList, pagesAfterInbox);
    QFETCH(int, mailsOpened);
    QFETCH(int, entryLoads);
    QFETCH(QStringList, writes);
    Session session;
    FakeHost& host = session.host;
    SessionMachine& machine = session.machine;
    machine.Reset(StateInbox, false);
    machine.MarkRead({link});
    MemoryDocument inbox;
    Pages().at("inbox")(inbox);
    machine.OnDocumentComplete(&inbox, kInbox);
    QStringList lastWrites;
    for (const QString& name : pagesAfterInbox) {
        QCOMPARE(host.checksEnded, 0);  // the check goes on
        MemoryDocument page;
        Pages().at(name)(page);
        // The URL chosen here is what the machine is told; only the inbox rows use the inbox URL.
        machine.OnDocumentComplete(&page, name == "inbox" ? kInbox : kHome);
        // Kept for every page but the inbox, so after the loop this holds the writes of the page
        // before the last inbox.
        if (name != "inbox")
            lastWrites = Describe(page.writes());
    }
    QCOMPARE(host.opened.size(), mailsOpened);
    // Each opened URL is the requested link: nothing else in the inbox is ever opened.
    QVERIFY(std::all_of(host.opened.begin(), host.opened.end(), [&](const QString& url) { return url == link; }));
    QCOMPARE(host.navigations, entryLoads);
    QCOMPARE(lastWrites, writes);
    // The inbox read again ends the check, with nothing left to mark.
    QCOMPARE(host.checksEnded, 1);
    QCOMPARE(host.failures, 0);
    QVERIFY(!machine.hasMailsToMark());
}

void TestSessionMachine::transitions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("firstCheck");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("navigations");
    QTest::addColumn<int>("nextState");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("firstCheckAfter");

    // The login writes in the order the machine must make them: user id, password, then the form
    // submit.
    const QStringList login = {"value login=jdoe", "value passwd=pa\"ss,word", "submit login_form"};
    const QStringList none;

    // about:blank is ignored altogether: no writes, the state is kept, and even the first-check
    // flag stays set.
    QTest::newRow("blank page changes nothing") << StateLoginSent << "login form" << "about:blank" << true << none << 0 << StateLoginSent << false << true;
    QTest::newRow("entry page: login") << StateEntry << "login form" << kEntry << true << login << 0 << StateLoginSent << false << false;
    QTest::newRow("entry page not first check: login") << StateEntry << "login form" << kEntry << false << login << 0 << StateLoginSent << false << false;
    // The fields are typed before the form is looked up, so the typed values stay in the writes
    // even though the page fails.
    QTest::newRow("entry page without form: typed, then fail") << StateEntry << "login form without form" << kEntry << true
        << QStringList{"value login=jdoe", "value passwd=pa\"ss,word"} << 0 << StateEntry << true << false;
    // Nothing is typed: the login field's kind is checked before it is written. In the row below,
    // the login is typed before the missing passwd is found.
    QTest::newRow("entry page, login not an input") << StateEntry << "login form, login not an input" << kEntry << true << none << 0 << StateEntry << true << false;
    QTest::newRow("entry page without passwd") << StateEntry << "login form, no passwd" << kEntry << true << QStringList{"value login=jdoe"} << 0 << StateEntry << true << false;
    QTest::newRow("entry url without final slash is not the entry page") << StateEntry << "login form" << "http://127.0.0.1:8025" << false
        << none << 0 << StateEntry << true << false;
    QTest::newRow("entry url in other case is not the entry page") << StateEntry << "login form" << "HTTP://127.0.0.1:8025/" << false
        << none << 0 << StateEntry << true << false;
    // The first check on a page of links clicks the sixth (index 5) and moves to StateRestart. No
    // failure is reported, but the first-check flag is cleared.
    QTest::newRow("open session, first check: sixth link") << StateEntry << "six links" << kHome << true << QStringList{"click link5"} << 0 << StateRestart << false << false;
    QTest::newRow("first check, five links: fail") << StateEntry << "five links" << kHome << true << none << 0 << StateEntry << true << false;
    QTest::newRow("first check, no links collection: fail") << StateEntry << "no links collection" << kHome << true << none << 0 << StateEntry << true << false;
    QTest::newRow("first check, click error: fail") << StateEntry << "sixth link fails to click" << kHome << true << none << 0 << StateEntry << true << false;
    QTest::newRow("open session, later check: check mail") << StateEntry << "check mail" << kHome << false << QStringList{"click checkmailbutton"} << 0 << StateInbox << false << false;
    QTest::newRow("after login: check mail") << StateLoginSent << "check mail" << kHome << true << QStringList{"click checkmailbutton"} << 0 << StateInbox << false << false;
    // A click error on the check-mail button is no failure: the state stays StateLoginSent to wait
    // for the next page.
    QTest::newRow("check mail click error: wait") << StateLoginSent << "check mail fails to click" << kHome << false << none << 0 << StateLoginSent << false << false;
    // The button is tested before the login fields, so a page with both is taken as logged in.
    QTest::newRow("check mail with login fields counts as logged in") << StateLoginSent << "check mail and login form" << kHome << false
        << QStringList{"click checkmailbutton"} << 0 << StateInbox << false << false;
    QTest::newRow("password only: typed and sent") << StateLoginSent << "password only" << kHome << false
        << QStringList{"value passwd=pa\"ss,word", "submit login_form"} << 0 << StateLoginSent << false << false;
    // At a URL other than the entry one, and not on the first check, a lone password field is
    // filled and sent even from StateEntry.
    QTest::newRow("password only at entry, not first check") << StateEntry << "password only" << kHome << false
        << QStringList{"value passwd=pa\"ss,word", "submit login_form"} << 0 << StateLoginSent << false << false;
    QTest::newRow("password only without form: fail") << StateLoginSent << "password only without form" << kHome << false
        << QStringList{"value passwd=pa\"ss,word"} << 0 << StateEntry << true << false;
    QTest::newRow("password only, form of wrong kind: fail") << StateLoginSent << "password only, form not a form" << kHome << false
        << QStringList{"value passwd=pa\"ss,word"} << 0 << StateEntry << true << false;
    QTest::newRow("password only, passwd not an input: fail") << StateLoginSent << "password only, passwd not an input" << kHome << false
        << none << 0 << StateEntry << true << false;
    // A full login form again after the login was sent means the login was refused: a failure,
    // back to StateEntry.
    QTest::newRow("login form again: rejected") << StateLoginSent << "login form" << kEntry << false << none << 0 << StateEntry << true << false;
    QTest::newRow("neither button nor password: rejected") << StateLoginSent << "empty" << kHome << false << none << 0 << StateEntry << true << false;
    QTest::newRow("inbox: scanned, state kept") << StateInbox << "inbox" << kInbox << false << none << 0 << StateInbox << false << false;
    // A page in the inbox state without the data table fails, whatever else it holds.
    QTest::newRow("inbox without table: fail") << StateInbox << "check mail" << kInbox << false << none << 0 << StateEntry << true << false;
    // In StateRestart the page is not read at all: one navigation to the entry page, then
    // StateEntry.
    QTest::newRow("restart: navigate whatever the page") << StateRestart << "login form" << kEntry << false << none << 1 << StateEntry << false << false;
    QTest::newRow("restart on an empty page") << StateRestart << "empty" << kHome << true << none << 1 << StateEntry << false << false;
    // A state number outside the known ones is handled as a restart, and so is a negative one in
    // the next row.
    QTest::newRow("unknown state counts as restart") << 42 << "check mail" << kHome << false << none << 1 << StateEntry << false << false;
    QTest::newRow("negative state counts as restart") << -1 << "inbox" << kInbox << false << none << 1 << StateEntry << false << false;
}

void TestSessionMachine::transitions()
{
    QFETCH(int, state);
    QFETCH(QString, page);
    QFETCH(QString, url);
    QFETCH(bool, firstCheck);

    Session session;
    FakeHost& host = session.host;
    SessionMachine& machine = session.machine;
    // Starts each row from the state and first-check flag in its data, with a fresh host and
    // machine.
    machine.Reset(state, firstCheck);
    MemoryDocument document;
    Pages().at(page)(document);

    machine.OnDocumentComplete(&document, url);

    QTEST(Describe(document.writes()), "writes");
    QTEST(host.navigations, "navigations");
    QTEST(int(machine.sessionState()), "nextState");
    QTEST(host.failures == 1, "failed");
    // Across the rows, only the blank page leaves the first-check flag set; every page that is
    // handled clears it, whether it fails or not.
    QTEST(machine.isFirstCheck(), "firstCheckAfter");
    // Guards against one page reporting the failure twice, which the boolean column alone would
    // not catch.
    QVERIFY(host.failures <= 1);
}

void TestSessionMachine::missingDocumentIsDropped()
{
    Session session;
    FakeHost& host = session.host;
    SessionMachine& machine = session.machine;
    // With the state given alone, the first-check flag reads as set afterwards.
    machine.Reset(StateRestart);
    // A null document leaves everything as it was: no state change, no flag change, no navigation.
    machine.OnDocumentComplete(nullptr, kHome);
    QCOMPARE(machine.sessionState(), StateRestart);
    QCOMPARE(machine.isFirstCheck(), true);
    QCOMPARE(host.navigations, 0);
}

void TestSessionMachine::inboxScanKeepsListOnFailure()
{
    Session session;
    FakeHost& host = session.host;
    SessionMachine& machine = session.machine;
    machine.Reset(StateInbox);
    MemoryDocument inbox;
    Pages().at("inbox")(inbox);
    machine.OnDocumentComplete(&inbox, kInbox);
    // The new-mail list is flat: sender, subject, then the mail's link made absolute.
    QCOMPARE(machine.newMails().strings(), (QStringList{"Ada", "Hello", "http://127.0.0.1:8025/msg/1"}));
    // A successful inbox read ends the check.
    QCOMPARE(host.checksEnded, 1);

    // Another document completing in the inbox state is scanned again; one
    // without the table fails and keeps the list, and the check still ends.
    MemoryDocument broken;
    machine.OnDocumentComplete(&broken, kInbox);
    QCOMPARE(host.failures, 1);
    QCOMPARE(host.checksEnded, 2);
    // The failed read leaves the list from the last good read, with its one mail.
    QCOMPARE(machine.newMails().mailCount(), 1);
    QCOMPARE(machine.sessionState(), StateEntry);
    QCOMPARE(machine.isFirstCheck(), false);
}

void TestSessionMachine::deferredClickFailure_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("firstCheck");
    QTest::addColumn<int>("predictedState");
    QTest::addColumn<int>("stateAfterFailure");
    QTest::addColumn<int>("failures");

    QTest::newRow("sixth link") << "six links" << kHome << true << StateRestart << StateEntry << 1;
    // A check-mail click taken back returns to StateLoginSent without any failure, the same as the
    // immediate click error in transitions; the sixth link's click taken back reports one failure.
    QTest::newRow("check-mail button") << "check mail" << kHome << false << StateInbox << StateLoginSent << 0;
}

// A click the snapshot took as done but the live page refused takes the
// same path as a click error seen at once.
void TestSessionMachine::deferredClickFailure()
{
    QFETCH(QString, page);
    QFETCH(QString, url);
    QFETCH(bool, firstCheck);

    Session session;
    FakeHost& host = session.host;
    SessionMachine& machine = session.machine;
    machine.Reset(StateEntry, firstCheck);
    MemoryDocument document;
    Pages().at(page)(document);
    machine.OnDocumentComplete(&document, url);
    QTEST(int(machine.sessionState()), "predictedState");

    // Takes back the click made on the last document, as if the live page had refused it.
    machine.OnDeferredClickFailed();
    QTEST(int(machine.sessionState()), "stateAfterFailure");
    QTEST(host.failures, "failures");
    // The flag stays cleared in both rows, whether or not a failure was reported.
    QCOMPARE(machine.isFirstCheck(), false);

    // Only the last click of the last document can be taken back.
    machine.OnDeferredClickFailed();
    // The second call finds no click left to take back, so the failure count stays as it was.
    QTEST(host.failures, "failures");
}

void TestSessionMachine::droppedClick_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("firstCheck");
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("sixth link: Login Failed") << "six links" << true << 1 << false;
    QTest::newRow("check-mail button: clicked again") << "check mail" << false << 0 << true;
}

// A click the live page took but dropped (no page began to load) is a
// failed click: the sixth link's failure is "Login Failed"; the check-mail
// button's waits for the next page, which is the same page read again, and
// its button is clicked once more.
void TestSessionMachine::droppedClick()
{
    QFETCH(QString, page);
    QFETCH(bool, firstCheck);
    QFETCH(bool, readAgain);
    Session session;
    FakeHost& host = session.host;
    SessionMachine& machine = session.machine;
    machine.Reset(StateEntry, firstCheck);
    MemoryDocument document;
    Pages().at(page)(document);
    machine.OnDocumentComplete(&document, kHome);
    // A click that was just made is not yet known to have failed, so no re-read is asked for.
    QVERIFY(!machine.WantsPageAgain());

    // The click is reported as having brought no page; only the check-mail case asks for the same
    // page to be read again.
    machine.OnClickBroughtNoPage();
    QTEST(host.failures, "failures");
    QCOMPARE(machine.WantsPageAgain(), readAgain);
    if (!readAgain)
        return;
    // The check-mail case goes back to waiting after login, so the page read again is handled as
    // after a login.
    QCOMPARE(int(machine.sessionState()), int(StateLoginSent));
    MemoryDocument again;
    Pages().at(page)(again);
    // The same page read again gets the button clicked once more, and the machine moves on to the
    // inbox.
    machine.OnDocumentComplete(&again, kHome);
    QCOMPARE(Describe(again.writes()), QStringList{"click checkmailbutton"});
    QCOMPARE(int(machine.sessionState()), int(StateInbox));
    QVERIFY(!machine.WantsPageAgain());
}

void TestSessionMachine::unreachableEndsTheCheckOnly_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("firstCheck");
    QTest::newRow("entry, first check") << int(StateEntry) << true;
    QTest::newRow("login sent") << int(StateLoginSent) << false;
    QTest::newRow("inbox") << int(StateInbox) << false;
    QTest::newRow("restart") << int(StateRestart) << true;
}

// A load that brought no page is no failed login: no "Login Failed", the
// list stays, the next check starts from the entry page, and a run whose
// first check never reached the service still treats its next one as first.
void TestSessionMachine::unreachableEndsTheCheckOnly()
{
    QFETCH(int, state);
    QFETCH(bool, firstCheck);
    Session session;
    // Reads one inbox first so that there is a one-mail list to keep, then clears checksEnded,
    // which that read raised.
    session.machine.Reset(StateInbox);
    MemoryDocument inbox;
    Pages().at("inbox")(inbox);
    session.machine.OnDocumentComplete(&inbox, kInbox);
    session.host.checksEnded = 0;
    session.machine.Reset(SessionState(state), firstCheck);
    // The cause is given to the host unchanged; the test compares both its kind and its code.
    session.machine.OnServiceUnreachable(kInbox, {OutageCause::ServerError, 503});
    QCOMPARE(session.host.unreachable, 1);
    QCOMPARE(session.host.lastCause, (OutageCause{OutageCause::ServerError, 503}));
    QCOMPARE(session.host.failures, 0);
    QCOMPARE(session.host.navigations, 0);
    // The outage report is the only call made to the host: no end of check, no navigation and no
    // failure.
    QCOMPARE(session.host.checksEnded, 0);
    // Every starting state ends in StateEntry, so the next check begins at the entry page.
    QCOMPARE(session.machine.sessionState(), StateEntry);
    // The first-check flag is kept as it was, so a run whose first check never reached the service
    // treats its next check as first.
    QCOMPARE(session.machine.isFirstCheck(), firstCheck);
    QCOMPARE(session.machine.newMails().mailCount(), 1);

    // An outage reported for about:blank is ignored, like a blank page: the host is not told
    // again.
    session.machine.OnServiceUnreachable(QStringLiteral("about:blank"), {});
    QCOMPARE(session.host.unreachable, 1);
}

// Builds main around a QCoreApplication, as these tests need no widgets; the moc include below is
// needed because the Q_OBJECT test class is declared in this file.
QTEST_GUILESS_MAIN(TestSessionMachine)
#include "tst_session_machine.moc"
