/*
 * Tests the service that StandinServer runs on a loopback port, through real HTTP: login with a
 * cookie session, a password asked twice, the logout link, inbox rows and read marking, delivery
 * by POST, escaping of mail text, and malformed requests. Browser wraps an httplib client and
 * carries the session cookie from one request to the next. RawRequest writes bytes straight to a
 * socket for requests that httplib would not form. Every test except the data function starts a
 * server of its own, so no session or mail passes from one test to another.
 */
#include "StandinPages.h"
#include "StandinServer.h"

#include <httplib.h>

#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A client that keeps the service's cookie between requests, as a browser does.
struct Browser {
    explicit Browser(int port) : client("127.0.0.1", port) {}
    httplib::Result get(const std::string& path) { return client.Get(path.c_str(), headers()); }
    // Only post records a Set-Cookie, so a cookie set in answer to a GET is never kept.
    httplib::Result post(const std::string& path, const httplib::Params& params)
    {
        httplib::Result result = client.Post(path.c_str(), headers(), params);
        if (result && result->has_header("Set-Cookie")) {
            const std::string cookie = result->get_header_value("Set-Cookie");
            // Keeps the part before the first ';', so "sid=abc; Path=/" becomes "sid=abc", which
            // is then sent back unchanged as the Cookie header.
            sid = cookie.substr(0, cookie.find(';'));
        }
        return result;
    }
    // With no session yet, no Cookie header is sent at all.
    httplib::Headers headers() const { return sid.empty() ? httplib::Headers{} : httplib::Headers{{"Cookie", sid}}; }

    httplib::Client client;
    std::string sid;
};

// Returns the status line and headers, or an empty string when the connection is refused.
std::string RawRequest(int port, const std::string& request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    [[maybe_unused]] ssize_t sent = ::send(fd, request.data(), request.size(), 0);
    // Longer than the service's own 5 s read timeout, which some of these
    // requests run into before the service answers.
    timeval timeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // The status line and headers are all this looks at.
    std::string answer;
    char buffer[4096];
    // Stops as soon as the blank line that ends the headers has arrived, or when recv returns 0
    // (peer closed) or -1 (timeout). Any body bytes read along with the headers stay in the
    // answer.
    for (ssize_t n; answer.find("\r\n\r\n") == std::string::npos && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, std::size_t(n));
    ::close(fd);
    return answer;
}

// Counts matches that do not overlap, because the search resumes past each match: Count("aaaa",
// "aa") is 2.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += what.size())
        ++n;
    return n;
}

} // namespace

class TestStandin : public QObject {
    Q_OBJECT

private slots:
    void loginAndSessionByCookie();
    void wrongPasswordShowsLoginFormAgain();
    void passwordAskedTwice();
    void sixthLinkSignsOut();
    void inboxRowsAndReadMarking();
    void deliveryOverHttp();
    void mailTextIsEscaped();
    void badRequests_data();
    void badRequests();
};

// Checks the entry page's form fields, then that the session cookie opens /home, and that the
// entry page then redirects to it.
void TestStandin::loginAndSessionByCookie()
{
    StandinServer server({});
    const int port = server.start();
    QVERIFY(port > 0);
    Browser browser(port);

    httplib::Result entry = browser.get("/");
    QCOMPARE(entry->status, 200);
    QVERIFY(entry->body.find("id=\"login_form\"") != std::string::npos);
    QVERIFY(entry->body.find("id=\"login\"") != std::string::npos);
    QVERIFY(entry->body.find("id=\"passwd\"") != std::string::npos);
    // Without a session, /inbox answers with a redirect, not the page.
    QCOMPARE(browser.get("/inbox")->status, 302);  // no session yet

    httplib::Result login = browser.post("/login", {{"login", "demo"}, {"passwd", "demo"}});
    QCOMPARE(login->status, 303);
    QCOMPARE(login->get_header_value("Location"), std::string("/home"));
    // The sid here comes from the login answer's Set-Cookie.
    QVERIFY(!browser.sid.empty());

    // With the session open the entry page leads to a page at another address.
    httplib::Result again = browser.get("/");
    QCOMPARE(again->status, 302);
    QCOMPARE(again->get_header_value("Location"), std::string("/home"));
    httplib::Result home = browser.get("/home");
    QCOMPARE(home->status, 200);
    QVERIFY(home->body.find("id=\"checkmailbutton\"") != std::string::npos);
    // sixthLinkSignsOut relies on there being at least six links.
    QVERIFY(Count(home->body, "<a href=") >= 6);
}

