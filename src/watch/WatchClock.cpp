/*
 * The program's time source: SystemWatchClock hands out a clock that reads the wall time through
 * Qt, and every timer it makes is a single-shot coarse QTimer that calls `due` each time it fires.
 */
#include "WatchClock.h"

#include <QTimer>

namespace {

class SystemTimer : public WatchTimer {
public:
    explicit SystemTimer(std::function<void()> due)
    {
        m_timer.setSingleShot(true);
        // A coarse timer may fire a few percent early or late, which a mail check can bear.
        m_timer.setTimerType(Qt::CoarseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [due = std::move(due)] { due(); });
    }
    void Start(int ms) override { m_timer.start(ms); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }
    // interval() keeps the value of the last Start even after the timer has fired or been stopped,
    // as IntervalMs promises.
    int IntervalMs() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

class SystemClock : public WatchClock {
public:
    QTime Now() const override { return QTime::currentTime(); }
    QDateTime CurrentDateTime() const override { return QDateTime::currentDateTime(); }
    std::unique_ptr<WatchTimer> MakeTimer(std::function<void()> due) override
    {
        return std::make_unique<SystemTimer>(std::move(due));
    }
};

}  // namespace

std::unique_ptr<WatchClock> SystemWatchClock()
{
    return std::make_unique<SystemClock>();
}
