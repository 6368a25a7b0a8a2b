#include "SessionMachine.h"

#include "InboxScan.h"
#include "MemoryDocument.h"
#include "PageIds.h"

namespace {

const QString kAboutBlank = QStringLiteral("about:blank");
// The link that leaves a session found open at the start of a run.
constexpr int kFirstCheckLinkIndex = 5;

HtmlElement* FindOffering(HtmlDocument& document, const QString& id, HtmlElement::Interface kind)
{
    HtmlElement* element = document.getElementById(id);
    return element && element->offers(kind) ? element : nullptr;
}

}  // namespace

SessionMachine::SessionMachine(SessionHost& host, const QString& entryUrl)
    : m_host(host)
    , m_entryUrl(entryUrl)
{
}

QString SessionMachine::PageScript() const
{
    return PageSnapshotScript();
}

std::optional<PageSnapshot> SessionMachine::ReadPage(const QString& answer) const
{
    return ParsePageSnapshot(answer);
}

void SessionMachine::OnDocumentComplete(HtmlDocument* document, const QString& url)
{
    m_readAgain = false;
    if (url == kAboutBlank || !document)
        return;
    m_lastClick = LastClick::None;
    if (m_toMark.isOpening()) {
        OnMailPage(*document);
        return;
    }

    switch (m_sessionState) {
    case StateEntry:
        if (url == m_entryUrl)
            Login(*document);
        else if (m_bFirstCheck)
            FollowFirstCheckLink(*document);
        else
            ApplyPostLoginResult(CheckPostLoginPage(*document));
        break;
    case StateLoginSent:
        ApplyPostLoginResult(CheckPostLoginPage(*document));
        break;
    case StateInbox:
        ScanInbox(*document);
        break;
    default:
        m_sessionState = StateEntry;
        m_host.navigateToEntry();
        break;
    }
    // Also after a failure: Stop has just set the flag, and the next Start
    // then does not take its first page for a session left open.
    m_bFirstCheck = false;
}

void SessionMachine::OnServiceUnreachable(const QString& url, const OutageCause& cause)
{
    if (url == kAboutBlank)
        return;
    if (m_toMark.isOpening()) {
        OnMailPageFailed();
        return;
    }
    m_lastClick = LastClick::None;
    m_readAgain = false;
    m_sessionState = StateEntry;
    // The mails still to mark wait for the next check.
    m_host.reportServiceUnreachable(cause);
}

void SessionMachine::BeginCheck()
{
    m_lastClick = LastClick::None;
    m_readAgain = false;
    m_sessionState = StateEntry;
    m_toMark.beginCheck();
}

void SessionMachine::Reset(SessionState state, bool firstCheck)
{
    m_lastClick = LastClick::None;
    m_readAgain = false;
    m_sessionState = state;
    m_bFirstCheck = firstCheck;
    // A new run marks nothing the last one was asked to.
    m_toMark.clear();
}

bool SessionMachine::OpenNextMailToMark()
{
    const std::optional<QString> next = m_toMark.openNext(m_newMails);
    if (!next)
        return false;
    m_host.navigateTo(*next);
    return true;
}

void SessionMachine::OnMailPage(HtmlDocument& document)
{
    if (FindOffering(document, kLoginId, HtmlElement::InputElement)) {
        // The session had ended: log in again as a check does; the inbox is
        // read, and the mail opened once more.
        m_toMark.metLoginForm();
        m_sessionState = StateEntry;
        Login(document);
        return;
    }
    m_toMark.opened();
    OpenNextMailOrInbox();
}

void SessionMachine::OnMailPageFailed()
{
    if (!m_toMark.isOpening())
        return;
    m_toMark.failed();
    OpenNextMailOrInbox();
}

void SessionMachine::OpenNextMailOrInbox()
{
    if (OpenNextMailToMark())
        return;
    // The inbox again, to see what the service now marks new.
    m_sessionState = StateEntry;
    m_host.navigateToEntry();
}

