#include "RendererWatchdog.h"

#include "desktop/Log.h"
#include "watch/WatchBrowser.h"
#include "watch/WatchClock.h"

RendererWatchdog::RendererWatchdog(WatchBrowser& browser, WatchClock& clock, int probeMs, int answerMs,
                                   std::function<bool()> keepAsking)
    : m_browser(browser)
    , m_probeMs(probeMs)
    , m_answerMs(answerMs)
    , m_keepAsking(std::move(keepAsking))
    , m_probe(clock.MakeTimer([this] { ask(); }))
    , m_answer(clock.MakeTimer([this] { onUnanswered(); }))
{
}

RendererWatchdog::~RendererWatchdog() = default;

void RendererWatchdog::restart()
{
    m_unanswered = 0;
    m_answer->Stop();
    m_probe->Start(m_probeMs);
}

void RendererWatchdog::askLater()
{
    m_probe->Start(m_probeMs);
}

void RendererWatchdog::stopAsking()
{
    m_probe->Stop();
}

void RendererWatchdog::askAfterMissedAnswer()
{
    m_unanswered = 1;
    ask();
}

void RendererWatchdog::ask()
{
    const quint64 number = ++m_questionNumber;
    m_answer->Start(m_answerMs);
    // Guarded here, where it is called: the engine runs the answers still
    // owed when a page ends, and the page may end after the watchdog.
    m_browser.Ping([this, alive = std::weak_ptr<char>(m_alive), number] {
        if (alive.expired() || number != m_questionNumber)
            return;
        m_answer->Stop();
        m_unanswered = 0;
        if (m_keepAsking())
            m_probe->Start(m_probeMs);
    });
}

void RendererWatchdog::onUnanswered()
{
    ++m_questionNumber;
    qCDebug(lcWatch, "the session's page left a question unanswered");
    // One question may be lost to a page being replaced; two in a row are not.
    if (++m_unanswered < 2) {
        ask();
        return;
    }
    m_unanswered = 0;
    qCWarning(lcWatch, "the session's page stopped answering; its renderer is ended");
    m_endedHung = true;
    // The loads the renderer's end cuts short say nothing of the service:
    // the check waits, under its deadline, for the renderer's end and then
    // begins again in a new one.
    m_browser.EndChecks();
    m_browser.EndRenderer();
}
