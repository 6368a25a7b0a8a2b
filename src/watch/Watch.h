#pragma once

#include "session/SessionMachine.h"
#include "watch/RetryLadder.h"
#include "watch/WatchStatus.h"
#include "watch/WatchTimings.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class MailMarking;
class RendererWatchdog;
class WatchBrowser;
class WatchClock;
class WatchTimer;

// The watch on the mailbox: the check cycle, one check at a time, each
// bounded in time, retried sooner after an outage (RetryLadder), its page
// left behind when it stops answering (RendererWatchdog), the mails asked
// to be marked read opened between the checks (MailMarking); the status for
// all to show. It hosts the webmail session and drives the session's
// browser; it shows nothing itself.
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
    bool useSession(const SessionMaker& makeSession);

    // The cycle runs with these: a check now, then one each period.
    void start(const QString& userId, const QString& password, int intervalMs);
    // The cycle ends; a check under way is dropped, its pages never decided on.
    void stop();
    // A stopped watch is to start once the keyring has unlocked the saved
    // password: the status says so meanwhile.
    void waitForKeyring();
    // The keyring gave no key for the saved password: the status says that
    // no login was sent.
    void keyringGaveNoPassword();
    // A tick of the cycle: a check begins unless one is under way (that one
    // goes on, bounded by its deadline) or "Login Failed" is being told.
    void tick();
    // The network is back or the machine has resumed: a running watch
    // checks at once, as a tick would.
    void checkNow() { tick(); }
    // A reader has the mails open: the period from now on, for ticks, the
    // retry ceiling and the return after an outage alike, is the interval
    // of the Start plus `extraMs` (not more for a second put-off), until
    // the next Start; the next tick is one period away. A stopped cycle
    // stays as it is.
    void putOffChecks(int extraMs);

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
    MarkReadAnswer markRead(const QStringList& links);
    // Every mail of the last list.
    MarkReadAnswer markAllRead();
    // The last list holds a mail to mark and a check can run for it.
    bool canMarkRead() const { return m_running && !m_reportingFailure && !newMails().links().isEmpty(); }

    bool isRunning() const { return m_running; }
    // The interval the cycle was started with; the period, that plus a put-off.
    int intervalMs() const { return m_intervalMs; }
    int periodMs() const { return m_periodMs; }
    bool isCheckUnderWay() const;
    // A check asked for now would begin: the cycle runs and none is under way.
    bool canCheckNow() const { return m_running && !m_reportingFailure && !isCheckUnderWay(); }
    // The time the next tick is set for, 0 when none is.
    int nextTickInMs() const;
    int retryStep() const { return m_retries.step(); }
    const WatchStatus& status() const { return m_status; }
    // When the last check of the run read the inbox; invalid before.
    QDateTime lastCheckAt() const { return m_lastCheckAt; }
    const NewMailList& newMails() const { return m_session->newMails(); }
    SessionState sessionState() const { return m_session->sessionState(); }
    bool isFirstCheck() const { return m_session->isFirstCheck(); }
    bool isSessionIdle() const;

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
    void beginCheck(bool due = true);
    void beginMarkingPortion();
    // The check under way ends here: nothing more of it is decided on.
    void endCheck();
    void onCheckDeadline();
    void onRendererEnded();
    // "Login Failed" or the account locked, as `kind` says.
    void reportRefused(WatchStatus::Kind kind);
    void setStatus(WatchStatus status);
    // The marking's progress, as the status says it while a portion runs.
    WatchStatus markingStatus() const;

    // The session's view of its host.
    QString userIdText() const override { return m_userId; }
    QString passwordText() const override { return m_password; }
    void navigateToEntry() override;
    void navigateTo(const QString& url) override;
    QString locationUrl() const override;
    void ReportLoginFailed() override;
    void reportAccountLocked() override;
    void endOfCheck() override;
    void reportServiceUnreachable(const OutageCause& cause) override;

    WatchBrowser& m_browser;
    WatchClock& m_clock;
    const WatchTimings m_timings;
    std::unique_ptr<WebmailSession> m_session;

    std::unique_ptr<WatchTimer> m_tick;
    std::unique_ptr<WatchTimer> m_deadline;
    std::unique_ptr<RendererWatchdog> m_watchdog;
    std::unique_ptr<MailMarking> m_marking;
    RetryLadder m_retries;

    QString m_userId;
    QString m_password;
    bool m_running = false;
    int m_intervalMs = 0;
    int m_periodMs = 0;
    bool m_rendererRetried = false;  // this check began again in a new renderer
    bool m_reportingFailure = false;  // "Login Failed" is being told: no check starts
    bool m_pageRests = false;  // between checks the page is let go, nothing of it runs
    WatchStatus m_status;
    bool m_checkDue = false;  // the check under way is one of the cycle, not only marking
    QTime m_unreachableSince;
    QDateTime m_lastCheckAt;
};
