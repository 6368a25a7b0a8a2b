#include "Watch.h"

#include "desktop/Log.h"
#include "watch/WatchBrowser.h"
#include "watch/WatchClock.h"

#include <QPointer>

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
    , m_tick(clock.MakeTimer([this] { Tick(); }))
    , m_deadline(clock.MakeTimer([this] { OnCheckDeadline(); }))
    , m_probe(clock.MakeTimer([this] { ProbeRenderer(); }))
    , m_probeAnswer(clock.MakeTimer([this] { OnProbeUnanswered(); }))
    , m_mailDeadline(clock.MakeTimer([this] { OnMailDeadline(); }))
    , m_markPortion(clock.MakeTimer([this] { m_session->HoldMarking(); }))
    , m_markNext(clock.MakeTimer([this] { BeginMarkingPortion(); }))
{
    m_browser.AttachSession(*m_session, [this] { OnRendererEnded(); });
}

bool Watch::UseSession(const SessionMaker& makeSession)
{
    if (m_running)
        return false;
    // Nothing of the old session is decided on any more; the browser moves
    // to the new one before the old one goes.
    m_browser.EndChecks();
    std::unique_ptr<WebmailSession> session = makeSession(*this);
    m_browser.AttachSession(*session, [this] { OnRendererEnded(); });
    m_session = std::move(session);
    return true;
}

// The browser goes before the watch (it calls into the watch, not the other
// way round at the end), so the watch asks nothing of it here; an answer the
// browser still gives on its way out finds the watch gone and does nothing.
Watch::~Watch() = default;

void Watch::Start(const QString& userId, const QString& password, int intervalMs)
{
    m_userId = userId;
    m_password = password;
    m_intervalMs = intervalMs;
    m_periodMs = intervalMs;
    m_retryStep = 0;
    m_rendererRetried = false;
    BeginCheck();
    m_tick->Start(m_periodMs);
    m_running = true;
    emit runningChanged(true);
}

void Watch::Stop()
{
    m_tick->Stop();
    // A page still loading, or a script answer still on its way, is never
    // decided on after Stop.
    EndCheck();
    m_probe->Stop();
    m_retryStep = 0;
    const bool wasRunning = m_running;
    m_running = false;
    m_session->Reset();
    m_markNext->Stop();
    m_markAsked.clear();
    m_markRetry.clear();
    m_markFailures.clear();
    m_markFailed.clear();
    // Under "Login Failed" the status keeps saying so.
    if (!m_reportingFailure)
        SetStatus({});
    if (wasRunning)
        emit runningChanged(false);
}

void Watch::WaitForKeyring()
{
    if (!m_running)
        SetStatus({WatchStatus::WaitingForKeyring, m_clock.Now(), 0, {}});
}

void Watch::KeyringGaveNoPassword()
{
    if (!m_running)
        SetStatus({WatchStatus::PasswordLocked, m_clock.Now(), 0, {}});
}

void Watch::Tick()
{
    if (!m_running || m_reportingFailure)
        return;
    // On the period the ticks go on; during an outage each retry is armed
    // by the end of the check before it.
    if (m_retryStep == 0)
        m_tick->Start(m_periodMs);
    // One check at a time: the one under way is never cut off by the next
    // tick; its pages or its deadline end it. A portion of marking under
    // way opens no further mail: it reads the inbox next, as this tick's check.
    if (IsCheckUnderWay()) {
        m_checkDue = true;
        m_session->HoldMarking();
        return;
    }
    m_rendererRetried = false;
    BeginCheck();
}

void Watch::BeginMarkingPortion()
{
    if (!m_running || m_reportingFailure || IsCheckUnderWay())
        return;
    m_rendererRetried = false;
    BeginCheck(false);
}

void Watch::PutOffChecks(int extraMs)
{
    if (!m_running)
        return;
    m_periodMs = m_intervalMs + extraMs;
    if (m_retryStep == 0)
        m_tick->Start(m_periodMs);
}

bool Watch::IsCheckUnderWay() const
{
    return m_deadline->IsActive();
}

int Watch::NextTickInMs() const
{
    return m_tick->IsActive() ? m_tick->IntervalMs() : 0;
}

bool Watch::IsSessionIdle() const
{
    return m_browser.IsIdle();
}

