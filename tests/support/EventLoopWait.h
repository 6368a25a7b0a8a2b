#pragma once

#include <QEventLoop>
#include <QTimer>

// Runs the event loop until `done` holds or `timeoutMs` have passed, and
// answers whether it holds. QTest::qWaitFor sleeps 10 ms between rounds of
// events even while events are waiting; the browser engine's work arrives
// as a long chain of posted tasks, so each page then takes a second or two
// instead of a tenth. Here the loop sleeps only while nothing is pending.
template <typename Predicate> bool WaitFor(Predicate done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    deadline.start(timeoutMs);
    loop.exec();
    return done();
}
