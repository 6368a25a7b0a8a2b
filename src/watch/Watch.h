#pragma once

#include "session/SessionMachine.h"
#include "watch/WatchStatus.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class WatchBrowser;
class WatchClock;
class WatchTimer;

// How long the watch waits on what.
struct WatchTimings {
    // After each unreachable check in a row; never later than the period.
    std::vector<int> retryDelaysMs = {30000, 60000, 120000, 240000};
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

// The watch on the mailbox: the check cycle, one check at a time, each
// bounded in time, retried sooner after an outage, its page left behind when
// it stops answering; the status for all to show. It hosts the webmail
// session and drives the session's browser; it shows nothing itself.
class Watch : public QObject, private SessionHost {
    Q_OBJECT

public:
    // On the built-in service, at its entry address.
    Watch(WatchBrowser& browser, WatchClock& clock, const QString& entryUrl, WatchTimings timings = {},
          QObject* parent = nullptr);
    // On the session `makeSession` makes for the watch as its host (a
    // described service).
    using SessionMaker = std::function<std::unique_ptr<WebmailSession>(SessionHost& host)>;
    Watch(WatchBrowser& browser, WatchClock& clock, const SessionMaker& makeSession, WatchTimings timings = {},
          QObject* parent = nullptr);
    ~Watch() override;
    // A stopped watch goes on the session `makeSession` makes (another
    // service) from its next Start; the list of the old one goes with it.
    // false while the cycle runs: a run keeps its service.
    bool UseSession(const SessionMaker& makeSession);

    // The cycle runs with these: a check now, then one each period.
    void Start(const QString& userId, const QString& password, int intervalMs);
    // The cycle ends; a check under way is dropped, its pages never decided on.
    void Stop();
    // A stopped watch is to start once the keyring has unlocked the saved
    // password: the status says so meanwhile.
    void WaitForKeyring();
    // The keyring gave no key for the saved password: the status says that
    // no login was sent.
    void KeyringGaveNoPassword();
    // A tick of the cycle: a check begins unless one is under way (that one
    // goes on, bounded by its deadline) or "Login Failed" is being told.
    void Tick();
    // The network is back or the machine has resumed: a running watch
    // checks at once, as a tick would.
    void CheckNow() { Tick(); }
    // A reader has the mails open: the period from now on, for ticks, the
    // retry ceiling and the return after an outage alike, is the interval
    // of the Start plus `extraMs` (not more for a second put-off), until
    // the next Start; the next tick is one period away. A stopped cycle
    // stays as it is.
    void PutOffChecks(int extraMs);

    // What became of a request to mark mails read.
    enum class MarkReadAnswer {
        Asked,  // the mails are opened in a check at once, or once the check under way has read the inbox
        NotRunning,  // no check can run now
        NotInList,  // a link that is not one of the mails of the last list
    };
    // The mails at `links` (each a link of the last list) opened in the
    // session, so that the service marks them read; the inbox is read again
    // after them, and the status says what became of them. With the
    // check's deadline and outage rules: a check that fails leaves them for
    // the next one; Stop drops them. A mail whose page fails is given up
    // for that check and tried again in a few later ones; a long list is
    // opened in portions between the checks, its progress in the status.
    MarkReadAnswer MarkRead(const QStringList& links);
    // Every mail of the last list.
    MarkReadAnswer MarkAllRead();
    // The last list holds a mail to mark and a check can run for it.
    bool CanMarkRead() const { return m_running && !m_reportingFailure && !NewMails().links().isEmpty(); }

