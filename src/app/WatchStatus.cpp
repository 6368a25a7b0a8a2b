/*
 * Turns a watch status into one line of text; the time of the status reads as hours and minutes on
 * a 24-hour clock, so 9:05 in the evening gives "21:05".
 */
#include "WatchStatus.h"

QString WatchStatusText(const WatchStatus& status)
{
    const QString at = status.at.toString(QStringLiteral("HH:mm"));
    switch (status.kind) {
    case WatchStatus::Stopped:
        return QStringLiteral("Stopped");
    case WatchStatus::Checking:
        return QStringLiteral("Checking\u2026");
    case WatchStatus::LastCheck:
        // The count picks the wording: 0 gives "no new mail", 1 the singular, and 3 gives "3 new
        // mails".
        if (status.newMails == 0)
            return QStringLiteral("Last check at %1: no new mail").arg(at);
        if (status.newMails == 1)
            return QStringLiteral("Last check at %1: 1 new mail").arg(at);
        return QStringLiteral("Last check at %1: %2 new mails").arg(at).arg(status.newMails);
    case WatchStatus::Unreachable:
        return QStringLiteral("Service unreachable since %1, retrying").arg(at);
    case WatchStatus::LoginFailed:
        return QStringLiteral("Login failed at %1").arg(at);
    }
    return {};
}
