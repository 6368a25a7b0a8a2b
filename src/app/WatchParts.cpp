#include "WatchParts.h"

#include "browser/SessionBrowser.h"
#include "watch/WatchClock.h"

WatchParts::WatchParts(QWebEngineProfile* profile, const QString& entryUrl, WatchTimings timings)
    : m_clock(SystemWatchClock())
    , m_browser(std::make_unique<SessionBrowser>(profile))
    , m_watch(std::make_unique<Watch>(*m_browser, *m_clock, entryUrl, std::move(timings)))
{
}

// The watch goes before the browser it drives, the browser before its profile.
WatchParts::~WatchParts() = default;
