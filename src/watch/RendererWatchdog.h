#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>

class WatchBrowser;
class WatchClock;
class WatchTimer;

// Asks the session's page, every so often, a question that takes no time
// to answer; a page that leaves two questions in a row unanswered is taken
// for hung, and its renderer is ended. What follows the end (the check
// begun again, or an outage) is the watch's: the browser tells it.
class RendererWatchdog {
public:
    // `probeMs` between an answer and the next question, `answerMs` for an
    // answer; after an answer, the next question is planned only while
    // `keepAsking` says so.
    RendererWatchdog(WatchBrowser& browser, WatchClock& clock, int probeMs, int answerMs,
                     std::function<bool()> keepAsking);
    ~RendererWatchdog();

    // Watching begins afresh (a check begins): no question counts as
    // unanswered, none is awaited, the next comes in a probe's time.
    void restart();
    // The next question in a probe's time, the questions left unanswered
    // so far still counted (a page that could not be let go between checks).
    void askLater();
    // No further question is planned. One still out is still answered or
    // left unanswered: a renderer that hangs now is ended all the same.
    void stopAsking();
    // A question now, one answer counted as missed already: the page
    // outlived its check's deadline.
    void askAfterMissedAnswer();
    // Whether the renderer's end that is being reported was this watch's
    // doing (the page hung); asked once per end.
    bool takeEndedHung() { return std::exchange(m_endedHung, false); }

private:
    void ask();
    void onUnanswered();

    WatchBrowser& m_browser;
    const int m_probeMs;
    const int m_answerMs;
    std::function<bool()> m_keepAsking;
    std::unique_ptr<WatchTimer> m_probe;  // the next question to the page
    std::unique_ptr<WatchTimer> m_answer;  // how long an answer may take
    int m_unanswered = 0;
    quint64 m_questionNumber = 0;  // an answer to an older question is no answer
    bool m_endedHung = false;
    // Answers the browser gives after the watchdog has gone find this gone.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
