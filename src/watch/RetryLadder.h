#pragma once

#include <vector>

// The retries after unreachable checks in a row: sooner than the period,
// later each time, never later than the period. A value of its own, so that
// the ladder can be read and tested without a watch.
class RetryLadder {
public:
    // 30 s, 1, 2 and 4 min: the top step repeats for as long as the outage lasts.
    static std::vector<int> defaultDelaysMs() { return {30000, 60000, 120000, 240000}; }

    explicit RetryLadder(std::vector<int> delaysMs = defaultDelaysMs())
        : m_delaysMs(std::move(delaysMs))
    {
    }

    // One more unreachable check: the delay until the retry (the step's,
    // bounded by `periodMs`; the period itself where the ladder has no
    // step), and the ladder climbs a step.
    int nextDelayMs(int periodMs);
    // Unreachable checks in a row so far; 0 while the service answers.
    int step() const { return m_step; }
    // The service answered: the next outage starts at the bottom.
    void reset() { m_step = 0; }

private:
    std::vector<int> m_delaysMs;
    int m_step = 0;
};
