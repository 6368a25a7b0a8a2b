#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A small webmail service with the page shapes of the real one, for the demo
// and the tests: a login form at "/", sessions by cookie, a page after the
// login with the check-mail button, an inbox table with the unread rows
// marked, message pages that mark a mail read, and delivery while it runs.
// It listens on 127.0.0.1 only.
class StandinServer {
public:
    struct Options {
        std::string user = "demo";
        std::string password = "demo";
        bool askPasswordTwice = false;  // a password-only page after the login form
        int deliverEverySeconds = 0;    // 0: no timed delivery
        bool logRequests = false;       // one line on standard output per request
    };

    struct Mail {
        int id = 0;
        std::string from;
        std::string subject;
        std::string date;
        bool read = false;
    };

    // Ways the service can fail on demand, as a real one does now and then.
    enum class Fault {
        None,
        ServerError,  // answers 500 with a short error page
        CutShort,     // announces the whole page, sends half of it, and hangs up
        Hang,         // keeps the request open without an answer until the fault is cleared
    };

    explicit StandinServer(Options options);
    ~StandinServer();

    // Binds 127.0.0.1:port (0 picks a free port) and serves in a thread of
    // its own; answers the port, or -1 when it cannot bind.
    int start(int port = 0);
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const;

    int deliver(const std::string& from, const std::string& subject);
    std::vector<Mail> mails() const;
    // Whether the mail `id` is read; false for none.
    bool isRead(int id) const;
    // How often a path has been asked for.
    int hits(const std::string& path) const;
    // When the first request arrived (steady clock); nullopt before any.
    std::optional<std::chrono::steady_clock::time_point> firstRequestTime() const;
    // The ids of the sessions opened so far (the session cookie's values).
    std::vector<std::string> sessionIds() const;
    // Serves the inbox without its table, as a service in trouble might.
    void setInboxWithoutTable(bool without);
    void markRead(int id);
    // Opening a message leaves it unread, as a service that marks mails
    // read some other way would.
    void setMessagePagesLeaveUnread(bool leave);
    // Every open session ends, as when the service logs its users out.
    void forgetSessions();
    // The same, right after the next inbox has been served.
    void forgetSessionsAfterNextInbox();
    // The next inbox answers only after this delay, as a slow service would.
    void delayNextInbox(int milliseconds);
    // Every page says it may be kept and reused for an hour, as a badly
    // configured service might.
    void setCacheable(bool cacheable);
    // Every request but the icon's answers only after this delay, as a
    // slow service would; 0 for none.
    void setPageDelay(int milliseconds);
    // While held, every request but the icon's waits until it is let
    // through (releasePage, one request each): a test that keeps the
    // client's clock lets pages take as long on that clock as it wants.
    void holdPages(bool hold);
    int heldPages() const;
    void releasePage();
    // A script put at the end of the page at `path` ("/", "/home" or "/inbox"), for
    // the next answer only (once) or for every answer, as a service's own
    // scripts would be.
    void injectScript(const std::string& path, const std::string& script, bool once);
    // Extra markup placed in the inbox table as it stands (tests of hostile pages).
    void setExtraInboxRows(const std::string& html);
    // Every path that starts with pathPrefix ("" for all) fails so until
    // the fault is set back to None.
    void setFault(Fault fault, const std::string& pathPrefix = "");
    // Nothing listens on the service's port while down; back up, it answers
    // on the same port, its mails and sessions kept.
    void setDown(bool down);

private:
    struct Session {
        bool loggedIn = false;  // false: the password has yet to be given again
    };

    void routes();
    void listenInThread();
    void stopListening();
    bool faultApplies(const std::string& path) const;  // m_mutex held
    // The page with the injected script, where one is set for path; m_mutex held.
    std::string withInjectedScript(const std::string& path, std::string html);
    void deliverOnTimer();
    std::string newSessionId();

    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_listener;
    std::thread m_deliverer;
    int m_port = -1;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::vector<Mail> m_mails;
    std::map<std::string, Session> m_sessions;
    std::map<std::string, int> m_hits;
    std::optional<std::chrono::steady_clock::time_point> m_firstRequest;
    bool m_inboxWithoutTable = false;
    bool m_cacheable = false;
    bool m_messagePagesLeaveUnread = false;
    bool m_forgetSessionsAfterInbox = false;
    std::string m_extraInboxRows;
    int m_nextInboxDelayMs = 0;
    int m_pageDelayMs = 0;
    bool m_holdPages = false;
    int m_heldPages = 0;     // requests waiting, not yet let through
    int m_pageReleases = 0;  // let through, not yet gone on
    std::string m_scriptPath;
    std::string m_script;
    bool m_scriptOnce = false;
    int m_nextId = 1;
    Fault m_fault = Fault::None;
    std::string m_faultPrefix;
    bool m_down = false;
};
