#pragma once

#include "HtmlDocument.h"
#include "NewMailList.h"
#include "OutageCause.h"
#include "SessionState.h"

#include <QString>
#include <QStringList>

#include <utility>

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
    // A scan has ended (with or without failure); m_newMails is final.
    virtual void endOfCheck() = 0;
    // The service could not be reached for this check (no answer, a server
    // error, a load cut short); nothing was decided on the page.
    virtual void ReportServiceUnreachable(const OutageCause& cause) = 0;
};

// The webmail session: each finished page of the session's browser moves it
// on, from the entry page through the login to the inbox, whose rows marked
// new it collects. Runs synchronously on one document at a time.
class SessionMachine {
public:
    SessionMachine(SessionHost& host, const QString& entryUrl);

    // One finished document. A null document (none to examine) drops the event.
    void OnDocumentComplete(HtmlDocument* document, const QString& url);
    // A load of the session that brought no page of the service: the check
    // ends here, to be tried again from the entry page. Whether the next
    // check is the first of the run stays as it was.
    void OnServiceUnreachable(const QString& url, const OutageCause& cause);
    PostLoginResult CheckPostLoginPage(HtmlDocument& document);
    void ScanInbox(HtmlDocument& document);

    // A click that the examined document reported as done failed when it was
    // carried out on the live page: take the error path of that click now.
    void OnDeferredClickFailed();

    const QString& entryUrl() const { return m_entryUrl; }
    SessionState sessionState() const { return m_sessionState; }
    // Whether the next page decided on belongs to the first check of a run.
    bool isFirstCheck() const { return m_bFirstCheck; }
    // The new mails of the last inbox scanned.
    const NewMailList& newMails() const { return m_newMails; }

    // The mails at `links` are opened in the session once the inbox has
    // been read, one after the other, so that the service marks them read;
    // then the inbox is read again, and that ends the check. A mail the
    // inbox no longer lists as new is left alone; a login form where the
    // mail was to be (the session had ended) is answered as a check's
    // login, and the mail opened once more after the inbox.
    void MarkRead(const QStringList& links);
    bool hasMailsToMark() const { return !m_linksToMark.isEmpty(); }
    int mailsToMark() const { return int(m_linksToMark.size()); }
    // No further mail is opened in this check: the page under way is the
    // last, then the inbox is read and the check ends. The mails left wait
    // for the next check.
    void HoldMarking() { m_markingHeld = true; }
    // A mail being opened is under way.
    bool isOpeningMail() const { return m_openingMail; }
    // The mail being opened brought no page (a server error, no answer in
    // its time, a page cut short): it is given up for this check, and the
    // check goes on with the next mail. A mail's page says nothing of the
    // rest of the service; the inbox read after the mails does.
    void OnMailPageFailed();
    // The mails whose page failed since the last call.
    QStringList takeMailsNotMarked() { return std::exchange(m_mailsNotMarked, {}); }

    // A new check begins at the entry page; whether it is the run's first
    // stays as it was.
    void BeginCheck();
    // A check that only marks begins at the next mail to mark, from the
    // inbox read last (the session's cookies still hold); false where none
    // is left to open, and the check is to begin at the entry page.
    bool BeginAtMailToMark() { return OpenNextMailToMark(); }
    // The session from a given point: a new run starts from the entry page
    // with its first check (the defaults); the list of mails stays.
    void Reset(SessionState state = StateEntry, bool firstCheck = true);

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
    QStringList m_linksToMark;
    bool m_openingMail = false;   // the page that finishes next is m_linksToMark's first
    bool m_mailReopened = false;  // that mail met a login form once already
    bool m_markingHeld = false;   // this check opens no further mail
    int m_mailFailuresInARow = 0;
    QStringList m_mailsNotMarked;
};
