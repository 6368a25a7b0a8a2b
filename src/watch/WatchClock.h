#pragma once

#include <QDateTime>
#include <QTime>

#include <functional>
#include <memory>

// A timer of the watch: fires once, `IntervalMs()` after it was started.
class WatchTimer {
public:
    virtual ~WatchTimer() = default;
    // Starts it, or starts it again from now when it runs.
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    // What it was last started with.
    virtual int IntervalMs() const = 0;
};

// The watch's time: the hour it tells and the timers it waits on. The
// program uses the wall clock; tests move a clock of their own.
class WatchClock {
public:
    virtual ~WatchClock() = default;
    virtual QTime Now() const = 0;
    virtual QDateTime CurrentDateTime() const = 0;
    // A stopped timer that calls `due` when it fires.
    virtual std::unique_ptr<WatchTimer> MakeTimer(std::function<void()> due) = 0;
};

// The wall clock and Qt's timers (coarse: a second either way is nothing
// to a mail check, and the system may group the wakeups).
std::unique_ptr<WatchClock> SystemWatchClock();
