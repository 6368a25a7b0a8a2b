#include "DescribedSession.h"

#include "InboxScan.h"

namespace {

const QString kAboutBlank = QStringLiteral("about:blank");
// How often one page is read while its notice has not come yet: some tens
// of milliseconds apart, so about two seconds (a list that is slow to fill
// waits on without bound, under the check's deadline).
constexpr int kNoticeReadings = 80;

bool Mentions(const QString& notice, const QStringList& texts)
{
    for (const QString& text : texts) {
        if (notice.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace

DescribedSession::DescribedSession(SessionHost& host, ServiceDescription description, const QString& entryUrl)
    : m_host(host)
    , m_description(std::move(description))
    , m_entryUrl(entryUrl)
    , m_script(DescribedPageScript(m_description))
{
}

std::optional<PageSnapshot> DescribedSession::ReadPage(const QString& answer) const
{
    return ParseDescribedPage(answer);
}

void DescribedSession::BeginCheck()
{
    m_state = StateEntry;
    m_startedOver = false;
    m_readAgain = false;
    m_signOutRetried = false;
    m_readings = 0;
    m_toMark.beginCheck();
}

void DescribedSession::Reset()
{
    BeginCheck();
    m_firstCheck = true;
    m_toMark.clear();
}

void DescribedSession::OnServiceUnreachable(const QString& url, const OutageCause& cause)
{
    if (url == kAboutBlank)
        return;
    m_readAgain = false;
    if (m_toMark.isOpening()) {
        OnMailPageFailed();
        return;
    }
    m_state = StateEntry;
    m_host.reportServiceUnreachable(cause);
}

void DescribedSession::OnDocumentComplete(HtmlDocument* document, const QString& url)
{
    const bool sameReading = std::exchange(m_readAgain, false);
    if (url == kAboutBlank || !document)
        return;
    m_readings = sameReading ? m_readings + 1 : 1;
    // The reading of a described service's page is always a DescribedPage
    // (ReadPage makes it); anything else is no page to decide on.
    auto* page = dynamic_cast<DescribedPage*>(document);
    if (!page)
        return;
    OnPage(*page);
    // The run's first check goes on through its sign-out to the login.
    if (!m_readAgain && m_state != StateRestart)
        m_firstCheck = false;
}

void DescribedSession::OnPage(DescribedPage& page)
{
    if (!page.badSelector.isEmpty()) {
        // The description does not fit the engine: no login is sent on it.
        m_host.ReportLoginFailed();
        return;
    }
    // Never read or click on a page whose script is still at work.
    if (page.busy) {
        ReadAgain();
        return;
    }
    switch (page.kind) {
    case DescribedPage::Kind::Login:
        if (m_state == StateLoginSent)
            OnLoginAnswer(page);
        else
            Login(page);
        break;
    case DescribedPage::Kind::Inbox:
        if (!page.ready) {
            ReadAgain();
            return;
        }
        if (m_firstCheck && m_state == StateEntry && !m_description.signOut.isEmpty())
            SignOut(page);
        else
            ReadInbox(page);
        break;
    case DescribedPage::Kind::Mail:
        if (m_toMark.isOpening())
            OnMailPage(page);
        else
            StartOver();
        break;
    case DescribedPage::Kind::Error:
        if (m_toMark.isOpening()) {
            // That mail cannot be opened now: given up for this check, the
            // others go on.
            OnMailPageFailed();
            return;
        }
        StartOver();
        break;
    case DescribedPage::Kind::Unknown:
        // Not a page of the service as described.
        m_host.ReportLoginFailed();
        break;
    }
}

void DescribedSession::Login(DescribedPage& page)
{
    if (!page.loginForm) {
        m_host.ReportLoginFailed();
        return;
    }
    // The session had ended where a mail was to be opened: the login leads
    // on to the inbox or the mail, and the mail is opened again after the
    // inbox.
    m_toMark.metLoginForm();
    page.bySelector(m_description.userField, {HtmlElement::InputElement})->put_value(m_host.userIdText());
    page.bySelector(m_description.passwordField, {HtmlElement::InputElement})->put_value(m_host.passwordText());
    page.bySelector(m_description.loginForm, {HtmlElement::FormElement})->submit();
    m_state = StateLoginSent;
}

DescribedSession::LoginAnswer DescribedSession::TellLoginAnswer(const QString& notice) const
{
    // Locked first: while it lasts even the right password is refused, and
    // a try more only lengthens it.
    if (Mentions(notice, m_description.lockedTexts))
        return LoginAnswer::Locked;
    if (Mentions(notice, m_description.startOverTexts))
        return LoginAnswer::StartOver;
    if (notice.trimmed().isEmpty())
        return LoginAnswer::NotYet;
    // A notice the description does not know is a refusal: the password
    // is never sent again on a guess.
    return LoginAnswer::Refused;
}

void DescribedSession::OnLoginAnswer(DescribedPage& page)
{
    if (!m_description.loginAnswer.isEmpty() && !page.loginAnswer) {
        // A first login page where an answer was due: the service lost the
        // session the form belonged to.
        StartOver();
        return;
    }
    switch (TellLoginAnswer(page.notice)) {
    case LoginAnswer::Locked:
        m_host.reportAccountLocked();
        return;
    case LoginAnswer::StartOver:
        StartOver();
        return;
    case LoginAnswer::NotYet:
        // The page's script puts the notice up after the load.
        if (m_readings < kNoticeReadings) {
            ReadAgain();
            return;
        }
        [[fallthrough]];
    case LoginAnswer::Refused:
        m_host.ReportLoginFailed();
        return;
    }
}

void DescribedSession::StartOver()
{
    if (std::exchange(m_startedOver, true)) {
        m_host.ReportLoginFailed();
        return;
    }
    m_state = StateEntry;
    m_host.navigateToEntry();
}

void DescribedSession::SignOut(DescribedPage& page)
{
    // The service's own sign-out, clicked: its script adds what the service
    // asks of it (a request token); the bare address would not do.
    page.bySelector(m_description.signOut, {HtmlElement::Element})->click();
    m_state = StateRestart;
}

void DescribedSession::OnDeferredClickFailed()
{
    // The only click is the sign-out at the start of a run: a page on which
    // it cannot be done does not fit the description.
    if (m_state == StateRestart)
        m_host.ReportLoginFailed();
}

void DescribedSession::OnClickBroughtNoPage()
{
    if (m_state == StateRestart && !std::exchange(m_signOutRetried, true)) {
        m_state = StateEntry;
        ReadAgain();
        return;
    }
    OnDeferredClickFailed();
}

void DescribedSession::ReadInbox(DescribedPage& page)
{
    const QString location = m_host.locationUrl();
    NewMailList mails;
    for (const DescribedPage::Row& row : page.unreadRows) {
        // The sender's name as the list shows it; the address where it
        // shows none.
        const QString sender = row.sender.isEmpty() ? row.address : row.sender;
        mails.appendMail(sender, row.subject, MakeMailLink(row.href, location));
    }
    m_newMails = std::move(mails);
    m_toMark.setOwnPages(page.ownPages);
    m_state = StateInbox;
    if (OpenNextMailToMark())
        return;
    m_host.endOfCheck();
}

bool DescribedSession::OpenNextMailToMark()
{
    const std::optional<QString> next = m_toMark.openNext(m_newMails);
    if (!next)
        return false;
    m_host.navigateTo(*next);
    return true;
}

void DescribedSession::OnMailPage(DescribedPage&)
{
    m_toMark.opened();
    OpenNextMailOrInbox();
}

void DescribedSession::OnMailPageFailed()
{
    if (!m_toMark.isOpening())
        return;
    m_toMark.failed();
    OpenNextMailOrInbox();
}

void DescribedSession::OpenNextMailOrInbox()
{
    if (OpenNextMailToMark())
        return;
    // The inbox again, to see what the service now marks new.
    m_state = StateEntry;
    m_host.navigateToEntry();
}
