/*
 * Turns a WatchStatus into the user's line of text. Each kind picks one translated sentence, and
 * the time, formatted once by ClockText, goes in as %1. The LastCheck line gets the marking
 * results appended. Counts above one go through Qt's %n plural translation, and WatchStatusIsNews
 * compares two statuses while ignoring their time.
 */
#include "WatchStatus.h"

#include <QCoreApplication>
#include <QLocale>

QString ClockText(const QTime& time)
{
    const QLocale locale;
    // English and the C locale get a 24-hour "HH:mm"; every other language takes its locale's
    // short time format.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return time.toString(QStringLiteral("HH:mm"));
    return locale.toString(time, QLocale::ShortFormat);
}

namespace {

// `at` comes in already formatted, so the plain and the isolated variants share every sentence.
QString StatusText(const WatchStatus& status, const QString& at)
{
    switch (status.kind) {
    case WatchStatus::Stopped:
        return QCoreApplication::translate("WatchStatus", "Stopped");
    case WatchStatus::Checking:
        return QCoreApplication::translate("WatchStatus", "Checking…");
    case WatchStatus::LastCheck: {
        // One mail has a text of its own, so that English needs no
        // translation file; the languages with more than two forms take the
        // rest from the plural of "%n new mails".
        QString text = status.newMails == 0
            ? QCoreApplication::translate("WatchStatus", "Last check at %1: no new mail").arg(at)
            : status.newMails == 1
            ? QCoreApplication::translate("WatchStatus", "Last check at %1: 1 new mail").arg(at)
            : QCoreApplication::translate("WatchStatus", "Last check at %1: %n new mails", nullptr, status.newMails)
                  .arg(at);
        // Only mails actually opened count as marked. With 5 asked, 1 failed and 1 still new,
        // MarkedReadText(4, 1) gives "3 mails marked as read, the service still shows 1 of them as
        // new", and then "; 1 mail could not be marked as read" follows.
        if (status.markAsked > status.markFailed)
            text += QStringLiteral("; ") + MarkedReadText(status.markAsked - status.markFailed, status.stillNew);
        if (status.markFailed > 0)
            text += QStringLiteral("; ") + NotMarkedText(status.markFailed);
        return text;
    }
    case WatchStatus::Unreachable:
        return QCoreApplication::translate("WatchStatus", "Service unreachable since %1 (%2), retrying")
            .arg(at, OutageCauseText(status.cause));
    case WatchStatus::LoginFailed:
        return QCoreApplication::translate("WatchStatus", "Login failed at %1").arg(at);
    case WatchStatus::AccountLocked:
        return QCoreApplication::translate(
                   "WatchStatus", "At %1 the service refused the login after too many failed attempts: try again later")
            .arg(at);
    case WatchStatus::WaitingForKeyring:
        return QCoreApplication::translate("WatchStatus", "Waiting for the keyring to unlock the saved password");
    case WatchStatus::PasswordLocked:
        return QCoreApplication::translate(
            "WatchStatus", "Saved password locked, no login sent: type the password or unlock the keyring");
    case WatchStatus::Marking:
        return MarkingProgressText(status.markDone, status.markAsked);
    }
    // A kind outside the enum gives an empty line.
    return {};
}

}  // namespace

QString WatchStatusText(const WatchStatus& status)
{
    return StatusText(status, ClockText(status.at));
}

QString DisplayedWatchStatusText(const WatchStatus& status)
{
    // Only the time sits between the isolates; the words around it follow the layout direction.
    return StatusText(status, QChar(0x2068) + ClockText(status.at) + QChar(0x2069));
}

bool WatchStatusIsNews(const WatchStatus& before, const WatchStatus& now)
{
    // The copy takes before's time, so the two compare equal when only the time differs. Two
    // LastCheck statuses with 2 new mails, at 14:05 and at 14:10, give false.
    WatchStatus sameTime = now;
    sameTime.at = before.at;
    return sameTime != before;
}

QString MarkedReadText(int asked, int stillNew)
{
    // stillNew is counted among `asked`, so `marked` leaves out mails the service still shows as
    // new. With asked 2 and stillNew 2, marked is 0 and the %n plural form is used.
    const int marked = asked - stillNew;
    QString text = marked == 1 ? QCoreApplication::translate("WatchStatus", "1 mail marked as read")
                               : QCoreApplication::translate("WatchStatus", "%n mails marked as read", nullptr, marked);
    // Never claimed done where the service says otherwise.
    if (stillNew > 0)
        text += QCoreApplication::translate("WatchStatus", ", the service still shows %n of them as new", nullptr,
                                            stillNew);
    return text;
}

QString NotMarkedText(int failed)
{
    return failed == 1
        ? QCoreApplication::translate("WatchStatus", "1 mail could not be marked as read")
        : QCoreApplication::translate("WatchStatus", "%n mails could not be marked as read", nullptr, failed);
}

QString MarkingProgressText(int done, int asked)
{
    // Counts in the thousands, grouped as the language groups them; English
    // where the program speaks no language of its own.
    QLocale locale;
    // Under the C locale the counts are formatted as US English, so 10003 reads "10,003".
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return QCoreApplication::translate("WatchStatus", "Marking as read: %1 of %2")
        .arg(locale.toString(done), locale.toString(asked));
}

QString OutageCauseText(const OutageCause& cause)
{
    switch (cause.kind) {
    case OutageCause::NoAnswer:
        return QCoreApplication::translate("WatchStatus", "no answer");
    case OutageCause::CertificateNotTrusted:
        return QCoreApplication::translate("WatchStatus", "certificate not trusted");
    case OutageCause::NameNotFound:
        return QCoreApplication::translate("WatchStatus", "name not found");
    case OutageCause::ConnectionRefused:
        return QCoreApplication::translate("WatchStatus", "connection refused");
    case OutageCause::ServerError:
        // ServerError is the only cause here that carries a number, the HTTP status put in as %1.
        return QCoreApplication::translate("WatchStatus", "server error %1").arg(cause.httpStatus);
    case OutageCause::TimedOut:
        return QCoreApplication::translate("WatchStatus", "no answer in time");
    case OutageCause::CutShort:
        return QCoreApplication::translate("WatchStatus", "page cut short");
    case OutageCause::RendererHung:
        return QCoreApplication::translate("WatchStatus", "page stopped answering");
    case OutageCause::LeftTheService:
        return QCoreApplication::translate("WatchStatus", "the service sent the page to another site");
    }
    // A cause kind outside the enum gives no words.
    return {};
}
