#include "StandinServer.h"

#include "StandinPages.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <random>
#include <utility>

using namespace standin;

namespace {

const char kHtml[] = "text/html; charset=utf-8";
const char kSessionCookie[] = "sid";

// Finds "sid=" at the header's start or after a space or semicolon, so a cookie such as "xsid=" is
// passed over. The value runs to the next semicolon or the end: "a=1; sid=abc; b=2" gives "abc".
// With no sid it returns an empty string.
std::string SessionIdOf(const httplib::Request& request)
{
    const std::string cookies = request.get_header_value("Cookie");
    const std::string key = std::string(kSessionCookie) + "=";
    std::size_t pos = 0;
    while ((pos = cookies.find(key, pos)) != std::string::npos) {
        if (pos == 0 || cookies[pos - 1] == ' ' || cookies[pos - 1] == ';') {
            const std::size_t start = pos + key.size();
            return cookies.substr(start, cookies.find(';', start) - start);
        }
        // Steps past this non-matching occurrence and searches on.
        pos += key.size();
    }
    return {};
}

// Local time to the minute; this is the date shown on the inbox and message pages.
std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Unread mails get the msgnew class. The checkbox carries the id, the subject links to /msg/<id>,
// and all mail text is escaped.
std::string InboxRow(const StandinServer::Mail& mail)
{
    const std::string id = std::to_string(mail.id);
    return std::string(mail.read ? "<tr>" : "<tr class=\"msgnew\">") + "<td><input type=\"checkbox\" name=\"sel\" value=\""
        + id + "\"></td><td>" + EscapeHtml(mail.from) + "</td><td><a href=\"/msg/" + id + "\">"
        + EscapeHtml(mail.subject) + "</a></td><td>" + EscapeHtml(mail.date) + "</td></tr>\n";
}

} // namespace

StandinServer::StandinServer(Options options)
    : m_options(std::move(options))
    , m_server(std::make_unique<httplib::Server>())
{
    // Routes are registered before start binds the port.
    routes();
}

StandinServer::~StandinServer()
{
    stop();
}

std::vector<std::string> StandinServer::sessionIds() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> ids;
    for (const auto& [id, session] : m_sessions)
        ids.push_back(id);
    return ids;
}

// Four 32-bit random values, each written as eight hex digits, give a 32-character id. The 9-byte
// buffer holds the eight digits and the terminator.
std::string StandinServer::newSessionId()
{
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", unsigned(random()));
        id += part;
    }
    return id;
}

