#pragma once

#include "watch/RetryLadder.h"

#include <vector>

// How long the watch waits on what.
struct WatchTimings {
    // After each unreachable check in a row; never later than the period.
    std::vector<int> retryDelaysMs = RetryLadder::defaultDelaysMs();
    // A check not ended by then is given up and counts as an outage.
    int checkTimeoutMs = 120000;
    // While a check runs, and between checks where the page could not be
    // let go, its page is asked this often whether it still answers...
    int rendererProbeMs = 10000;
    // ...and a page that leaves two questions in a row unanswered this long
    // each is taken for hung: its renderer is ended.
    int rendererAnswerMs = 5000;
    // Marking mails read: each mail's page has this long to come; a check
    // opens mails for this long at most (from its first mail on), then
    // reads the inbox and ends, and
    // the next portion follows at once (a tick that comes meanwhile has its
    // check first)...
    int markPageTimeoutMs = 20000;
    int markPortionMs = 30000;
    // ...and a mail whose page failed is tried again in this many later
    // checks at most.
    int markRetries = 2;
};
