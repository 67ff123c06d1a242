#include "platform/linux/loop_platform.h"

#include <poll.h>

#include <chrono>
#include <utility>

namespace hl {

namespace {

// How long a busy loop goes without looking for signals and news on the
// connection: at most one message, and no second look right after a wait's.
constexpr auto kLookInterval = std::chrono::milliseconds(1);

}  // namespace

void LoopPlatform::runMessageLoop() {
    // A signal an earlier loop took ends this one too.
    if (m_terminated) postQuit();
    for (;;) {
        // However much work waits (a paint longer than its period, a storm
        // of events), signals and a host or server gone are seen at once.
        if (TimerQueue::Clock::now() - m_lastLook >= kLookInterval) look(0);
        if (dispatchNext()) {
            afterMessage();
            continue;
        }
        whenIdle();
        if (m_quitPosted) break;
        look(m_timers.pollTimeoutMs(TimerQueue::Clock::now()));
    }
    // The quit message is taken.
    m_quitPosted = false;
    loopEnded();
}

bool LoopPlatform::dispatchNext() {
    if (runPosted()) return true;
    if (dispatchEvent()) return true;
    if (m_quitPosted) return false;
    if (dispatchWork()) return true;
    return m_timers.fireDue(TimerQueue::Clock::now());
}

void LoopPlatform::look(int timeoutMs) {
    const bool prepared = prepareRead();
    pollfd watched[3] = {{connectionFd(), POLLIN, 0}, {m_signals.fd(), POLLIN, 0}, {m_wallClock.fd(), POLLIN, 0}};
    poll(watched, 3, prepared ? timeoutMs : 0);
    m_lastLook = TimerQueue::Clock::now();
    if (prepared) finishRead(watched[0].revents != 0);
    if (watched[1].revents != 0 && m_signals.take()) {
        m_terminated = true;
        postQuit();
    }
    // The system time was set: the next due tick of every timer reads it.
    if (watched[2].revents != 0 && m_wallClock.takeChange()) m_timers.endSkips(m_lastLook);
}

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
