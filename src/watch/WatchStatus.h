#pragma once

#include "session/OutageCause.h"

#include <QString>
#include <QTime>

// Where the watch stands, one value for the whole program: the tray, its
// tip and the main window all show this.
struct WatchStatus {
    enum Kind {
        Stopped,
        Checking,  // a check is under way
        LastCheck,  // `at` the last check ended, with `newMails` new mails
        Unreachable,  // the service could not be reached since `at`, lately for `cause`; retrying
        LoginFailed,  // at `at`; the cycle stops
        AccountLocked,  // at `at` the service refused every login for too many failed ones; the cycle stops
        WaitingForKeyring,  // Start waits for the keyring to unlock the saved password
        PasswordLocked,  // the keyring gave no key for the saved password: no login was sent
        Marking,  // mails are being opened to be marked read: `markDone` of `markAsked`
    };
    Kind kind = Stopped;
    QTime at;
    int newMails = 0;
    OutageCause cause;
    // LastCheck after mails were opened to be marked read: how many were
    // asked for, and how many of those the service still shows as new.
    int markAsked = 0;
    int stillNew = 0;
    // Of those, how many could not be opened this time (their page failed).
    int markFailed = 0;
    // Marking: how many of `markAsked` are done so far.
    int markDone = 0;

    bool operator==(const WatchStatus&) const = default;
};

// A time of day as the status and the pause tell it: in the short form of
// the language the program speaks; "14:05" in English, its own language.
QString ClockText(const QTime& time);

// One line for the user, e.g. "Last check at 14:05: 2 new mails".
QString WatchStatusText(const WatchStatus& status);
// The same line for a window, the time between directional isolates
// (U+2068 U+2069): in a right-to-left setting the time's digits and
// marks stay together, in their own order, beside the words.
QString DisplayedWatchStatusText(const WatchStatus& status);

// Whether `now` tells the user something `before` did not: anything but
// a later time of the same result (a check every few minutes that finds
// what the last one found is not news to announce).
bool WatchStatusIsNews(const WatchStatus& before, const WatchStatus& now);

// What became of mails opened to be marked read, e.g. "2 mails marked as
// read", "1 mail marked as read, the service still shows 1 of them as new".
QString MarkedReadText(int asked, int stillNew);

// Mails whose page failed while marking them read, e.g. "1 mail could not be
// marked as read".
QString NotMarkedText(int failed);

// How far a long marking has come, e.g. "Marking as read: 2,000 of 10,003".
QString MarkingProgressText(int done, int asked);

// A few words on why the service could not be reached, e.g. "connection refused".
QString OutageCauseText(const OutageCause& cause);
