/*
 * Returns the mails of an unread list whose links the previous call did not see, then keeps this
 * list's links.
 */
#include "PresentedMails.h"

NewMailList PresentedMails::NotPresentedBefore(const NewMailList& unread)
{
    NewMailList fresh;
    QSet<QString> links;
    for (int i = 0; i < unread.mailCount(); ++i) {
        links.insert(unread.link(i));
        if (!m_links.contains(unread.link(i)))
            fresh.appendMail(unread.sender(i), unread.subject(i), unread.link(i));
    }
    m_links = std::move(links);
    return fresh;
}
