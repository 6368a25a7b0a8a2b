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

// The watch goes before the browser it drives, the browser before its profile.
WatchParts::~WatchParts() = default;
