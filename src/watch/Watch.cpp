#include "Watch.h"

#include "desktop/Log.h"
#include "watch/MailMarking.h"
#include "watch/RendererWatchdog.h"
#include "watch/WatchBrowser.h"
#include "watch/WatchClock.h"

#include <algorithm>

Watch::Watch(WatchBrowser& browser, WatchClock& clock, const QString& entryUrl, WatchTimings timings, QObject* parent)
    : Watch(
        browser, clock, [entryUrl](SessionHost& host) { return std::make_unique<SessionMachine>(host, entryUrl); },
        std::move(timings), parent)
{
}

Watch::Watch(WatchBrowser& browser, WatchClock& clock, const SessionMaker& makeSession, WatchTimings timings,
             QObject* parent)
    : QObject(parent)
    , m_browser(browser)
    , m_clock(clock)
    , m_timings(std::move(timings))
    , m_session(makeSession(*this))
    , m_tick(clock.MakeTimer([this] { tick(); }))
    , m_deadline(clock.MakeTimer([this] { onCheckDeadline(); }))
    , m_watchdog(
          std::make_unique<RendererWatchdog>(browser, clock, m_timings.rendererProbeMs, m_timings.rendererAnswerMs,
                                             [this] { return isCheckUnderWay() || (!m_pageRests && m_running); }))
    , m_marking(std::make_unique<MailMarking>(*m_session, browser, clock, m_timings, [this] { beginMarkingPortion(); }))
    , m_retries(m_timings.retryDelaysMs)
{
    m_browser.AttachSession(*m_session, [this] { onRendererEnded(); });
}

bool Watch::useSession(const SessionMaker& makeSession)
{
    if (m_running)
        return false;
    // Nothing of the old session is decided on any more; the browser moves
    // to the new one before the old one goes.
    m_browser.EndChecks();
    std::unique_ptr<WebmailSession> session = makeSession(*this);
    m_browser.AttachSession(*session, [this] { onRendererEnded(); });
    m_session = std::move(session);
    return true;
}

// The browser goes before the watch (it calls into the watch, not the other
// way round at the end), so the watch asks nothing of it here; an answer the
// browser still gives on its way out finds the watch gone and does nothing.
Watch::~Watch() = default;

void Watch::start(const QString& userId, const QString& password, int intervalMs)
{
    m_userId = userId;
    m_password = password;
    m_intervalMs = intervalMs;
    m_periodMs = intervalMs;
    m_retries.reset();
    m_rendererRetried = false;
    beginCheck();
    m_tick->Start(m_periodMs);
    m_running = true;
    emit runningChanged(true);
}

void Watch::stop()
{
    m_tick->Stop();
    // A page still loading, or a script answer still on its way, is never
    // decided on after Stop.
    endCheck();
    m_watchdog->stopAsking();
    m_retries.reset();
    const bool wasRunning = m_running;
    m_running = false;
    m_session->Reset();
    m_marking->drop();
    // Under "Login Failed" the status keeps saying so.
    if (!m_reportingFailure)
        setStatus({});
    if (wasRunning)
        emit runningChanged(false);
}

void Watch::waitForKeyring()
{
    if (!m_running)
        setStatus({WatchStatus::WaitingForKeyring, m_clock.Now(), 0, {}});
}

void Watch::keyringGaveNoPassword()
{
    if (!m_running)
        setStatus({WatchStatus::PasswordLocked, m_clock.Now(), 0, {}});
}

void Watch::tick()
{
    if (!m_running || m_reportingFailure)
        return;
    // On the period the ticks go on; during an outage each retry is armed
    // by the end of the check before it.
    if (m_retries.step() == 0)
        m_tick->Start(m_periodMs);
    // One check at a time: the one under way is never cut off by the next
    // tick; its pages or its deadline end it. A portion of marking under
    // way opens no further mail: it reads the inbox next, as this tick's check.
    if (isCheckUnderWay()) {
        m_checkDue = true;
        m_session->HoldMarking();
        return;
    }
    m_rendererRetried = false;
    beginCheck();
}

void Watch::beginMarkingPortion()
{
    if (!m_running || m_reportingFailure || isCheckUnderWay())
        return;
    m_rendererRetried = false;
    beginCheck(false);
}

void Watch::putOffChecks(int extraMs)
{
    if (!m_running)
        return;
    m_periodMs = m_intervalMs + extraMs;
    if (m_retries.step() == 0)
        m_tick->Start(m_periodMs);
}

bool Watch::isCheckUnderWay() const
{
    return m_deadline->IsActive();
}

int Watch::nextTickInMs() const
{
    return m_tick->IsActive() ? m_tick->IntervalMs() : 0;
}

bool Watch::isSessionIdle() const
{
    return m_browser.isIdle();
}

void Watch::beginCheck(bool due)
{
    qCDebug(lcWatch, due ? "check begins" : "a portion of the marking begins");
    m_checkDue = due;
    m_marking->checkBegins(due);
    m_browser.BeginCheck();
    m_session->BeginCheck();
    // A check of the cycle tells its news first; the marking follows it,
    // from the inbox that check read, and ends with the inbox read again.
    if (due)
        m_session->HoldMarking();
    if (due || !m_session->BeginAtMailToMark())
        m_browser.Navigate(m_session->entryUrl());
    m_deadline->Start(m_timings.checkTimeoutMs);
    m_watchdog->restart();
    if (due) {
        // Every check says so while it runs; a retry during an outage keeps
        // saying since when the service is out of reach, once for the whole outage.
        if (m_retries.step() == 0)
            setStatus({WatchStatus::Checking, m_clock.Now(), 0, {}});
    } else {
        setStatus(markingStatus());
    }
    emit checkUnderWayChanged(true);
}

