#include "WatchParts.h"

#include "browser/SessionBrowser.h"
#include "watch/PresentationPause.h"
#include "watch/WatchClock.h"

WatchParts::WatchParts(QWebEngineProfile* profile, const QString& entryUrl, WatchTimings timings,
                       std::unique_ptr<WatchClock> clock)
    : m_clock(clock ? std::move(clock) : SystemWatchClock())
    , m_browser(std::make_unique<SessionBrowser>(profile))
    , m_watch(std::make_unique<Watch>(*m_browser, *m_clock, entryUrl, std::move(timings)))
    , m_pause(std::make_unique<PresentationPause>(*m_clock))
{
}

WatchParts::WatchParts(QWebEngineProfile* profile, const Watch::SessionMaker& makeSession, WatchTimings timings,
                       std::unique_ptr<WatchClock> clock)
    : m_clock(clock ? std::move(clock) : SystemWatchClock())
    , m_browser(std::make_unique<SessionBrowser>(profile))
    , m_watch(std::make_unique<Watch>(*m_browser, *m_clock, makeSession, std::move(timings)))
    , m_pause(std::make_unique<PresentationPause>(*m_clock))
{
}

// In the reverse order of their use: the browser, whose pages and script
// answers call into the watch, goes first; then the watch; the clock its
// timers run on last (and the profile, the caller's, after all of them).
WatchParts::~WatchParts()
{
    m_pause.reset();
    m_browser.reset();
    m_watch.reset();
}