    bool IsRunning() const { return m_running; }
    // The interval the cycle was started with; the period, that plus a put-off.
    int IntervalMs() const { return m_intervalMs; }
    int PeriodMs() const { return m_periodMs; }
    bool IsCheckUnderWay() const;
    // A check asked for now would begin: the cycle runs and none is under way.
    bool CanCheckNow() const { return m_running && !m_reportingFailure && !IsCheckUnderWay(); }
    // The time the next tick is set for, 0 when none is.
    int NextTickInMs() const;
    int RetryStep() const { return m_retryStep; }
    const WatchStatus& Status() const { return m_status; }
    // When the last check of the run read the inbox; invalid before.
    QDateTime LastCheckAt() const { return m_lastCheckAt; }
    const NewMailList& NewMails() const { return m_session->newMails(); }
    SessionState sessionState() const { return m_session->sessionState(); }
    bool IsFirstCheck() const { return m_session->isFirstCheck(); }
    bool IsSessionIdle() const;

signals:
    void statusChanged(const WatchStatus& status);
    void runningChanged(bool running);
    // A check began (true) or ended, whatever its end (false).
    void checkUnderWayChanged(bool underWay);
    // A check has read the inbox (or failed on it), with the mails the last
    // inbox read of the run found marked new.
    void checkEnded(const NewMailList& mails);
    // The service refused the login or sent pages that do not fit. The
    // status says so already; the cycle stops once the handlers return
    // (they may tell the user, modally, and stop it themselves).
    void loginRefused();

private:
    // `due`: a check of the cycle (start, tick, check now), whose news come
    // before any marking; otherwise a portion of the marking.
    void BeginCheck(bool due = true);
    void BeginMarkingPortion();
    void OnMailDeadline();
    // The mails whose page failed in the check that ends: tried again in a
    // later check, a few times at most.
    void CollectMailsNotMarked();
    // The marking's part in the status of a check that read the inbox.
    void TellMarking(WatchStatus& status);
    // The check under way ends here: nothing more of it is decided on.
    void EndCheck();
    void OnCheckDeadline();
    void OnRendererEnded();
    void ProbeRenderer();
    void OnProbeUnanswered();
    void SetStatus(WatchStatus status);

    // The session's view of its host.
    QString userIdText() const override { return m_userId; }
    QString passwordText() const override { return m_password; }
    void navigateToEntry() override;
    void navigateTo(const QString& url) override;
    QString locationUrl() const override;
    void ReportLoginFailed() override;
    void ReportAccountLocked() override;
    // "Login Failed" or the account locked, as `kind` says.
    void ReportRefused(WatchStatus::Kind kind);
    void endOfCheck() override;
    void ReportServiceUnreachable(const OutageCause& cause) override;

    WatchBrowser& m_browser;
    WatchClock& m_clock;
    const WatchTimings m_timings;
    std::unique_ptr<WebmailSession> m_session;

    std::unique_ptr<WatchTimer> m_tick;
    std::unique_ptr<WatchTimer> m_deadline;
    std::unique_ptr<WatchTimer> m_probe;  // the next question to the page
    std::unique_ptr<WatchTimer> m_probeAnswer;  // how long an answer may take
    std::unique_ptr<WatchTimer> m_mailDeadline;  // the mail being opened to be marked read
    std::unique_ptr<WatchTimer> m_markPortion;  // this check opens no mail after it
    std::unique_ptr<WatchTimer> m_markNext;  // the next portion of the marking

    QString m_userId;
    QString m_password;
    bool m_running = false;
    int m_intervalMs = 0;
    int m_periodMs = 0;
    int m_retryStep = 0;  // unreachable checks in a row
    bool m_rendererRetried = false;  // this check began again in a new renderer
    bool m_reportingFailure = false;  // "Login Failed" is being told: no check starts
    int m_unansweredProbes = 0;
    quint64 m_probeNumber = 0;  // an answer to an older question is no answer
    bool m_endedHungRenderer = false;
    bool m_pageRests = false;  // between checks the page is let go, nothing of it runs
    WatchStatus m_status;
    QStringList m_markAsked;  // links asked to be marked read, told once they are done
    QStringList m_markRetry;  // links whose page failed, for the next check of the cycle
    QHash<QString, int> m_markFailures;  // failed pages of each link asked
    QStringList m_markFailed;  // links of m_markAsked whose page failed this time
    bool m_checkDue = false;  // the check under way is one of the cycle, not only marking
    QTime m_unreachableSince;
    QDateTime m_lastCheckAt;
};
