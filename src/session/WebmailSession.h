#pragma once

#include "HtmlDocument.h"
#include "MailsToMark.h"
#include "NewMailList.h"
#include "OutageCause.h"
#include "PageSnapshot.h"
#include "SessionState.h"

#include <QString>
#include <QStringList>
#include <optional>

// A webmail session as the watch and the session's browser meet it: the
// built-in service's machine, or the machine of a described service. Each
// says how a finished page is read (a script run on it, its answer made a
// document), decides on what was read, and keeps the mails it found.
class WebmailSession {
public:
    virtual ~WebmailSession() = default;

    // The script that reads a finished page, and its answer made a document
    // (nullopt: the answer is not a reading of a page).
    virtual QString PageScript() const = 0;
    virtual std::optional<PageSnapshot> ReadPage(const QString& answer) const = 0;

    // One finished document. A null document (none to examine) drops the event.
    virtual void OnDocumentComplete(HtmlDocument* document, const QString& url) = 0;
    // A load of the session that brought no page of the service.
    virtual void OnServiceUnreachable(const QString& url, const OutageCause& cause) = 0;
    // A click that the examined document reported as done failed when it was
    // carried out on the live page.
    virtual void OnDeferredClickFailed() = 0;
    // A click that the live page took brought no page in its time (the
    // page dropped it): a failed click all the same.
    virtual void OnClickBroughtNoPage() { OnDeferredClickFailed(); }
    // The page last decided on is to be read again in a moment: its script
    // was still filling it, or it was busy. Nothing was done on it.
    virtual bool WantsPageAgain() const { return false; }

    // The mails at `links` are opened once the inbox has been read, so that
    // the service marks them read; then the inbox is read again.
    void MarkRead(const QStringList& links) { m_toMark.add(links); }
    bool hasMailsToMark() const { return !m_toMark.isEmpty(); }
    int mailsToMark() const { return m_toMark.size(); }
    // No further mail is opened in this check: the page under way is the
    // last, then the inbox is read and the check ends.
    void HoldMarking() { m_toMark.hold(); }
    // A mail being opened is under way.
    bool isOpeningMail() const { return m_toMark.isOpening(); }
    // The mail being opened brought no page in its time: it is given up for
    // this check, and the check goes on with the next mail or the inbox.
    virtual void OnMailPageFailed() = 0;
    // The mails whose page failed since the last call.
    QStringList takeMailsNotMarked() { return m_toMark.takeNotMarked(); }
    // A new check begins at the entry page.
    virtual void BeginCheck() = 0;
    // A check that only marks begins at the next mail to mark, from the
    // inbox read last (the session's cookies still hold); false where none
    // is left to open, and the check is to begin at the entry page.
    virtual bool BeginAtMailToMark() = 0;
    // A new run: from the entry page, with its first check; the list stays.
    virtual void Reset() = 0;

    virtual const QString& entryUrl() const = 0;
    virtual SessionState sessionState() const = 0;
    virtual bool isFirstCheck() const = 0;
    virtual const NewMailList& newMails() const = 0;

protected:
    MailsToMark m_toMark;
};
