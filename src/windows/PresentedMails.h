#pragma once

#include "session/NewMailList.h"

#include <QSet>
#include <QString>

// "Tell me about each mail once": remembers, by link (by sender and subject
// where there is none), the mails already
// presented, for as long as they stay unread.
class PresentedMails {
public:
    // The mails of `unread` not presented before; from now on all of
    // `unread` counts as presented, and a mail no longer unread is forgotten.
    NewMailList NotPresentedBefore(const NewMailList& unread);

private:
    QSet<QString> m_keys;
};