void Watch::BeginCheck(bool due)
{
    qCDebug(lcWatch, due ? "check begins" : "a portion of the marking begins");
    m_checkDue = due;
    m_markNext->Stop();
    // The mails whose page failed are tried again once the check has read the inbox.
    if (due && !m_markRetry.isEmpty()) {
        for (const QString& link : m_markRetry) {
            if (!m_markAsked.contains(link))
                m_markAsked << link;
        }
        m_session->MarkRead(std::exchange(m_markRetry, {}));
    }
    m_browser.BeginCheck();
    m_session->BeginCheck();
    // A check of the cycle tells its news first; the marking follows it,
    // from the inbox that check read, and ends with the inbox read again.
    if (due)
        m_session->HoldMarking();
    if (due || !m_session->BeginAtMailToMark())
        m_browser.Navigate(m_session->entryUrl());
    m_deadline->Start(m_timings.checkTimeoutMs);
    m_unansweredProbes = 0;
    m_probeAnswer->Stop();
    m_probe->Start(m_timings.rendererProbeMs);
    if (due) {
        // Every check says so while it runs; a retry during an outage keeps
        // saying since when the service is out of reach, once for the whole outage.
        if (m_retryStep == 0)
            SetStatus({WatchStatus::Checking, m_clock.Now(), 0, {}});
    } else {
        WatchStatus status{WatchStatus::Marking, m_clock.Now(), 0, {}};
        status.markAsked = int(m_markAsked.size());
        status.markDone = status.markAsked - m_session->mailsToMark();
        SetStatus(status);
    }
    emit checkUnderWayChanged(true);
}

void Watch::EndCheck()
{
    m_deadline->Stop();
    m_mailDeadline->Stop();
    m_markPortion->Stop();
    m_probe->Stop();
    // A question still out is still answered or left unanswered: a renderer
    // that hangs after the check's end is left behind all the same.
    m_browser.EndChecks();
    // Nothing of the service runs between checks: the page is let go. One
    // that could not be is watched as during a check, so that a page busy
    // after it was read does not burn the machine until the next check.
    m_pageRests = m_browser.Rest();
    if (!m_pageRests)
        m_probe->Start(m_timings.rendererProbeMs);
    emit checkUnderWayChanged(false);
}

void Watch::navigateToEntry()
{
    m_mailDeadline->Stop();
    m_browser.Navigate(m_session->entryUrl());
}

void Watch::navigateTo(const QString& url)
{
    m_browser.Navigate(url);
    m_mailDeadline->Start(m_timings.markPageTimeoutMs);
    // The portion's time is the mails' own, from the first one on: an inbox
    // that is slow to read leaves it whole, and each portion opens a mail.
    if (!m_markPortion->IsActive())
        m_markPortion->Start(m_timings.markPortionMs);
    if (m_status.kind == WatchStatus::Marking) {
        WatchStatus status = m_status;
        status.markDone = status.markAsked - m_session->mailsToMark();
        SetStatus(status);
    }
}

void Watch::OnMailDeadline()
{
    if (!m_session->isOpeningMail())
        return;
    qCDebug(lcWatch, "a mail's page did not come in time; it is not marked this time");
    // A load stopped completes no page: nothing of it reaches the session.
    m_browser.Stop();
    m_session->OnMailPageFailed();
}

void Watch::CollectMailsNotMarked()
{
    for (const QString& link : m_session->takeMailsNotMarked()) {
        m_markFailed << link;
        if (++m_markFailures[link] <= m_timings.markRetries)
            m_markRetry << link;
    }
}

void Watch::TellMarking(WatchStatus& status)
{
    if (m_markAsked.isEmpty())
        return;
    // The mails asked for were opened and the inbox read again: what it
    // still lists as new is said, never claimed done; a mail whose page
    // failed is said apart (unless the service marked it all the same).
    status.markAsked = int(m_markAsked.size());
    const QStringList failed = std::exchange(m_markFailed, {});
    for (const QString& link : std::exchange(m_markAsked, {})) {
        if (!m_session->newMails().containsLink(link))
            continue;
        if (failed.contains(link))
            ++status.markFailed;
        else
            ++status.stillNew;
    }
    // A mail tried for the last time is not asked again.
    for (auto it = m_markFailures.begin(); it != m_markFailures.end();) {
        if (m_markRetry.contains(it.key()))
            ++it;
        else
            it = m_markFailures.erase(it);
    }
}

Watch::MarkReadAnswer Watch::MarkRead(const QStringList& links)
{
    if (!m_running || m_reportingFailure)
        return MarkReadAnswer::NotRunning;
    const NewMailList& mails = NewMails();
    const auto listed = [&](const QString& link) { return mails.containsLink(link); };
    if (links.isEmpty() || !std::all_of(links.begin(), links.end(), listed))
        return MarkReadAnswer::NotInList;
    for (const QString& link : links) {
        if (!m_markAsked.contains(link))
            m_markAsked << link;
    }
    m_session->MarkRead(links);
    // A check under way is followed by the marking; otherwise it begins now.
    BeginMarkingPortion();
    return MarkReadAnswer::Asked;
}

Watch::MarkReadAnswer Watch::MarkAllRead()
{
    return MarkRead(NewMails().links());
}

QString Watch::locationUrl() const
{
    return m_browser.LocationUrl();
}

void Watch::ReportLoginFailed()
{
    ReportRefused(WatchStatus::LoginFailed);
}

void Watch::ReportAccountLocked()
{
    ReportRefused(WatchStatus::AccountLocked);
}

