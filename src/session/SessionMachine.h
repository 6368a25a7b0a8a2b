#pragma once

#include "HtmlDocument.h"
#include "NewMailList.h"
#include "OutageCause.h"
#include "SessionState.h"
#include "WebmailSession.h"

#include <QString>
#include <QStringList>

// What the session needs of the window that hosts it.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    virtual QString userIdText() const = 0;
    virtual QString passwordText() const = 0;
    // Loads the service entry page in the session's browser.
    virtual void navigateToEntry() = 0;
    // Loads a page of the service (a mail's own page) in the session's browser.
    virtual void navigateTo(const QString& url) = 0;
    // The address of the page the session's browser shows now.
    virtual QString locationUrl() const = 0;
    // Tells the user "Login Failed" and, once told, stops the check cycle.
    virtual void ReportLoginFailed() = 0;
    // The service refuses every login for a while (too many failed ones):
    // told as such, and, as with "Login Failed", no login is sent again.
    virtual void reportAccountLocked() { ReportLoginFailed(); }
    // A scan has ended (with or without failure); m_newMails is final.
    virtual void endOfCheck() = 0;
    // The service could not be reached for this check (no answer, a server
    // error, a load cut short); nothing was decided on the page.
    virtual void reportServiceUnreachable(const OutageCause& cause) = 0;
};

// The webmail session: each finished page of the session's browser moves it
// on, from the entry page through the login to the inbox, whose rows marked
// new it collects. Runs synchronously on one document at a time.
class SessionMachine : public WebmailSession {
public:
    SessionMachine(SessionHost& host, const QString& entryUrl);

    // The page snapshot of the built-in service's ids.
    QString PageScript() const override;
    std::optional<PageSnapshot> ReadPage(const QString& answer) const override;

    // One finished document. A null document (none to examine) drops the event.
    void OnDocumentComplete(HtmlDocument* document, const QString& url) override;
    // A load of the session that brought no page of the service: the check
    // ends here, to be tried again from the entry page. Whether the next
    // check is the first of the run stays as it was.
    void OnServiceUnreachable(const QString& url, const OutageCause& cause) override;
    PostLoginResult CheckPostLoginPage(HtmlDocument& document);
    void ScanInbox(HtmlDocument& document);

    // A click that the examined document reported as done failed when it was
    // carried out on the live page: take the error path of that click now.
    void OnDeferredClickFailed() override;
    // The same for a click the page took and dropped: the check-mail
    // button's page is read again, and the button clicked once more (the
    // check's deadline bounds the tries).
    void OnClickBroughtNoPage() override;
    bool WantsPageAgain() const override { return m_readAgain; }

    const QString& entryUrl() const override { return m_entryUrl; }
    SessionState sessionState() const override { return m_sessionState; }
    // Whether the next page decided on belongs to the first check of a run.
    bool isFirstCheck() const override { return m_bFirstCheck; }
    // The new mails of the last inbox scanned.
    const NewMailList& newMails() const override { return m_newMails; }

    // Mails are marked read (MarkRead) by opening each once the inbox has
    // been read; then the inbox is read again, and that ends the check. A
    // login form where a mail was to be (the session had ended) is answered
    // as a check's login, and the mail opened once more after the inbox; a
    // mail whose page failed is given up for this check.
    void OnMailPageFailed() override;

    // A new check begins at the entry page; whether it is the run's first
    // stays as it was.
    void BeginCheck() override;
    bool BeginAtMailToMark() override { return OpenNextMailToMark(); }
    // A new run starts from the entry page with its first check.
    void Reset() override { Reset(StateEntry); }
    // The session from a given point; the list of mails stays.
    void Reset(SessionState state, bool firstCheck = true);

private:
    enum class LastClick { None, FirstCheckLink, CheckMailButton };

    void Login(HtmlDocument& document);
    void FollowFirstCheckLink(HtmlDocument& document);
    void ApplyPostLoginResult(PostLoginResult result);
    // The next mail to mark opened; false where none is left.
    bool OpenNextMailToMark();
    void OnMailPage(HtmlDocument& document);
    void OpenNextMailOrInbox();

    SessionHost& m_host;
    const QString m_entryUrl;
    SessionState m_sessionState = StateEntry;
    bool m_bFirstCheck = true;
    NewMailList m_newMails;
    LastClick m_lastClick = LastClick::None;
    bool m_readAgain = false;
};
