#pragma once

#include "session/NewMailList.h"

#include <QString>
#include <QStringList>

// Senders and subjects are the senders' own text: how the popup and the
// desktop notification keep them from disturbing what is around them.

// Beyond this many characters a sender or subject is cut, so that one long
// text cannot push the other column out of the popup or a notification off
// the screen.
inline constexpr qsizetype kMailTextLimit = 200;

// The text, or its first characters and an ellipsis when it is longer than
// the limit; never half a character.
QString ShortenedMailText(const QString& text);

// The text between first-strong and pop directional isolates, so that
// direction marks in it (a right-to-left override, say) cannot turn the text
// around it. An isolate end inside the text that it did not open is dropped,
// so the text cannot end the isolate early.
QString IsolatedMailText(const QString& text);

// At most this many mails are listed in a desktop notification.
inline constexpr int kNotifiedMailLimit = 5;

// The desktop notification of a list: the summary with the whole count, and
// one line per mail ("sender — subject", each isolated and shortened) for the
// first few, then "and N more".
QString NewMailsNotificationSummary(const NewMailList& mails);
QStringList NewMailsNotificationLines(const NewMailList& mails);
