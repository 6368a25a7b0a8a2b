/*
 * Drives the session for the catalogue's roundcube description through pages built by hand, one
 * page per call, and checks what it writes into each page and what it asks of its host. The Host
 * double records each navigation and counts each report, so a test reads the session's choices
 * from those counters. Every test starts after a first check that has already logged in. From
 * there it calls BeginCheck, show, MarkRead or Reset in the order the program would. Each page is
 * kept in m_last until the next one arrives, so its writes can be read after the session has
 * handled it.
 */
#include "session/DescribedSession.h"
#include "session/ServiceCatalog.h"

#include <QtTest>

namespace {

const QString kEntry = QStringLiteral("https://webmail.example.org/");

// The watch as the session sees it: records what the session asks.
struct Host : SessionHost {
    QString userIdText() const override { return QStringLiteral("alice"); }
    QString passwordText() const override { return QStringLiteral("secret"); }
    // Each navigation is recorded in order and also moves location, which locationUrl then reports
    // back.
    void navigateToEntry() override { navigations << kEntry; location = kEntry; }
    void navigateTo(const QString& url) override { navigations << url; location = url; }
    QString locationUrl() const override { return location; }
    void ReportLoginFailed() override { ++loginFailed; }
    void reportAccountLocked() override { ++locked; }
    void endOfCheck() override { ++checksEnded; }
    void reportServiceUnreachable(const OutageCause&) override { ++unreachable; }

    QStringList navigations;
    QString location = kEntry;
    int loginFailed = 0;
    int locked = 0;
    int checksEnded = 0;
    int unreachable = 0;
};

ServiceDescription Roundcube()
{
    // If find yields any alternative but a description, std::get throws std::bad_variant_access
    // and the test fails.
    return std::get<ServiceDescription>(ServiceCatalog(QString()).find(QStringLiteral("roundcube")));
}

// With answer set, the page stands for the service's reply to a sent login, and notice is the
// message that reply shows.
std::unique_ptr<DescribedPage> LoginPage(bool answer = false, const QString& notice = {})
{
    auto page = std::make_unique<DescribedPage>();
    page->kind = DescribedPage::Kind::Login;
    page->loginForm = true;
    page->loginAnswer = answer;
    page->notice = notice;
    return page;
}

// Rows are the unread mails; ready false stands for a list still being filled.
std::unique_ptr<DescribedPage> Inbox(std::vector<DescribedPage::Row> rows, bool ready = true)
{
    auto page = std::make_unique<DescribedPage>();
    page->kind = DescribedPage::Kind::Inbox;
    page->ready = ready;
    page->unreadRows = std::move(rows);
    return page;
}

std::unique_ptr<DescribedPage> PageOf(DescribedPage::Kind kind)
{
    auto page = std::make_unique<DescribedPage>();
    page->kind = kind;
    return page;
}

// A relative link, resolved against the page's address (see inboxRowsGiveSenderSubjectAndLink).
const DescribedPage::Row kAda{QStringLiteral("Ada"), QStringLiteral("ada@example.org"), QStringLiteral("Minutes"),
                              QStringLiteral("./?_task=mail&_uid=1&_action=show")};

} // namespace

// The session on a described service, page by page, on pages built by hand.
class TestDescribedSession : public QObject {
    Q_OBJECT

private slots:
    void init();
    void loginFillsAndSendsTheRealForm();
    void loginPageWithoutItsFormIsLoginFailed();
    void loginAnswerIsToldByItsNotice_data();
    void loginAnswerIsToldByItsNotice();
    void startOverOnceACheck();
    void noticeNotYetUpIsReadAgain();
    void busyPageIsReadAgainAndNothingDone();
    void inboxIsReadOnlyOnceReady();
    void inboxRowsGiveSenderSubjectAndLink();
    void markReadOpensEachMailThenTheInbox();
    void mailAnsweredByTheLoginFormLogsInAndOpensItAgain();
    void pageOfNoKnownKindIsLoginFailed();
    void errorPageStartsOver();
    void sessionOpenAtARunsStartIsSignedOutFirst();
    void markReadNeverOpensTheSignOut();
    void signOutThatCannotBeDoneIsLoginFailed();

private:
    void show(std::unique_ptr<DescribedPage> page, const QString& url = kEntry)
    {
        // The page outlives the call in m_last so the test can inspect what the session wrote into
        // it; the previous page is freed here.
        m_last = std::move(page);
        m_session->OnDocumentComplete(m_last.get(), url);
    }