WatchStatus Watch::markingStatus() const
{
    WatchStatus status{WatchStatus::Marking, m_clock.Now(), 0, {}};
    m_marking->fillProgress(status);
    return status;
}

void Watch::endCheck()
{
    m_deadline->Stop();
    m_marking->checkEnds();
    m_watchdog->stopAsking();
    // A question still out is still answered or left unanswered: a renderer
    // that hangs after the check's end is left behind all the same.
    m_browser.EndChecks();
    // Nothing of the service runs between checks: the page is let go. One
    // that could not be is watched as during a check, so that a page busy
    // after it was read does not burn the machine until the next check.
    m_pageRests = m_browser.Rest();
    if (!m_pageRests)
        m_watchdog->askLater();
    emit checkUnderWayChanged(false);
}

void Watch::navigateToEntry()
{
    m_marking->entryOpening();
    m_browser.Navigate(m_session->entryUrl());
}

void Watch::navigateTo(const QString& url)
{
    m_browser.Navigate(url);
    m_marking->mailOpening();
    if (m_status.kind == WatchStatus::Marking) {
        WatchStatus status = m_status;
        m_marking->fillProgress(status);
        setStatus(status);
    }
}

Watch::MarkReadAnswer Watch::markRead(const QStringList& links)
{
    if (!m_running || m_reportingFailure)
        return MarkReadAnswer::NotRunning;
    const NewMailList& mails = newMails();
    const auto listed = [&](const QString& link) { return mails.containsLink(link); };
    if (links.isEmpty() || !std::all_of(links.begin(), links.end(), listed))
        return MarkReadAnswer::NotInList;
    m_marking->ask(links);
    // A check under way is followed by the marking; otherwise it begins now.
    beginMarkingPortion();
    return MarkReadAnswer::Asked;
}

Watch::MarkReadAnswer Watch::markAllRead()
{
    return markRead(newMails().links());
}

QString Watch::locationUrl() const
{
    return m_browser.LocationUrl();
}

void Watch::ReportLoginFailed()
{
    reportRefused(WatchStatus::LoginFailed);
}

void Watch::reportAccountLocked()
{
    reportRefused(WatchStatus::AccountLocked);
}

void Watch::reportRefused(WatchStatus::Kind kind)
{
    // One failure at a time: while it is told no check starts, no page is
    // decided on, and the refused password is not sent again.
    m_tick->Stop();
    endCheck();
    m_reportingFailure = true;
    setStatus({kind, m_clock.Now(), 0, {}});
    emit loginRefused();
    if (m_running)
        stop();
    m_reportingFailure = false;
}

void Watch::endOfCheck()
{
    qCDebug(lcWatch, "check ended with the inbox read");
    endCheck();
    bool told = true;
    if (m_running) {
        // The service answered: the watch is back on its period.
        if (m_retries.step() > 0)
            m_tick->Start(m_periodMs);
        m_retries.reset();
        m_rendererRetried = false;
        m_lastCheckAt = m_clock.CurrentDateTime();
        m_marking->collectNotMarked();
        WatchStatus status{WatchStatus::LastCheck, m_lastCheckAt.time(), m_session->newMails().mailCount(), {}};
        if (m_marking->continuesAfterCheck()) {
            // The next portion at once; one that ended only to leave room
            // tells nothing yet: its list is the one being marked.
            told = m_checkDue;
            status = markingStatus();
        } else {
            m_marking->tellOutcome(status);
        }
        setStatus(status);
    }
    if (told)
        emit checkEnded(m_session->newMails());
}

void Watch::reportServiceUnreachable(const OutageCause& cause)
{
    endCheck();
    if (!m_running)
        return;
    m_marking->collectNotMarked();
    // Since the first unreachable check; the cause is the latest one's.
    if (m_retries.step() == 0)
        m_unreachableSince = m_clock.Now();
    setStatus({WatchStatus::Unreachable, m_unreachableSince, 0, cause});
    // One try at a time: the retry's own end (or its deadline) arms the next.
    m_tick->Start(m_retries.nextDelayMs(m_periodMs));
}

void Watch::onCheckDeadline()
{
    // A page that never finishes, or a renderer that hangs: the check is
    // given up and counts as the service being out of reach. Whether its
    // page still answers is asked once more; one that does not is left
    // behind before the next check.
    m_browser.Stop();
    reportServiceUnreachable({OutageCause::TimedOut});
    // A page let go has no renderer left to ask.
    if (m_pageRests)
        return;
    m_watchdog->askAfterMissedAnswer();
}

void Watch::onRendererEnded()
{
    const bool hung = m_watchdog->takeEndedHung();
    qCDebug(lcWatch, "the session's renderer has ended%s", hung ? " (hung)" : "");
    // Between checks the next navigation makes a new renderer anyway.
    if (!m_running || m_reportingFailure || !isCheckUnderWay())
        return;
    // Once per check the same check begins again in a new renderer; a
    // renderer that keeps ending is an outage like any other.
    if (!m_rendererRetried) {
        m_rendererRetried = true;
        beginCheck(m_checkDue);
    } else {
        reportServiceUnreachable({hung ? OutageCause::RendererHung : OutageCause::NoAnswer});
    }
}

void Watch::setStatus(WatchStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}
