#pragma once

#include "watch/Watch.h"
#include "watch/WatchClock.h"

#include <memory>

class QWebEngineProfile;
class PresentationPause;
class SessionBrowser;

// The watch with what it runs on: the session's browser on the program's
// profile, and a clock. The program builds it on the wall clock; tests on a
// profile, service address and timings of their own.
class WatchParts {
public:
    // clock null: the wall clock.
    WatchParts(QWebEngineProfile* profile, const QString& entryUrl, WatchTimings timings = {},
               std::unique_ptr<WatchClock> clock = nullptr);
    // On the session `makeSession` makes (a described service).
    WatchParts(QWebEngineProfile* profile, const Watch::SessionMaker& makeSession, WatchTimings timings = {},
               std::unique_ptr<WatchClock> clock = nullptr);
    ~WatchParts();

    Watch& watch() { return *m_watch; }
    SessionBrowser& browser() { return *m_browser; }
    PresentationPause& pause() { return *m_pause; }

private:
    std::unique_ptr<WatchClock> m_clock;
    std::unique_ptr<SessionBrowser> m_browser;
    std::unique_ptr<Watch> m_watch;
    std::unique_ptr<PresentationPause> m_pause;
};