    Host m_host;
    std::unique_ptr<DescribedSession> m_session;
    std::unique_ptr<DescribedPage> m_last;
};

void TestDescribedSession::init()
{
    // Assigned in place rather than replaced, so the object handed to the session and the one the
    // tests read stay the same.
    m_host = Host();
    m_session = std::make_unique<DescribedSession>(m_host, Roundcube(), kEntry);
    m_session->BeginCheck();
    // The run's first check logged in; the tests begin at a later one.
    show(LoginPage());
    show(Inbox({}));
    m_session->BeginCheck();
    // Counters are cleared after the logged-in first check, so each test counts only its own
    // reports.
    m_host = Host();
}

void TestDescribedSession::loginFillsAndSendsTheRealForm()
{
    // In a later check the login page is met again, and the form is filled from the host's ID and
    // password.
    show(LoginPage());
    const std::vector<DocumentWrite>& writes = m_last->writes();
    QCOMPARE(writes.size(), std::size_t(3));
    QCOMPARE(writes[0].kind, DocumentWrite::PutValue);
    QCOMPARE(writes[0].target.selector, QStringLiteral("#rcmloginuser"));
    QCOMPARE(writes[0].value, QStringLiteral("alice"));
    QCOMPARE(writes[1].target.selector, QStringLiteral("#rcmloginpwd"));
    QCOMPARE(writes[1].value, QStringLiteral("secret"));
    // The form itself is sent: its hidden fields (the request token) go with it.
    QCOMPARE(writes[2].kind, DocumentWrite::Submit);
    QCOMPARE(writes[2].target.selector, QStringLiteral("form#login-form"));
    QCOMPARE(m_session->sessionState(), StateLoginSent);
    QCOMPARE(m_host.loginFailed, 0);
}

void TestDescribedSession::loginPageWithoutItsFormIsLoginFailed()
{
    auto page = LoginPage();
    // Without its form the page does not fit the description: the session reports a failed login
    // and writes nothing.
    page->loginForm = false;
    show(std::move(page));
    QCOMPARE(m_host.loginFailed, 1);
    QVERIFY(m_last->writes().empty());
}

void TestDescribedSession::loginAnswerIsToldByItsNotice_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("loginFailed");
    QTest::addColumn<int>("locked");
    // startedOver counts navigations, since starting over is one navigation to the entry.
    QTest::addColumn<int>("startedOver");
    QTest::newRow("refused") << QStringLiteral("Login failed.") << 1 << 0 << 0;
    QTest::newRow("refused in German") << QStringLiteral("Anmeldung fehlgeschlagen.") << 1 << 0 << 0;
    QTest::newRow("locked") << QStringLiteral("Too many failed login attempts. Try again later.") << 0 << 1 << 0;
    QTest::newRow("locked in French")
        << QStringLiteral("Trop de tentatives de connexion infructueuses. Réessayez ultérieurement.") << 0 << 1 << 0;
    QTest::newRow("start over") << QStringLiteral("Invalid request! No data was saved.") << 0 << 0 << 1;
    QTest::newRow("session gone") << QStringLiteral("Your session is invalid or expired.") << 0 << 0 << 1;
    // A notice the description does not know: never tried again on a guess.
    QTest::newRow("unknown notice") << QStringLiteral("Something else happened") << 1 << 0 << 0;
}

void TestDescribedSession::loginAnswerIsToldByItsNotice()
{
    QFETCH(QString, notice);
    QFETCH(int, loginFailed);
    QFETCH(int, locked);
    QFETCH(int, startedOver);
    // The first page sends the login; the second, with loginAnswer set, is the service's reply
    // carrying the notice.
    show(LoginPage());
    show(LoginPage(true, notice));
    QCOMPARE(m_host.loginFailed, loginFailed);
    QCOMPARE(m_host.locked, locked);
    QCOMPARE(int(m_host.navigations.size()), startedOver);
    // Every row settles the answer, so none asks for the page to be read again.
    QVERIFY(!m_session->WantsPageAgain());
}