void SessionMachine::Login(HtmlDocument& document)
{
    HtmlElement* login = FindOffering(document, kLoginId, HtmlElement::InputElement);
    if (!login) {
        m_host.ReportLoginFailed();
        return;
    }
    login->put_value(m_host.userIdText());

    HtmlElement* password = FindOffering(document, kPasswordId, HtmlElement::InputElement);
    if (!password) {
        m_host.ReportLoginFailed();
        return;
    }
    password->put_value(m_host.passwordText());

    HtmlElement* form = FindOffering(document, kLoginFormId, HtmlElement::FormElement);
    if (!form) {
        m_host.ReportLoginFailed();
        return;
    }
    form->submit();
    m_sessionState = StateLoginSent;
}

void SessionMachine::FollowFirstCheckLink(HtmlDocument& document)
{
    HtmlElementCollection* links = document.get_links();
    HtmlElement* link = links ? links->item(kFirstCheckLinkIndex) : nullptr;
    if (!link || !link->offers(HtmlElement::Element) || !link->click()) {
        m_host.ReportLoginFailed();
        return;
    }
    m_lastClick = LastClick::FirstCheckLink;
    m_sessionState = StateRestart;
}

PostLoginResult SessionMachine::CheckPostLoginPage(HtmlDocument& document)
{
    if (HtmlElement* checkMail = document.getElementById(kCheckMailButtonId)) {
        if (!checkMail->offers(HtmlElement::Element) || !checkMail->click())
            return PostLoginResult::WaitNextPage;
        m_lastClick = LastClick::CheckMailButton;
        return PostLoginResult::CheckMailClicked;
    }
    HtmlElement* password = document.getElementById(kPasswordId);
    if (!password)
        return PostLoginResult::LoginRejected;
    if (document.getElementById(kLoginId))
        return PostLoginResult::LoginRejected;

    // A page that asks for the password alone.
    if (!password->offers(HtmlElement::InputElement))
        return PostLoginResult::LoginRejected;
    password->put_value(m_host.passwordText());
    HtmlElement* form = FindOffering(document, kLoginFormId, HtmlElement::FormElement);
    if (!form)
        return PostLoginResult::LoginRejected;
    form->submit();
    return PostLoginResult::WaitNextPage;
}

void SessionMachine::ApplyPostLoginResult(PostLoginResult result)
{
    switch (result) {
    case PostLoginResult::WaitNextPage:
        m_sessionState = StateLoginSent;
        break;
    case PostLoginResult::CheckMailClicked:
        m_sessionState = StateInbox;
        break;
    case PostLoginResult::LoginRejected:
        m_host.ReportLoginFailed();
        break;
    }
}

void SessionMachine::ScanInbox(HtmlDocument& document)
{
    if (std::optional<NewMailList> mails = ScanInboxTable(document, m_host.locationUrl())) {
        m_newMails = std::move(*mails);
        // What the page's own reading found of it beyond the document.
        if (const auto* read = dynamic_cast<const MemoryDocument*>(&document))
            m_toMark.setOwnPages(read->ownPages);
        // The check goes on through the mails to mark, then the inbox again.
        if (OpenNextMailToMark())
            return;
    } else {
        m_host.ReportLoginFailed();
    }
    m_host.endOfCheck();
}

void SessionMachine::OnDeferredClickFailed()
{
    const LastClick click = m_lastClick;
    m_lastClick = LastClick::None;
    // Only while nothing has moved the session on since that click.
    if (click == LastClick::FirstCheckLink && m_sessionState == StateRestart) {
        m_host.ReportLoginFailed();
        m_bFirstCheck = false;
    } else if (click == LastClick::CheckMailButton && m_sessionState == StateInbox) {
        m_sessionState = StateLoginSent;
    }
}

void SessionMachine::OnClickBroughtNoPage()
{
    const LastClick click = m_lastClick;
    OnDeferredClickFailed();
    // The next page the failed check-mail click waits for is the one it was
    // made on, read again.
    m_readAgain = click == LastClick::CheckMailButton && m_sessionState == StateLoginSent;
}