void StandinServer::routes()
{
    // Also run again by setDown(false) on a fresh server object, so every handler must be set up
    // here.
    httplib::Server& server = *m_server;
    // A browser keeps several connections open and idle; a hung request
    // holds one more. Enough workers that neither delays the others.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Runs for every request before its route, holding m_mutex. The waits below release the mutex
    // while they sleep, so other requests and the control calls go on. The hit is counted before
    // any fault, so faulted requests are counted too.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(m_mutex);
        if (!m_firstRequest)
            m_firstRequest = std::chrono::steady_clock::now();
        ++m_hits[request.path];
        if (m_options.logRequests) {
            std::printf("%s %s\n", request.method.c_str(), request.path.c_str());
            std::fflush(stdout);
        }
        // ServerError answers at once with 500, and the route never runs.
        if (faultApplies(request.path) && m_fault == Fault::ServerError) {
            response.status = 500;
            response.set_content("<html><body><h1>Internal Server Error</h1></body></html>", kHtml);
            return httplib::Server::HandlerResponse::Handled;
        }
        // Hang blocks until the server stops or goes down, or until the fault is cleared or its
        // prefix no longer matches.
        if (faultApplies(request.path) && m_fault == Fault::Hang)
            m_stopping.wait(lock, [&] { return m_stopped || m_down || !faultApplies(request.path) || m_fault != Fault::Hang; });
        // The delay ends early on stop or down; the favicon request is never slowed.
        if (m_pageDelayMs > 0 && request.path != "/favicon.ico")
            m_stopping.wait_for(lock, std::chrono::milliseconds(m_pageDelayMs), [&] { return m_stopped || m_down; });
        if (m_holdPages && request.path != "/favicon.ico") {
            // m_heldPages counts the requests waiting here; releasePage and the lines below keep
            // it in step.
            ++m_heldPages;
            m_stopping.wait(lock, [&] { return m_stopped || m_down || !m_holdPages || m_pageReleases > 0; });
            // Let through: its release took it off the count already.
            if (m_pageReleases > 0)
                --m_pageReleases;
            else
                --m_heldPages;
        }
        // Unhandled passes the request on to its route.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Runs after each route, again under the lock.
    server.set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        if (m_cacheable)
            response.set_header("Cache-Control", "public, max-age=3600");
        if (!faultApplies(request.path) || m_fault != Fault::CutShort || response.body.empty())
            return;
        // Kept in a shared_ptr so the copyable provider can carry it. For example, a 1001-byte
        // body sends its first 500 bytes.
        auto half = std::make_shared<std::string>(response.body.substr(0, response.body.size() / 2));
        response.body.clear();
        response.set_header("Connection", "close");
        // Half the page in a chunk, then the connection ends without the
        // closing chunk: the browser sees a body cut short.
        response.set_chunked_content_provider(kHtml, [half](std::size_t, httplib::DataSink& sink) {
            sink.write(half->data(), half->size());
            return false;
        });
    });

    // While a session is open the entry page is not shown: its visitor goes
    // on to the service's own start page, at another address.
    server.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        // A signed-in session is sent to /home; no session, or one still waiting for its second
        // password, gets the sign-in page.
        auto session = m_sessions.find(SessionIdOf(request));
        if (session != m_sessions.end() && session->second.loggedIn)
            response.set_redirect("/home");
        else
            response.set_content(withInjectedScript(request.path, LoginPage()), kHtml);
    });

    server.Post("/login", [this](const httplib::Request& request, httplib::Response& response) {
        // A form missing either field is answered 400. Wrong credentials get the sign-in page
        // again with the default status.
        if (!request.has_param("login") || !request.has_param("passwd")) {
            response.status = 400;
            return;
        }
        if (request.get_param_value("login") != m_options.user
            || request.get_param_value("passwd") != m_options.password) {
            response.set_content(LoginPage(), kHtml);
            return;
        }
        const std::string id = newSessionId();
        {
            std::lock_guard lock(m_mutex);
            // With askPasswordTwice, the session stays not signed in until /login2 accepts the
            // password.
            m_sessions[id].loggedIn = !m_options.askPasswordTwice;
        }
        // The cookie is set in both cases, since /login2 finds the half-open session by it.
        response.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + id + "; Path=/; HttpOnly; SameSite=Lax");
        // 303 makes the browser fetch /home with GET after the POST.
        if (m_options.askPasswordTwice)
            response.set_content(PasswordOnlyPage(), kHtml);
        else
            response.set_redirect("/home", 303);
    });

    server.Post("/login2", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        auto session = m_sessions.find(SessionIdOf(request));
        // Only the password is checked here. An unknown session or a wrong password starts the
        // sign-in over.
        if (session == m_sessions.end() || request.get_param_value("passwd") != m_options.password) {
            response.set_content(LoginPage(), kHtml);
            return;
        }
        session->second.loggedIn = true;
        response.set_redirect("/home", 303);
    });

    // Every other page needs a session; without one it sends its visitor to
    // the entry page.
    auto loggedIn = [this](const httplib::Request& request, httplib::Response& response) {
        // Called only by routes that already hold m_mutex. On failure it leaves a redirect to / in
        // the response.
        auto session = m_sessions.find(SessionIdOf(request));
        if (session != m_sessions.end() && session->second.loggedIn)
            return true;
        response.set_redirect("/");
        return false;
    };

    server.Get("/home", [this, loggedIn](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        if (!loggedIn(request, response))
            return;
        int unread = 0;
        for (const Mail& mail : m_mails)
            unread += mail.read ? 0 : 1;
        response.set_content(withInjectedScript(request.path,
                                                ServicePage("Home", "<p>Welcome, " + EscapeHtml(m_options.user)
                                                                        + ". You have " + std::to_string(unread)
                                                                        + " unread mails.</p>\n")),
                             kHtml);
    });

    server.Get("/inbox", [this, loggedIn](const httplib::Request& request, httplib::Response& response) {
        int delayMs = 0;
        {
            std::lock_guard lock(m_mutex);
            // Swapping takes the delay and resets it to zero, so it slows one inbox request only.
            std::swap(delayMs, m_nextInboxDelayMs);
        }
        // The sleep happens outside the lock, so other requests are not held up.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        std::lock_guard lock(m_mutex);
        if (!loggedIn(request, response))
            return;
        if (m_inboxWithoutTable) {
            response.set_content(ServicePage("Inbox", "<p>The inbox cannot be shown just now.</p>\n"), kHtml);
            return;
        }
        std::string table = "<table id=\"datatable\">\n<tr><th></th><th>From</th><th>Subject</th><th>Date</th></tr>\n";
        // Reverse order shows the newest mail first, since deliver appends mails with rising ids.
        for (auto mail = m_mails.rbegin(); mail != m_mails.rend(); ++mail)
            table += InboxRow(*mail);
        // Extra rows go in as raw HTML, inside the table.
        table += m_extraInboxRows + "</table>\n";
        response.set_content(withInjectedScript(request.path, ServicePage("Inbox", table)), kHtml);
        // exchange clears the flag, so sessions are dropped once, after this inbox has been built.
        // Pages that need a session then redirect to /.
        if (std::exchange(m_forgetSessionsAfterInbox, false))
            m_sessions.clear();
    });

    server.Get(R"(/msg/(\d+))", [this, loggedIn](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        if (!loggedIn(request, response))
            return;
        const std::string digits = request.matches[1];
        int id = 0;
        // from_chars fails on a number too large for int, such as /msg/99999999999, which then
        // gets 404 like an unknown id.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        auto mail = std::find_if(m_mails.begin(), m_mails.end(), [id](const Mail& m) { return m.id == id; });
        if (error != std::errc() || mail == m_mails.end()) {
            response.status = 404;
            return;
        }
        // Opening a message marks it read, and the inbox rows and the home count then show it as
        // read.
        if (!m_messagePagesLeaveUnread)
            mail->read = true;
        response.set_content(ServicePage(EscapeHtml(mail->subject),
                                         "<h2>" + EscapeHtml(mail->subject) + "</h2>\n<p>From: " + EscapeHtml(mail->from)
                                             + "<br>Date: " + EscapeHtml(mail->date)
                                             + "</p>\n<p>This message lives in the stand-in service.</p>\n"),
                             kHtml);
    });

    for (const char* path : {"/compose", "/contacts", "/settings", "/help"}) {
        server.Get(path, [this, loggedIn, path](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            // path + 1 drops the leading slash for the title, so /help is titled help.
            if (loggedIn(request, response))
                response.set_content(ServicePage(path + 1, "<p>Nothing to see here in the stand-in.</p>\n"), kHtml);
        });
    }

    server.Get("/logout", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        // Needs no session: an unknown id erases nothing, and the cookie is expired with Max-Age=0
        // either way.
        m_sessions.erase(SessionIdOf(request));
        response.set_header("Set-Cookie", std::string(kSessionCookie) + "=; Path=/; Max-Age=0");
        response.set_redirect("/");
    });

    server.Post("/deliver", [this](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_param("from") || !request.has_param("subject")) {
            response.status = 400;
            return;
        }
        // Needs no session; answers 201 with the new mail's id as plain text.
        const int id = deliver(request.get_param_value("from"), request.get_param_value("subject"));
        response.status = 201;
        response.set_content(std::to_string(id) + "\n", "text/plain");
    });
}

