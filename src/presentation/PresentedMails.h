#pragma once

#include "session/NewMailList.h"

#include <QSet>
#include <QString>

// "Tell me about each mail once": remembers, by link (by sender and subject
// where there is none), the mails the user was told of, for as long as they
// stay unread. A mail counts as told only once it was shown.
class PresentedMails {
public:
    // The mails of `unread` the user was not told of; remembers nothing.
    NewMailList NotPresentedBefore(const NewMailList& unread) const;
    // `shown` (mails of `unread`) has been put before the user; a mail no
    // longer in `unread` is forgotten, so that it is told again should it
    // come back unread.
    void Presented(const NewMailList& unread, const NewMailList& shown);
    void Forget() { m_keys.clear(); }

private:
    QSet<QString> m_keys;
};
