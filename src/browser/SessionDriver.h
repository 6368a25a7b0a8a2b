#pragma once

#include "session/WebmailSession.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

class CExplorer1;

// Feeds the finished documents of a browser control to the session, one at a
// time and in the order they finished: read the page, let the session decide
// on what was read, carry its writes out on the page, then the next one.
//
// Every check has a number. A page is decided on only while a check runs
// and only for the check that was running when it finished: what finishes
// after Stop, or for a check a tick has restarted, is dropped, and so is a
// late answer of a script. A new check never waits for an older one's page.
class SessionDriver : public QObject {
    Q_OBJECT

public:
    SessionDriver(CExplorer1& browser, WebmailSession& machine, QObject* parent = nullptr);

    // A new check begins; whatever belongs to earlier ones is dropped.
    void BeginCheck();
    // No check runs any more (Stop, a failure, an abandoned check).
    void EndChecks();

    bool isIdle() const { return !m_busy && m_pending.empty() && !m_readAgain; }

signals:
    // The session has dealt with one finished document.
    void documentHandled(const QString& url);

private:
    // Only loads of the running check wait here: a new check or its end
    // empties the queue.
    struct FinishedLoad {
        QString url;
        bool pageArrived = true;
        OutageCause cause;
    };

    void handleNext();
    // The session wants the page it just saw read again: in a moment,
    // unless another page finishes first (that one is read instead).
    void readAgainSoon(const FinishedLoad& load);
    void decide(const FinishedLoad& load);
    void finish(const QString& url);
    // A click that should bring a page was carried out: it failed unless a
    // load begins in its time.
    void awaitPageOfClick(const FinishedLoad& load);
    bool isCurrent(quint64 check) const { return m_checkRunning && check == m_check; }

    CExplorer1& m_browser;
    WebmailSession& m_machine;
    std::deque<FinishedLoad> m_pending;
    bool m_busy = false;
    bool m_readAgain = false;  // a page to read again is waiting for its moment
    quint64 m_readAgainNumber = 0;
    bool m_checkRunning = false;
    quint64 m_check = 0;
    quint64 m_loadsBegun = 0;
    QTimer* m_clickAnswer = nullptr;  // runs while a click's page is awaited
    FinishedLoad m_clickedPage;  // the page the click was made on
};