void TestStandin::wrongPasswordShowsLoginFormAgain()
{
    StandinServer server({});
    Browser browser(server.start());
    httplib::Result answer = browser.post("/login", {{"login", "demo"}, {"passwd", "wrong"}});
    QCOMPARE(answer->status, 200);
    QVERIFY(answer->body.find("id=\"login\"") != std::string::npos);
    // A failed login must not open a session.
    QVERIFY(browser.sid.empty());
}

// With askPasswordTwice set, /login answers with a form that asks only for the password, and /home
// stays closed until /login2 gets the right password.
void TestStandin::passwordAskedTwice()
{
    StandinServer::Options options;
    options.askPasswordTwice = true;
    StandinServer server(options);
    Browser browser(server.start());

    httplib::Result first = browser.post("/login", {{"login", "demo"}, {"passwd", "demo"}});
    QCOMPARE(first->status, 200);
    QVERIFY(first->body.find("id=\"passwd\"") != std::string::npos);
    QVERIFY(first->body.find("id=\"login\"") == std::string::npos);
    QVERIFY(first->body.find("id=\"login_form\"") != std::string::npos);
    QCOMPARE(browser.get("/home")->status, 302);  // not yet in

    // A wrong second password shows the form again (200), not a redirect.
    QCOMPARE(browser.post("/login2", {{"passwd", "wrong"}})->status, 200);
    QCOMPARE(browser.get("/home")->status, 302);
    QCOMPARE(browser.post("/login2", {{"passwd", "demo"}})->status, 303);
    QCOMPARE(browser.get("/home")->status, 200);
}

