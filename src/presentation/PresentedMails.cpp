#include "PresentedMails.h"

namespace {

// A mail is known by its link; one whose link was dropped, by its sender
// and subject (a link never starts with a line feed).
QString MailKey(const NewMailList& mails, int i)
{
    return mails.link(i).isEmpty() ? QLatin1Char('\n') + mails.sender(i) + QLatin1Char('\n') + mails.subject(i)
                                   : mails.link(i);
}

}  // namespace

NewMailList PresentedMails::NotPresentedBefore(const NewMailList& unread) const
{
    NewMailList fresh;
    for (int i = 0; i < unread.mailCount(); ++i) {
        if (!m_keys.contains(MailKey(unread, i)))
            fresh.appendMail(unread.sender(i), unread.subject(i), unread.link(i));
    }
    return fresh;
}

void PresentedMails::Presented(const NewMailList& unread, const NewMailList& shown)
{
    QSet<QString> keys;
    for (int i = 0; i < unread.mailCount(); ++i) {
        const QString key = MailKey(unread, i);
        if (m_keys.contains(key))
            keys.insert(key);
    }
    for (int i = 0; i < shown.mailCount(); ++i)
        keys.insert(MailKey(shown, i));
    m_keys = std::move(keys);
}
