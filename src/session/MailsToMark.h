#pragma once

#include "NewMailList.h"

#include <QString>
#include <QStringList>

#include <optional>

// The mails a session is asked to mark read. The service marks a mail read
// when its page is opened, so once the inbox has been read they are opened
// one after the other; then the inbox is read again. The same for every
// kind of session: which mail comes next, what its page coming or failing
// does to the rest, and when a check opens no further mail.
class MailsToMark {
public:
    // Each link once; an empty one never.
    void add(const QStringList& links);
    bool isEmpty() const { return m_links.isEmpty(); }
    int size() const { return int(m_links.size()); }

    // The session's own pages (sign-out, settings …) that the inbox read
    // last links to: a row whose link is one of them is no mail, and it is
    // never opened.
    void setOwnPages(const QStringList& addresses) { m_ownPages = addresses; }

    // The next mail to open, which counts as being opened from now: the
    // first that the inbox just read still lists as new (a mail read or
    // gone meanwhile, or one whose link is a page of the session's own, is
    // left alone). None while held, or none left.
    std::optional<QString> openNext(const NewMailList& listedNew);
    bool isOpening() const { return m_opening; }

    // The mail's page came: it is marked.
    void opened();
    // A login form came where the mail was to be: the session had ended.
    // The mail is opened once more after the next login; a service that
    // answers it with the login form twice does not mark it, and it is
    // left alone.
    void metLoginForm();
    // The mail's page failed (a server error, no answer in its time, a page
    // cut short, an error page): given up for this check and kept among the
    // mails not marked. A mail's page says nothing of the rest of the
    // service; failures one after the other do, and then no further mail
    // is opened in this check: the inbox read after them tells.
    void failed();
    // The mails whose page failed since the last call.
    QStringList takeNotMarked();

    // No further mail is opened in this check: the page under way is the
    // last. The mails left wait for the next check.
    void hold() { m_held = true; }
    // A new check: nothing under way, nothing held.
    void beginCheck();
    // A new run marks nothing the last one was asked to.
    void clear();

private:
    QStringList m_links;
    QStringList m_notMarked;
    QStringList m_ownPages;
    bool m_opening = false;  // the page that finishes next is m_links's first
    bool m_reopened = false;  // that mail met a login form once already
    bool m_held = false;
    int m_failuresInARow = 0;
};
