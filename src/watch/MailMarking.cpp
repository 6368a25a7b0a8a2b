#include "MailMarking.h"

#include "desktop/Log.h"
#include "session/WebmailSession.h"
#include "watch/WatchBrowser.h"
#include "watch/WatchClock.h"

#include <utility>

MailMarking::MailMarking(WebmailSession& session, WatchBrowser& browser, WatchClock& clock, const WatchTimings& timings,
                         std::function<void()> beginPortion)
    : m_session(session)
    , m_browser(browser)
    , m_pageTimeoutMs(timings.markPageTimeoutMs)
    , m_portionMs(timings.markPortionMs)
    , m_retries(timings.markRetries)
    , m_mailDeadline(clock.MakeTimer([this] { onMailDeadline(); }))
    , m_portion(clock.MakeTimer([this] { m_session.HoldMarking(); }))
    , m_next(clock.MakeTimer(std::move(beginPortion)))
{
}

MailMarking::~MailMarking() = default;

void MailMarking::ask(const QStringList& links)
{
    for (const QString& link : links) {
        if (!m_asked.contains(link))
            m_asked << link;
    }
    m_session.MarkRead(links);
}

void MailMarking::checkBegins(bool due)
{
    m_next->Stop();
    // The mails whose page failed are tried again once the check has read the inbox.
    if (due && !m_retry.isEmpty())
        ask(std::exchange(m_retry, {}));
}

void MailMarking::mailOpening()
{
    m_mailDeadline->Start(m_pageTimeoutMs);
    // The portion's time is the mails' own, from the first one on: an inbox
    // that is slow to read leaves it whole, and each portion opens a mail.
    if (!m_portion->IsActive())
        m_portion->Start(m_portionMs);
}

void MailMarking::entryOpening()
{
    m_mailDeadline->Stop();
}

void MailMarking::checkEnds()
{
    m_mailDeadline->Stop();
    m_portion->Stop();
}

void MailMarking::onMailDeadline()
{
    if (!m_session.isOpeningMail())
        return;
    qCDebug(lcWatch, "a mail's page did not come in time; it is not marked this time");
    // A load stopped completes no page: nothing of it reaches the session.
    m_browser.Stop();
    m_session.OnMailPageFailed();
}

void MailMarking::collectNotMarked()
{
    for (const QString& link : m_session.takeMailsNotMarked()) {
        m_failed << link;
        if (++m_failures[link] <= m_retries)
            m_retry << link;
    }
}

bool MailMarking::continuesAfterCheck()
{
    if (!m_session.hasMailsToMark())
        return false;
    m_next->Start(0);
    return true;
}

void MailMarking::drop()
{
    m_next->Stop();
    m_asked.clear();
    m_retry.clear();
    m_failures.clear();
    m_failed.clear();
}

void MailMarking::fillProgress(WatchStatus& status) const
{
    status.markAsked = int(m_asked.size());
    status.markDone = status.markAsked - m_session.mailsToMark();
}

void MailMarking::tellOutcome(WatchStatus& status)
{
    if (m_asked.isEmpty())
        return;
    // The mails asked for were opened and the inbox read again: what it
    // still lists as new is said, never claimed done; a mail whose page
    // failed is said apart (unless the service marked it all the same).
    status.markAsked = int(m_asked.size());
    const QStringList failed = std::exchange(m_failed, {});
    for (const QString& link : std::exchange(m_asked, {})) {
        if (!m_session.newMails().containsLink(link))
            continue;
        if (failed.contains(link))
            ++status.markFailed;
        else
            ++status.stillNew;
    }
    // A mail tried for the last time is not asked again.
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        if (m_retry.contains(it.key()))
            ++it;
        else
            it = m_failures.erase(it);
    }
}
