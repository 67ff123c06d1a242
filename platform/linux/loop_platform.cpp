/*
 * Stores posted callbacks, the quit flag and timers for a derived loop to drain, stamping each
 * timer call except stopping with the current time.
 */
#include "platform/linux/loop_platform.h"

#include <utility>

namespace hl {

void LoopPlatform::postQuit() { m_quitPosted = true; }

void LoopPlatform::post(std::function<void()> callback) { m_posted.push_back(std::move(callback)); }

bool LoopPlatform::runPosted() {
    if (m_posted.empty()) return false;
    // The callback leaves the queue before it runs, so it can post more or run the next one
    // itself.
    std::function<void()> callback = std::move(m_posted.front());
    m_posted.pop_front();
    callback();
    return true;
}

TimerId LoopPlatform::startTimer(unsigned intervalMs, std::function<void()> tick) {
    return m_timers.start(intervalMs, std::move(tick), TimerQueue::Clock::now());
}

void LoopPlatform::stopTimer(TimerId id) { m_timers.stop(id); }

void LoopPlatform::skipTicks(TimerId id, unsigned count) { m_timers.skip(id, count, TimerQueue::Clock::now()); }

unsigned LoopPlatform::takeSkippedTicks(TimerId id) { return m_timers.takeSkipped(id, TimerQueue::Clock::now()); }

}  // namespace hl
