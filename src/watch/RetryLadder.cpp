/*
 * Gives the delay before each retry during an outage, one ladder step per unreachable check.
 */
#include "RetryLadder.h"

#include <algorithm>

int RetryLadder::nextDelayMs(int periodMs)
{
    // Past the top the last step repeats: at step 5 of the default ladder, index min(5, 3) = 3
    // gives 240000.
    const int delay = m_delaysMs.empty() ? periodMs
                                         : m_delaysMs[std::size_t(std::min<int>(m_step, int(m_delaysMs.size()) - 1))];
    ++m_step;
    // A period of 60000 caps every later step at 60000.
    return std::min(delay, periodMs);
}