void TestStandin::sixthLinkSignsOut()
{
    StandinServer server({});
    Browser browser(server.start());
    browser.post("/login", {{"login", "demo"}, {"passwd", "demo"}});
    const std::string home = browser.get("/home")->body;

    std::vector<std::string> links;
    // The capture group takes the href value, so links holds the addresses in page order.
    const std::regex href("<a href=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(home.begin(), home.end(), href); it != std::sregex_iterator(); ++it)
        links.push_back((*it)[1]);
    QVERIFY(links.size() >= 6);
    QCOMPARE(links[5], std::string("/logout"));

    httplib::Result out = browser.get(links[5]);
    QCOMPARE(out->status, 302);
    QCOMPARE(out->get_header_value("Location"), std::string("/"));
    // The Browser still sends its old sid because the logout was a GET. A redirect here therefore
    // shows that the server ended that session.
    QCOMPARE(browser.get("/home")->status, 302);
    // With the session gone, the entry page is served again instead of redirecting to /home.
    QCOMPARE(browser.get("/")->status, 200);
}

void TestStandin::inboxRowsAndReadMarking()
{
    StandinServer server({});
    // deliver returns the new mail's id, which is used below to open it.
    const int first = server.deliver("Ada", "Hello");
    server.deliver("Ben", "Lunch");
    Browser browser(server.start());
    browser.post("/login", {{"login", "demo"}, {"passwd", "demo"}});

    std::string inbox = browser.get("/inbox")->body;
    QVERIFY(inbox.find("<table id=\"datatable\">") != std::string::npos);
    QVERIFY(inbox.find("<tr><th></th><th>From</th>") != std::string::npos);
    QCOMPARE(Count(inbox, "<tr class=\"msgnew\">"), 2);
    // The first mail delivered is expected to have id 1, both as the checkbox value and in its
    // /msg/ link.
    QVERIFY(inbox.find("<td><input type=\"checkbox\" name=\"sel\" value=\"1\"></td><td>Ada</td><td><a href=\"/msg/1\">Hello</a></td>")
            != std::string::npos);

    // Opening a message marks it read, so the rows of class msgnew drop from 2 to 1.
    QCOMPARE(browser.get("/msg/" + std::to_string(first))->status, 200);
    inbox = browser.get("/inbox")->body;
    QCOMPARE(Count(inbox, "<tr class=\"msgnew\">"), 1);
    // mails() is in delivery order here: index 0 is Ada's mail, the one that was opened.
    QVERIFY(server.mails()[0].read);
    QVERIFY(!server.mails()[1].read);

    // The inbox layout changes on the running server, without a restart or a new login.
    server.setInboxWithoutTable(true);
    QVERIFY(browser.get("/inbox")->body.find("datatable") == std::string::npos);
}

void TestStandin::deliveryOverHttp()
{
    StandinServer server({});
    Browser browser(server.start());
    // A delivery needs both from and subject; with subject missing the answer is 400.
    httplib::Result delivered = browser.post("/deliver", {{"from", "Cy"}, {"subject", "News"}});
    QCOMPARE(delivered->status, 201);
    QCOMPARE(server.mails().size(), 1u);
    QCOMPARE(server.mails()[0].from, std::string("Cy"));
    QCOMPARE(browser.post("/deliver", {{"from", "Cy"}})->status, 400);
}

void TestStandin::mailTextIsEscaped()
{
    StandinServer server({});
    // The sender and the subject carry HTML that would run if it were copied into the inbox page
    // as is.
    server.deliver("<script>fetch('/pwned')</script>", "\"><img src=x onerror=alert(1)>");
    Browser browser(server.start());
    browser.post("/login", {{"login", "demo"}, {"passwd", "demo"}});
    const std::string inbox = browser.get("/inbox")->body;
    QVERIFY(inbox.find("<script>fetch") == std::string::npos);
    QVERIFY(inbox.find("<img src=x") == std::string::npos);
    QVERIFY(inbox.find("&lt;script&gt;fetch(&#39;/pwned&#39;)&lt;/script&gt;") != std::string::npos);
    // All five characters & " ' < > are turned into entities.
    QCOMPARE(standin::EscapeHtml("a&b\"c'<>"), std::string("a&amp;b&quot;c&#39;&lt;&gt;"));
}

void TestStandin::badRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("garbage line") << QByteArray("GARBAGE\r\n\r\n");
    QTest::newRow("unknown path") << QByteArray("GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n");
    // Twenty nines is more than a 64-bit unsigned integer holds; sid=x names no open session.
    QTest::newRow("message id too large") << QByteArray("GET /msg/99999999999999999999 HTTP/1.1\r\nHost: x\r\nCookie: sid=x\r\n\r\n");
    QTest::newRow("login without fields") << QByteArray("POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
    // A negative Content-Length must be refused, not read as a body size.
    QTest::newRow("bad content length") << QByteArray("POST /deliver HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n");
    QTest::newRow("wrong method") << QByteArray("DELETE / HTTP/1.1\r\nHost: x\r\n\r\n");
}

void TestStandin::badRequests()
{
    QFETCH(QByteArray, request);
    StandinServer server({});
    const int port = server.start();
    const std::string answer = RawRequest(port, request.toStdString());
    // A redirect to the entry page is the service's answer to a stranger; any
    // other answer must be a client error.
    const bool clientError = answer.rfind("HTTP/1.1 4", 0) == 0;
    const bool toEntry = answer.rfind("HTTP/1.1 302", 0) == 0 && answer.find("Location: /\r\n") != std::string::npos;
    // No reply, or a refused connection, gives an empty answer, which fails both tests. The first
    // 40 characters are shown on failure.
    QVERIFY2(clientError || toEntry, answer.substr(0, 40).c_str());
    // And the service still serves.
    QCOMPARE(Browser(port).get("/")->status, 200);
}

// Runs the tests without a GUI application object; only networking and the event loop are needed.
QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