void TestDescribedSession::startOverOnceACheck()
{
    show(LoginPage());
    show(LoginPage(true, QStringLiteral("Invalid request! No data was saved.")));
    // The first invalid request sends the session back to the entry, once.
    QCOMPARE(m_host.navigations, QStringList{kEntry});
    show(LoginPage());
    show(LoginPage(true, QStringLiteral("Invalid request! No data was saved.")));
    // A second one in the same check is taken as a refused login, not another start over.
    QCOMPARE(m_host.loginFailed, 1);
    // The next check may start over once again.
    m_session->BeginCheck();
    show(LoginPage());
    show(LoginPage(true, QStringLiteral("Invalid request! No data was saved.")));
    QCOMPARE(m_host.loginFailed, 1);
    // Two navigations in all: one start over for each check.
    QCOMPARE(m_host.navigations.size(), 2);
}

void TestDescribedSession::noticeNotYetUpIsReadAgain()
{
    show(LoginPage());
    show(LoginPage(true));
    // An answer page with no notice yet is read again, and nothing is reported.
    QVERIFY(m_session->WantsPageAgain());
    QCOMPARE(m_host.loginFailed, 0);
    show(LoginPage(true, QStringLiteral("Login failed.")));
    QVERIFY(!m_session->WantsPageAgain());
    QCOMPARE(m_host.loginFailed, 1);

    // A notice that never comes is a refusal in the end, not a wait on.
    init();
    // After init() has set up a fresh session, the login is sent again, and its answer is shown
    // without a notice until the session stops asking.
    show(LoginPage());
    int readings = 0;
    do {
        show(LoginPage(true));
    } while (m_session->WantsPageAgain() && ++readings < 1000);
    // The loop is capped at 1000 readings; the session must give up well before that, with exactly
    // one refusal.
    QVERIFY(readings < 1000);
    QCOMPARE(m_host.loginFailed, 1);
}

void TestDescribedSession::busyPageIsReadAgainAndNothingDone()
{
    auto page = LoginPage();
    page->busy = true;
    show(std::move(page));
    QVERIFY(m_session->WantsPageAgain());
    QVERIFY(m_last->writes().empty());
    // A busy page gets no writes and leaves the state at StateEntry until it is read again.
    QCOMPARE(m_session->sessionState(), StateEntry);

    auto inbox = Inbox({kAda});
    inbox->busy = true;
    // A busy inbox is not read either: no mails are taken and the check is not ended.
    show(std::move(inbox));
    QVERIFY(m_session->WantsPageAgain());
    QCOMPARE(m_host.checksEnded, 0);
    QVERIFY(m_session->newMails().isEmpty());
}

void TestDescribedSession::inboxIsReadOnlyOnceReady()
{
    // An inbox that is not ready yet neither ends the check nor yields mails.
    show(Inbox({}, false));
    QVERIFY(m_session->WantsPageAgain());
    QCOMPARE(m_host.checksEnded, 0);
    show(Inbox({kAda}));
    QVERIFY(!m_session->WantsPageAgain());
    QCOMPARE(m_host.checksEnded, 1);
    QCOMPARE(m_session->newMails().mailCount(), 1);
}

