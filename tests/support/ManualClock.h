/*
 * Lets tests move time by hand: timers fire only inside Advance, in the order they fall due. Time
 * jumps to each timer's due moment before its callback runs. Timers register with the clock when
 * made and remove themselves when destroyed, so they must not outlive the clock they hold a
 * reference to.
 */
#pragma once

#include "watch/WatchClock.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <vector>

// A clock the test moves: its timers fire, in the order they are due, only
// while Advance() runs; a timer started by a firing one fires in the same
// Advance() when its time comes.
class ManualClock : public WatchClock {
public:
    // Starts at 07:00 on a fixed day; time moves only through Advance.
    explicit ManualClock(QTime start = QTime(7, 0), QDate day = QDate(2026, 12, 16)) : m_start(day, start) {}

    QTime Now() const override { return CurrentDateTime().time(); }
    QDateTime CurrentDateTime() const override { return m_start.addMSecs(m_nowMs); }
    qint64 ElapsedMs() const { return m_nowMs; }

    // The clock keeps only a raw pointer; ownership goes to the caller.
    std::unique_ptr<WatchTimer> MakeTimer(std::function<void()> due) override
    {
        auto timer = std::make_unique<Timer>(*this, std::move(due));
        m_timers.push_back(timer.get());
        return timer;
    }

    void Advance(qint64 ms)
    {
        const qint64 end = m_nowMs + ms;
        // Each round takes the active timer that falls due earliest, up to end. On a tie the timer
        // made first wins, because the comparison is strict. A timer restarted from its own
        // callback fires again in the same call: a 100 ms timer restarted each time fires at 100,
        // 200 and 300 in Advance(350).
        for (;;) {
            Timer* next = nullptr;
            for (Timer* timer : m_timers) {
                if (timer->active && timer->dueMs <= end && (!next || timer->dueMs < next->dueMs))
                    next = timer;
            }
            if (!next)
                break;
            m_nowMs = next->dueMs;
            // Cleared before the callback, so the callback can restart the timer or leave it
            // stopped.
            next->active = false;
            next->due();
        }
        // The clock ends at end even if no timer fired.
        m_nowMs = end;
    }

private:
    struct Timer : WatchTimer {
        Timer(ManualClock& clock, std::function<void()> due) : clock(clock), due(std::move(due)) {}
        ~Timer() override { std::erase(clock.m_timers, this); }
        void Start(int ms) override
        {
            interval = ms;
            // Counts from the current time, so calling Start on a timer that is already active
            // moves its due time.
            dueMs = clock.m_nowMs + ms;
            active = true;
        }
        void Stop() override { active = false; }
        bool IsActive() const override { return active; }
        int IntervalMs() const override { return interval; }

        ManualClock& clock;
        std::function<void()> due;
        bool active = false;
        int interval = 0;
        qint64 dueMs = 0;
    };

    QDateTime m_start;
    qint64 m_nowMs = 0;
    std::vector<Timer*> m_timers;
};
