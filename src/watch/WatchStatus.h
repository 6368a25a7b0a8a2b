#pragma once

#include "session/OutageCause.h"

#include <QString>
#include <QTime>

// Where the watch stands, one value for the whole program: the tray, its
// tip and the main window all show this.
struct WatchStatus {
    enum Kind {
        Stopped,
        Checking,     // the first check of a run is under way
        LastCheck,    // `at` the last check ended, with `newMails` new mails
        Unreachable,  // the service could not be reached since `at`, lately for `cause`; retrying
        LoginFailed,  // at `at`; the cycle stops
        WaitingForKeyring,  // Start waits for the keyring to unlock the saved password
        PasswordLocked,     // the keyring gave no key for the saved password: no login was sent
    };
    Kind kind = Stopped;
    QTime at;
    int newMails = 0;
    OutageCause cause;

    bool operator==(const WatchStatus&) const = default;
};

// One line for the user, e.g. "Last check at 14:05: 2 new mails".
QString WatchStatusText(const WatchStatus& status);

// A few words on why the service could not be reached, e.g. "connection refused".
QString OutageCauseText(const OutageCause& cause);