void TestDescribedSession::inboxRowsGiveSenderSubjectAndLink()
{
    // Row links are resolved against this address: ./?_task=mail&_uid=1&_action=show replaces its
    // query, which gives the link checked for Ada below.
    m_host.location = QStringLiteral("https://webmail.example.org/?_task=mail&_token=x");
    show(Inbox({kAda,
                {QString(), QStringLiteral("ben@example.org"), QStringLiteral("Lunch?"), QStringLiteral("/?_uid=2")},
                {QStringLiteral("Eve"), {}, QStringLiteral("Elsewhere"), QStringLiteral("https://evil.example/x")},
                {QStringLiteral("Cy"), {}, QStringLiteral("No link"), QString()}}),
         m_host.location);
    const NewMailList& mails = m_session->newMails();
    // Rows without a usable link still count, so there are 4 and the indexes match the rows.
    QCOMPARE(mails.mailCount(), 4);
    QCOMPARE(mails.sender(0), QStringLiteral("Ada"));
    QCOMPARE(mails.subject(0), QStringLiteral("Minutes"));
    QCOMPARE(mails.link(0), QStringLiteral("https://webmail.example.org/?_task=mail&_uid=1&_action=show"));
    // No name shown: the address.
    QCOMPARE(mails.sender(1), QStringLiteral("ben@example.org"));
    // /?_uid=2 is taken from the host's root.
    QCOMPARE(mails.link(1), QStringLiteral("https://webmail.example.org/?_uid=2"));
    // A link off the service, or none, is no link.
    QCOMPARE(mails.link(2), QString());
    QCOMPARE(mails.link(3), QString());
}

void TestDescribedSession::markReadOpensEachMailThenTheInbox()
{
    const DescribedPage::Row ben{QStringLiteral("Ben"), {}, QStringLiteral("Lunch?"), QStringLiteral("./?_uid=2")};
    show(Inbox({kAda, ben}));
    const QStringList links = m_session->newMails().links();
    // The links are kept for the next check, which opens them one by one.
    m_session->MarkRead(links);
    m_session->BeginCheck();
    m_host.navigations.clear();
    show(Inbox({kAda, ben}));
    // The next inbox ends that check and then opens the first mail. Each mail page opens the next
    // link, and after the last one the session returns to the entry.
    QCOMPARE(m_host.navigations, QStringList{links[0]});
    QCOMPARE(m_host.checksEnded, 1);
    show(PageOf(DescribedPage::Kind::Mail), links[0]);
    QCOMPARE(m_host.navigations.last(), links[1]);
    show(PageOf(DescribedPage::Kind::Mail), links[1]);
    QCOMPARE(m_host.navigations.last(), kEntry);
    QVERIFY(!m_session->hasMailsToMark());
    show(Inbox({}));
    // Back on the inbox, the next check ends with nothing new.
    QCOMPARE(m_host.checksEnded, 2);
    QVERIFY(m_session->newMails().isEmpty());
}

void TestDescribedSession::mailAnsweredByTheLoginFormLogsInAndOpensItAgain()
{
    show(Inbox({kAda}));
    const QString link = m_session->newMails().link(0);
    m_session->MarkRead({link});
    m_session->BeginCheck();
    show(Inbox({kAda}));
    // The session had ended: the mail's address shows the login form.
    show(LoginPage(), link);
    // The login form met on the mail's address is filled and sent as on the entry page, and the
    // mail is still waiting to be marked.
    QCOMPARE(m_last->writes().size(), std::size_t(3));
    QVERIFY(m_session->hasMailsToMark());
    show(Inbox({kAda}));
    // Once logged in, the inbox leads back to the same mail.
    QCOMPARE(m_host.navigations.last(), link);
    show(PageOf(DescribedPage::Kind::Mail), link);
    QVERIFY(!m_session->hasMailsToMark());
    QCOMPARE(m_host.loginFailed, 0);
}

void TestDescribedSession::pageOfNoKnownKindIsLoginFailed()
{
    // A page that fits no kind in the description is treated as a failed login.
    show(PageOf(DescribedPage::Kind::Unknown));
    QCOMPARE(m_host.loginFailed, 1);
}

void TestDescribedSession::errorPageStartsOver()
{
    // An error page sends the session to the entry the first time in a check; a second one is a
    // failed login.
    show(PageOf(DescribedPage::Kind::Error));
    QCOMPARE(m_host.navigations, QStringList{kEntry});
    QCOMPARE(m_host.loginFailed, 0);
    show(PageOf(DescribedPage::Kind::Error));
    QCOMPARE(m_host.loginFailed, 1);
}