void Watch::ReportRefused(WatchStatus::Kind kind)
{
    // One failure at a time: while it is told no check starts, no page is
    // decided on, and the refused password is not sent again.
    m_tick->Stop();
    EndCheck();
    m_reportingFailure = true;
    SetStatus({kind, m_clock.Now(), 0, {}});
    emit loginRefused();
    if (m_running)
        Stop();
    m_reportingFailure = false;
}

void Watch::endOfCheck()
{
    qCDebug(lcWatch, "check ended with the inbox read");
    EndCheck();
    bool told = true;
    if (m_running) {
        // The service answered: the watch is back on its period.
        if (m_retryStep > 0)
            m_tick->Start(m_periodMs);
        m_retryStep = 0;
        m_rendererRetried = false;
        m_lastCheckAt = m_clock.CurrentDateTime();
        CollectMailsNotMarked();
        WatchStatus status{WatchStatus::LastCheck, m_lastCheckAt.time(), m_session->newMails().mailCount(), {}};
        if (m_session->hasMailsToMark()) {
            // The next portion at once; one that ended only to leave room
            // tells nothing yet: its list is the one being marked.
            told = m_checkDue;
            m_markNext->Start(0);
            status = {WatchStatus::Marking, m_clock.Now(), 0, {}};
            status.markAsked = int(m_markAsked.size());
            status.markDone = status.markAsked - m_session->mailsToMark();
        } else {
            TellMarking(status);
        }
        SetStatus(status);
    }
    if (told)
        emit checkEnded(m_session->newMails());
}

void Watch::ReportServiceUnreachable(const OutageCause& cause)
{
    EndCheck();
    if (!m_running)
        return;
    CollectMailsNotMarked();
    // Since the first unreachable check; the cause is the latest one's.
    if (m_retryStep == 0)
        m_unreachableSince = m_clock.Now();
    SetStatus({WatchStatus::Unreachable, m_unreachableSince, 0, cause});
    // Sooner than the period, later each time, never later than the period.
    const std::vector<int>& delays = m_timings.retryDelaysMs;
    const int delay = delays.empty() ? m_periodMs
                                     : delays[std::size_t(std::min<int>(m_retryStep, int(delays.size()) - 1))];
    ++m_retryStep;
    // One try at a time: the retry's own end (or its deadline) arms the next.
    m_tick->Start(std::min(delay, m_periodMs));
}

void Watch::OnCheckDeadline()
{
    // A page that never finishes, or a renderer that hangs: the check is
    // given up and counts as the service being out of reach. Whether its
    // page still answers is asked once more; one that does not is left
    // behind before the next check.
    m_browser.Stop();
    ReportServiceUnreachable({OutageCause::TimedOut});
    // A page let go has no renderer left to ask.
    if (m_pageRests)
        return;
    m_unansweredProbes = 1;
    ProbeRenderer();
}

void Watch::ProbeRenderer()
{
    const quint64 number = ++m_probeNumber;
    m_probeAnswer->Start(m_timings.rendererAnswerMs);
    // Guarded here, where it is called: the engine runs the answers still
    // owed when a page ends, and the page may end after the watch.
    m_browser.Ping([this, self = QPointer<Watch>(this), number] {
        if (!self || number != m_probeNumber)
            return;
        m_probeAnswer->Stop();
        m_unansweredProbes = 0;
        if (IsCheckUnderWay() || (!m_pageRests && m_running))
            m_probe->Start(m_timings.rendererProbeMs);
    });
}

void Watch::OnProbeUnanswered()
{
    ++m_probeNumber;
    qCDebug(lcWatch, "the session's page left a question unanswered");
    // One question may be lost to a page being replaced; two in a row are not.
    if (++m_unansweredProbes < 2) {
        ProbeRenderer();
        return;
    }
    m_unansweredProbes = 0;
    qCWarning(lcWatch, "the session's page stopped answering; its renderer is ended");
    m_endedHungRenderer = true;
    // The loads the renderer's end cuts short say nothing of the service:
    // the check waits, under its deadline, for the renderer's end and then
    // begins again in a new one.
    m_browser.EndChecks();
    m_browser.EndRenderer();
}

void Watch::OnRendererEnded()
{
    const bool hung = std::exchange(m_endedHungRenderer, false);
    qCDebug(lcWatch, "the session's renderer has ended%s", hung ? " (hung)" : "");
    // Between checks the next navigation makes a new renderer anyway.
    if (!m_running || m_reportingFailure || !IsCheckUnderWay())
        return;
    // Once per check the same check begins again in a new renderer; a
    // renderer that keeps ending is an outage like any other.
    if (!m_rendererRetried) {
        m_rendererRetried = true;
        BeginCheck(m_checkDue);
    } else {
        ReportServiceUnreachable({hung ? OutageCause::RendererHung : OutageCause::NoAnswer});
    }
}

void Watch::SetStatus(WatchStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}
