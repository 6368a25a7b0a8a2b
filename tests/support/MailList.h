#pragma once

#include "session/NewMailList.h"

#include <QStringList>

// A list of mails from their strings, three a mail (sender, subject, link).
inline NewMailList Mails(const QStringList& strings)
{
    NewMailList list;
    for (qsizetype i = 0; i + 2 < strings.size(); i += 3)
        list.appendMail(strings[i], strings[i + 1], strings[i + 2]);
    return list;
}
