/*
 * Keeps periodic timers in a map by id and runs them one at a time on the caller's clock. The loop
 * sleeps for pollTimeoutMs, which rests on nextWake, then calls fireDue until it returns false.
 * Each timer's schedule holds its next deadline, and m_firing lends a running tick's deadline to
 * timers started inside it.
 */
#include "platform/timers/timer_queue.h"

#include <algorithm>

namespace hl {

namespace {
// Shorter periods are raised to this, as the window system does.
constexpr unsigned kMinimumIntervalMs = 10;
}  // namespace

TimerId TimerQueue::start(unsigned intervalMs, std::function<void()> tick, Clock::time_point now) {
    // Ids may wrap round: 0 and ids still in use are passed over.
    do {
        ++m_lastId;
    } while (m_lastId == 0 || m_timers.contains(m_lastId));
    const Clock::duration interval = std::chrono::milliseconds(std::max(intervalMs, kMinimumIntervalMs));
    // Started in a tick due at 1000 ms but run at 1030, a 100 ms timer is first due at 1100, not
    // 1130.
    m_timers.emplace(m_lastId, Timer{TickSchedule(count(m_firing.value_or(now)), interval.count()), std::move(tick)});
    return m_lastId;
}

void TimerQueue::stop(TimerId id) { m_timers.erase(id); }

void TimerQueue::skip(TimerId id, unsigned ticks, Clock::time_point now) {
    const auto it = m_timers.find(id);
    if (it != m_timers.end()) it->second.schedule.skip(count(now), ticks);
}

unsigned TimerQueue::takeSkipped(TimerId id, Clock::time_point now) {
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second.schedule.takeSkipped(count(now));
}

void TimerQueue::endSkips(Clock::time_point now) {
    for (auto& [id, timer] : m_timers) timer.schedule.endSkip(count(now));
}

std::optional<TimerQueue::Clock::time_point> TimerQueue::nextWake() const {
    std::optional<Clock::time_point> latest;
    for (const auto& [id, timer] : m_timers) {
        // With A due at 5000 every 1000 and B at 5200 every 100, the limits are 5250 and 5225; the
        // wake-up is 5200 and serves both.
        const Clock::time_point mustRun = timer.deadline() + Clock::duration(timer.schedule.interval() / 4);
        if (!latest || mustRun < *latest) latest = mustRun;
    }
    if (!latest) return std::nullopt;
    std::optional<Clock::time_point> wake;
    for (const auto& [id, timer] : m_timers) {
        if (timer.deadline() <= *latest && (!wake || timer.deadline() > *wake)) wake = timer.deadline();
    }
    return wake;
}

int TimerQueue::pollTimeoutMs(Clock::time_point now) const {
    const auto wake = nextWake();
    if (!wake) return -1;
    // 0.3 ms left gives 1, an overdue wake-up 0.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wake - now).count();
    return int(std::clamp<long long>(ms, 0, 60'000));
}

bool TimerQueue::fireDue(Clock::time_point now) {
    auto due = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second.deadline() <= now && (due == m_timers.end() || it->second.deadline() < due->second.deadline()))
            due = it;
    }
    if (due == m_timers.end()) return false;
    // Read before run() moves the schedule on.
    const Clock::time_point deadline = due->second.deadline();
    due->second.schedule.run(count(now));
    // A copy, so that the tick may stop its own timer while it runs.
    std::function<void()> tick = due->second.tick;
    m_firing = deadline;
    tick();
    m_firing.reset();
    return true;
}

}  // namespace hl