// A run that finds a session open (the entry address shows the inbox) signs
// it out by the service's own sign-out, then logs in with the window's ID,
// as the built-in service does.
void TestDescribedSession::sessionOpenAtARunsStartIsSignedOutFirst()
{
    m_session->Reset();
    m_session->BeginCheck();
    show(Inbox({kAda}, false));  // still being filled: nothing done yet
    QVERIFY(m_last->writes().empty());
    // Once the list is filled, the open session is signed out by clicking the service's own
    // sign-out link, and this inbox does not end the check.
    show(Inbox({kAda}));
    const std::vector<DocumentWrite>& writes = m_last->writes();
    QCOMPARE(writes.size(), std::size_t(1));
    QCOMPARE(writes[0].kind, DocumentWrite::Click);
    QCOMPARE(writes[0].target.selector, QStringLiteral("a.logout"));
    QCOMPARE(m_host.checksEnded, 0);
    // The login page that follows the sign-out is answered with the window's ID, and the next
    // inbox ends the first check.
    show(LoginPage());
    QCOMPARE(m_last->writes().size(), std::size_t(3));
    QCOMPARE(m_session->sessionState(), StateLoginSent);
    show(Inbox({kAda}));
    QCOMPARE(m_host.checksEnded, 1);
    QCOMPARE(m_session->newMails().mailCount(), 1);
    // Later checks of the run read the inbox as it is.
    m_session->BeginCheck();
    show(Inbox({kAda}));
    QVERIFY(m_last->writes().empty());
    QCOMPARE(m_host.checksEnded, 2);
    QCOMPARE(m_host.loginFailed, 0);
}

// A sign-out the live page did not take, or that brought no page twice:
// the pages do not fit the description, and no login is sent. Dropped once,
// it is made again on the page read again.
void TestDescribedSession::signOutThatCannotBeDoneIsLoginFailed()
{
    m_session->Reset();
    m_session->BeginCheck();
    show(Inbox({kAda}));
    QCOMPARE(m_last->writes().size(), std::size_t(1));
    // A sign-out click that the page refused fails at once.
    m_session->OnDeferredClickFailed();
    QCOMPARE(m_host.loginFailed, 1);

    m_session->Reset();
    m_session->BeginCheck();
    show(Inbox({kAda}));
    // A click that brought no page is tried once more: the page is wanted again, and the count
    // stays at 1, left over from the first part.
    m_session->OnClickBroughtNoPage();
    QCOMPARE(m_host.loginFailed, 1);
    QVERIFY(m_session->WantsPageAgain());
    show(Inbox({kAda}));
    QCOMPARE(m_last->writes().size(), std::size_t(1));
    QCOMPARE(m_last->writes()[0].kind, DocumentWrite::Click);
    m_session->OnClickBroughtNoPage();
    // The second empty click fails too, which makes 2, and no check has ended.
    QCOMPARE(m_host.loginFailed, 2);
    QCOMPARE(m_host.checksEnded, 0);
}

// A row whose link is the sign-out's (or another page the inbox links to
// outside its rows) is never opened to mark it read.
void TestDescribedSession::markReadNeverOpensTheSignOut()
{
    // Its link resolves to the sign-out address listed among the inbox's own pages.
    const DescribedPage::Row eve{QStringLiteral("Eve"), {}, QStringLiteral("Bye"),
                                 QStringLiteral("./?_task=logout&_token=abc")};
    const auto inbox = [&] {
        auto page = Inbox({eve, kAda});
        page->ownPages = QStringList{QStringLiteral("https://webmail.example.org/?_task=logout&_token=abc"),
                                     QStringLiteral("https://webmail.example.org/?_task=settings")};
        return page;
    };
    show(inbox());
    QCOMPARE(m_session->newMails().mailCount(), 2);
    // Both rows count as mails, but marking opens only Ada's link at index 1; Eve's is skipped.
    m_session->MarkRead(m_session->newMails().links());
    m_session->BeginCheck();
    m_host.navigations.clear();
    show(inbox());
    QCOMPARE(m_host.navigations, QStringList{m_session->newMails().link(1)});
    show(PageOf(DescribedPage::Kind::Mail), m_session->newMails().link(1));
    // With Ada's mail opened, the session returns to the entry and nothing is left to mark.
    QCOMPARE(m_host.navigations.last(), kEntry);
    QVERIFY(!m_session->hasMailsToMark());
}

QTEST_GUILESS_MAIN(TestDescribedSession)
#include "tst_described_session.moc"
