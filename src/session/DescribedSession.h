#pragma once

#include "DescribedPage.h"
#include "ServiceDescription.h"
#include "SessionMachine.h"
#include "WebmailSession.h"

// The session on a described service: pages are told by their content, not
// by their address; the login is the page's own form filled and sent (its
// hidden fields travel with it); a page still at work is read again rather
// than read or clicked on; a login's answer is told a refusal, a request to
// start over or a locked account by the description's notices; the inbox's
// unread rows are read once the list is filled; a mail is marked read by
// opening its page. A session found open at the start of a run is signed
// out by the description's sign-out, and the run logs in anew.
class DescribedSession : public WebmailSession {
public:
    DescribedSession(SessionHost& host, ServiceDescription description, const QString& entryUrl);

    QString PageScript() const override { return m_script; }
    std::optional<PageSnapshot> ReadPage(const QString& answer) const override;
    void OnDocumentComplete(HtmlDocument* document, const QString& url) override;
    void OnServiceUnreachable(const QString& url, const OutageCause& cause) override;
    void OnDeferredClickFailed() override;
    // A sign-out the page took and dropped is made once more on the page
    // read again; a second one fails.
    void OnClickBroughtNoPage() override;
    bool WantsPageAgain() const override { return m_readAgain; }

    void OnMailPageFailed() override;
    void BeginCheck() override;
    bool BeginAtMailToMark() override { return OpenNextMailToMark(); }
    void Reset() override;

    const QString& entryUrl() const override { return m_entryUrl; }
    SessionState sessionState() const override { return m_state; }
    bool isFirstCheck() const override { return m_firstCheck; }
    const NewMailList& newMails() const override { return m_newMails; }

    // How a login's answer is told, from its notice.
    enum class LoginAnswer { Refused, StartOver, Locked, NotYet };
    LoginAnswer TellLoginAnswer(const QString& notice) const;

private:
    void OnPage(DescribedPage& page);
    void Login(DescribedPage& page);
    void OnLoginAnswer(DescribedPage& page);
    void ReadInbox(DescribedPage& page);
    // A session found open at the start of a run is signed out first, so
    // that the run's login is the one in the window.
    void SignOut(DescribedPage& page);
    void OnMailPage(DescribedPage& page);
    // Once a check, the entry page again; a second time the pages do not fit.
    void StartOver();
    bool OpenNextMailToMark();
    // The next mail to mark, or else the inbox again.
    void OpenNextMailOrInbox();
    // The page is to be read again in a moment, nothing done on it.
    void ReadAgain() { m_readAgain = true; }

    SessionHost& m_host;
    const ServiceDescription m_description;
    const QString m_entryUrl;
    const QString m_script;
    SessionState m_state = StateEntry;
    bool m_firstCheck = true;
    bool m_startedOver = false;
    bool m_readAgain = false;
    bool m_signOutRetried = false;
    int m_readings = 0;  // of the page now shown
    NewMailList m_newMails;
};
