#pragma once

#include "watch/WatchStatus.h"
#include "watch/WatchTimings.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class WatchBrowser;
class WatchClock;
class WatchTimer;
class WebmailSession;

// The mails asked to be marked read, through the checks that open them in
// the session: which were asked and are still to be told, which failed and
// are tried again in a later check (a few times at most), each mail's
// deadline, and the portion of time a check may spend opening mails before
// it reads the inbox and makes room for the next portion.
class MailMarking {
public:
    // `beginPortion` begins a check that goes on with the marking.
    MailMarking(WebmailSession& session, WatchBrowser& browser, WatchClock& clock, const WatchTimings& timings,
                std::function<void()> beginPortion);
    ~MailMarking();

    // The mails at `links` are to be opened, once the inbox has been read.
    void ask(const QStringList& links);
    // A check begins: no further portion is due. One of the cycle (`due`)
    // asks again for the mails whose page failed before.
    void checkBegins(bool due);
    // The session opens a mail's page: it has its deadline, and the
    // portion's time runs from the first mail on.
    void mailOpening();
    // The session goes back to the entry page: no mail is being opened.
    void entryOpening();
    // The check under way has ended: no deadline of it runs on.
    void checkEnds();
    // The mails whose page failed in the check that ends, kept for a later
    // check while they have tries left.
    void collectNotMarked();
    // Mails are left to open after the check that ended: the next portion
    // begins at once (a tick that comes meanwhile has its check first).
    bool continuesAfterCheck();
    // The run ends: nothing asked is kept.
    void drop();

    // The progress of the marking under way into `status`.
    void fillProgress(WatchStatus& status) const;
    // What became of the mails asked, into the status of a check that read
    // the inbox after them; the mails told are no longer asked.
    void tellOutcome(WatchStatus& status);

private:
    void onMailDeadline();

    WebmailSession& m_session;
    WatchBrowser& m_browser;
    const int m_pageTimeoutMs;
    const int m_portionMs;
    const int m_retries;
    std::unique_ptr<WatchTimer> m_mailDeadline;  // the mail being opened
    std::unique_ptr<WatchTimer> m_portion;  // this check opens no mail after it
    std::unique_ptr<WatchTimer> m_next;  // the next portion
    QStringList m_asked;  // links asked to be marked read, told once they are done
    QStringList m_retry;  // links whose page failed, for the next check of the cycle
    QHash<QString, int> m_failures;  // failed pages of each link asked
    QStringList m_failed;  // links of m_asked whose page failed this time
};