bool StandinServer::faultApplies(const std::string& path) const
{
    // Matches by prefix, so "/msg" applies to /msg/3 and also to /msgs. Callers hold m_mutex,
    // since this reads m_fault.
    return m_fault != Fault::None && path.compare(0, m_faultPrefix.size(), m_faultPrefix) == 0;
}

void StandinServer::setFault(Fault fault, const std::string& pathPrefix)
{
    {
        std::lock_guard lock(m_mutex);
        m_fault = fault;
        m_faultPrefix = pathPrefix;
    }
    // Notified after the lock is released, so hung requests wake and test the new fault.
    m_stopping.notify_all();  // hung requests go on
}

void StandinServer::setDown(bool down)
{
    // Going down wakes every waiting request so it returns early, then stops and joins the
    // listener.
    if (down) {
        {
            std::lock_guard lock(m_mutex);
            m_down = true;
        }
        m_stopping.notify_all();
        stopListening();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_down = false;
    }
    // A server once stopped does not listen again: a new one on the same port.
    m_server = std::make_unique<httplib::Server>();
    routes();
    // If the port cannot be bound again, the server stays down without listening.
    if (m_server->bind_to_port("127.0.0.1", m_port))
        listenInThread();
}

void StandinServer::listenInThread()
{
    // listen_after_bind runs the accept loop on its own thread until stop is called.
    m_listener = std::thread([this] { m_server->listen_after_bind(); });
    // Until its loop runs, a stop() would be lost and the thread never end.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void StandinServer::stopListening()
{
    // stop ends the accept loop; the join then waits for the listener thread to finish.
    m_server->stop();
    if (m_listener.joinable())
        m_listener.join();
}

int StandinServer::start(int port)
{
    // Port 0 takes any free port. A failed bind returns -1, and nothing is started.
    if (port == 0)
        m_port = m_server->bind_to_any_port("127.0.0.1");
    else
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    if (m_port < 0)
        return -1;
    listenInThread();
    // The timed deliverer runs only when an interval is set.
    if (m_options.deliverEverySeconds > 0)
        m_deliverer = std::thread([this] { deliverOnTimer(); });
    return m_port;
}

void StandinServer::stop()
{
    {
        std::lock_guard lock(m_mutex);
        // m_stopped ends every wait in the handlers and in the deliverer's loop.
        m_stopped = true;
    }
    m_stopping.notify_all();
    stopListening();
    if (m_deliverer.joinable())
        m_deliverer.join();
}

std::string StandinServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void StandinServer::deliverOnTimer()
{
    // Senders cycle by n mod 3 and subjects by n mod 4, so the pairs repeat every 12 deliveries.
    static const char* const senders[] = {"Ada Example <ada@larkspur.example>", "Ben Sample <ben@lark.example>",
                                          "Newsletter <news@flowers.example>"};
    static const char* const subjects[] = {"Lunch on Friday?", "Your garden order has shipped",
                                           "Minutes of the Tuesday meeting", "Photos from the trip"};
    for (unsigned n = 0;; ++n) {
        std::unique_lock lock(m_mutex);
        // Waits for the interval, or returns as soon as stop sets m_stopped.
        if (m_stopping.wait_for(lock, std::chrono::seconds(m_options.deliverEverySeconds), [this] { return m_stopped; }))
            return;
        // Unlocked first, since deliver takes m_mutex itself and std::mutex is not recursive.
        lock.unlock();
        deliver(senders[n % std::size(senders)], subjects[n % std::size(subjects)]);
    }
}

int StandinServer::deliver(const std::string& from, const std::string& subject)
{
    std::lock_guard lock(m_mutex);
    // Ids rise from m_nextId; each mail arrives unread and dated now.
    const int id = m_nextId++;
    m_mails.push_back(Mail{id, from, subject, Now(), false});
    return id;
}

std::vector<StandinServer::Mail> StandinServer::mails() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, taken under the lock.
    return m_mails;
}

