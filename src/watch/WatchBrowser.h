#pragma once

#include <QString>

#include <functional>

class WebmailSession;

// The session's browser as the watch drives it: it loads pages, and hands
// each finished page of a check to the session, which moves on by it.
class WatchBrowser {
public:
    virtual ~WatchBrowser() = default;

    // Set by the watch, and again when it goes on another service (the last
    // session then decides on nothing more): the session that decides on the pages, and
    // what to call when the page's renderer process has ended (crashed,
    // killed, or ended by EndRenderer); never from inside the engine's own
    // termination signal.
    virtual void AttachSession(WebmailSession& session, std::function<void()> rendererEnded) = 0;
    // A check begins: pages that finish from now on belong to it; whatever
    // belongs to an earlier check is dropped.
    virtual void BeginCheck() = 0;
    // No check runs: no page is decided on until the next BeginCheck.
    virtual void EndChecks() = 0;
    virtual void Navigate(const QString& url) = 0;
    // Stops a load under way.
    virtual void Stop() = 0;
    // The address of the page shown now.
    virtual QString LocationUrl() const = 0;
    // No finished page is waiting for the session.
    virtual bool isIdle() const = 0;
    // Asks the page's renderer a question that takes no time to answer;
    // `answered` runs when it does. A renderer that is busy or hung never
    // answers.
    virtual void Ping(std::function<void()> answered) = 0;
    // Ends the page's renderer process; the next navigation makes a new one.
    virtual void EndRenderer() = 0;
    // No check runs until the next navigation: the page is let go (its
    // scripts and timers end, the session's cookies stay). false where it
    // could not be, and the page still runs.
    virtual bool Rest() = 0;
};
