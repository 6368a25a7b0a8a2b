#include "WatchStatus.h"

QString WatchStatusText(const WatchStatus& status)
{
    const QString at = status.at.toString(QStringLiteral("HH:mm"));
    switch (status.kind) {
    case WatchStatus::Stopped:
        return QStringLiteral("Stopped");
    case WatchStatus::Checking:
        return QStringLiteral("Checking\u2026");
    case WatchStatus::LastCheck: {
        QString text = status.newMails == 0 ? QStringLiteral("Last check at %1: no new mail").arg(at)
                       : status.newMails == 1
                           ? QStringLiteral("Last check at %1: 1 new mail").arg(at)
                           : QStringLiteral("Last check at %1: %2 new mails").arg(at).arg(status.newMails);
        if (status.markAsked > 0)
            text += QStringLiteral("; ") + MarkedReadText(status.markAsked, status.stillNew);
        return text;
    }
    case WatchStatus::Unreachable:
        return QStringLiteral("Service unreachable since %1 (%2), retrying").arg(at, OutageCauseText(status.cause));
    case WatchStatus::LoginFailed:
        return QStringLiteral("Login failed at %1").arg(at);
    case WatchStatus::WaitingForKeyring:
        return QStringLiteral("Waiting for the keyring to unlock the saved password");
    case WatchStatus::PasswordLocked:
        return QStringLiteral("Saved password locked, no login sent: type the password or unlock the keyring");
    }
    return {};
}

QString MarkedReadText(int asked, int stillNew)
{
    const int marked = asked - stillNew;
    QString text = marked == 1 ? QStringLiteral("1 mail marked as read")
                               : QStringLiteral("%1 mails marked as read").arg(marked);
    // Never claimed done where the service says otherwise.
    if (stillNew > 0)
        text += QStringLiteral(", the service still shows %1 of them as new").arg(stillNew);
    return text;
}

QString OutageCauseText(const OutageCause& cause)
{
    switch (cause.kind) {
    case OutageCause::NoAnswer:
        return QStringLiteral("no answer");
    case OutageCause::CertificateNotTrusted:
        return QStringLiteral("certificate not trusted");
    case OutageCause::NameNotFound:
        return QStringLiteral("name not found");
    case OutageCause::ConnectionRefused:
        return QStringLiteral("connection refused");
    case OutageCause::ServerError:
        return QStringLiteral("server error %1").arg(cause.httpStatus);
    case OutageCause::TimedOut:
        return QStringLiteral("no answer in time");
    case OutageCause::CutShort:
        return QStringLiteral("page cut short");
    case OutageCause::RendererHung:
        return QStringLiteral("page stopped answering");
    }
    return {};
}