std::optional<std::chrono::steady_clock::time_point> StandinServer::firstRequestTime() const
{
    std::lock_guard lock(m_mutex);
    return m_firstRequest;
}

int StandinServer::hits(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_hits.find(path);
    // Zero for a path never requested.
    return found == m_hits.end() ? 0 : found->second;
}

void StandinServer::setCacheable(bool cacheable)
{
    std::lock_guard lock(m_mutex);
    m_cacheable = cacheable;
}

void StandinServer::setInboxWithoutTable(bool without)
{
    std::lock_guard lock(m_mutex);
    // The inbox then shows a message in place of its table.
    m_inboxWithoutTable = without;
}

void StandinServer::setExtraInboxRows(const std::string& html)
{
    std::lock_guard lock(m_mutex);
    m_extraInboxRows = html;
}

void StandinServer::setMessagePagesLeaveUnread(bool leave)
{
    std::lock_guard lock(m_mutex);
    m_messagePagesLeaveUnread = leave;
}

void StandinServer::forgetSessions()
{
    std::lock_guard lock(m_mutex);
    // Every session ends, so pages that need a session then redirect to /.
    m_sessions.clear();
}

bool StandinServer::isRead(int id) const
{
    std::lock_guard lock(m_mutex);
    const auto mail = std::find_if(m_mails.begin(), m_mails.end(), [id](const Mail& m) { return m.id == id; });
    // False for an unknown id.
    return mail != m_mails.end() && mail->read;
}

void StandinServer::forgetSessionsAfterNextInbox()
{
    std::lock_guard lock(m_mutex);
    m_forgetSessionsAfterInbox = true;
}

void StandinServer::markRead(int id)
{
    std::lock_guard lock(m_mutex);
    // An unknown id changes nothing.
    for (Mail& mail : m_mails) {
        if (mail.id == id)
            mail.read = true;
    }
}

std::string StandinServer::withInjectedScript(const std::string& path, std::string html)
{
    // Callers hold m_mutex. The script reaches only pages served by /, /home and /inbox, and only
    // when the request path equals the path that was set.
    if (m_script.empty() || path != m_scriptPath)
        return html;
    // Inserted before the last </body>. A page without one is left unchanged, yet a once-only
    // script is still used up.
    const std::size_t end = html.rfind("</body>");
    if (end != std::string::npos)
        html.insert(end, "<script>" + m_script + "</script>\n");
    if (m_scriptOnce)
        m_script.clear();
    return html;
}

void StandinServer::setPageDelay(int milliseconds)
{
    std::lock_guard lock(m_mutex);
    // Zero or less turns the delay off. It applies to requests that reach the pre-routing handler
    // afterwards.
    m_pageDelayMs = milliseconds;
}

void StandinServer::holdPages(bool hold)
{
    std::lock_guard lock(m_mutex);
    m_holdPages = hold;
    // Turning holding off wakes the held requests so they go on.
    m_stopping.notify_all();
}

int StandinServer::heldPages() const
{
    std::lock_guard lock(m_mutex);
    return m_heldPages;
}

// Lets one held request through; with none held it does nothing.
void StandinServer::releasePage()
{
    std::lock_guard lock(m_mutex);
    if (m_heldPages == 0)
        return;
    --m_heldPages;
    ++m_pageReleases;
    m_stopping.notify_all();
}

// Replaces any script set before; when once is true, the script goes away after its first page.
void StandinServer::injectScript(const std::string& path, const std::string& script, bool once)
{
    std::lock_guard lock(m_mutex);
    m_scriptPath = path;
    m_script = script;
    m_scriptOnce = once;
}

// The delay applies to the next inbox request only; that route then resets it to zero.
void StandinServer::delayNextInbox(int milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_nextInboxDelayMs = milliseconds;
}
