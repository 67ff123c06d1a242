/*
 * Keeps a millisecond counter that moves only through moveTo, and timers whose due times are
 * measured on it. Running a tick takes two calls: takeDueTimer advances the counter and
 * reschedules the timer, then fire runs its callback. Local time is worked out on demand from the
 * start time, the counter and the wall shift, so setting the wall clock leaves the counter as it
 * is.
 */
#include "platform/headless/virtual_clock.h"

#include <algorithm>
#include <chrono>

namespace hl {
namespace {

constexpr unsigned minimumInterval = 10;
constexpr std::int64_t msPerDay = 86'400'000;

}  // namespace

VirtualClock::VirtualClock(SystemTime start, bool runEveryTick) : m_start(start), m_runEveryTick(runEveryTick) {}

SystemTime VirtualClock::localTime() const {
    using namespace std::chrono;
    const sys_days startDay{year{m_start.year} / month{unsigned(m_start.month)} / day{unsigned(m_start.day)}};
    const std::int64_t startMs = m_start.hour * 3'600'000LL + m_start.minute * 60'000LL + m_start.second * 1000LL +
                                 m_start.millisecond;
    // The shift can be negative, so the sum is kept signed and may fall below zero.
    const std::int64_t total = startMs + std::int64_t(m_now) + m_wallShift;
    // Whole days toward minus infinity, so that a time before the start day works out.
    const std::int64_t days = total >= 0 ? total / msPerDay : -((-total + msPerDay - 1) / msPerDay);
    const year_month_day date{startDay + std::chrono::days{days}};
    // Rounding down keeps this within 0 to 86,399,999: a total of -1 gives day -1 and
    // 23:59:59.999.
    const std::int64_t ms = total - days * msPerDay;
    SystemTime t;
    t.year = int(date.year());
    t.month = int(unsigned(date.month()));
    t.day = int(unsigned(date.day()));
    t.hour = int(ms / 3'600'000);
    t.minute = int(ms / 60'000 % 60);
    t.second = int(ms / 1000 % 60);
    t.millisecond = int(ms % 1000);
    return t;
}

void VirtualClock::shiftWallClock(std::int64_t ms) {
    m_wallShift += ms;
    for (auto& [id, timer] : m_timers) timer.schedule.endSkip(std::int64_t(m_now));
}

TimerId VirtualClock::startTimer(unsigned intervalMs, std::function<void()> tick) {
    const unsigned interval = std::max(intervalMs, minimumInterval);
    const TimerId id = m_nextId++;
    m_timers.emplace(id, Timer{TickSchedule(std::int64_t(m_now), interval), std::move(tick)});
    return id;
}

void VirtualClock::stopTimer(TimerId id) { m_timers.erase(id); }

void VirtualClock::skipTicks(TimerId id, unsigned count) {
    // An unknown or stopped id is ignored, as is the whole request when every tick must run.
    auto it = m_timers.find(id);
    if (it != m_timers.end() && !m_runEveryTick) it->second.schedule.skip(std::int64_t(m_now), count);
}

unsigned VirtualClock::takeSkippedTicks(TimerId id) {
    auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second.schedule.takeSkipped(std::int64_t(m_now));
}

TimerId VirtualClock::takeDueTimer(std::uint64_t limit) {
    auto due = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        const std::int64_t at = it->second.schedule.nextRun();
        // Ids rise in start order and the map walks them in that order, so the strict comparison
        // leaves a tie with the timer started first.
        if (at <= std::int64_t(limit) && (due == m_timers.end() || at < due->second.schedule.nextRun())) due = it;
    }
    if (due == m_timers.end()) return 0;
    moveTo(std::uint64_t(due->second.schedule.nextRun()));
    // Rescheduling comes before the caller fires the tick, so the callback already sees the
    // timer's next due time.
    due->second.schedule.run(std::int64_t(m_now));
    return due->first;
}

std::optional<std::uint64_t> VirtualClock::nextDue() const {
    std::optional<std::uint64_t> earliest;
    for (const auto& [id, timer] : m_timers) {
        const auto at = std::uint64_t(timer.schedule.nextRun());
        if (!earliest || at < *earliest) earliest = at;
    }
    return earliest;
}

void VirtualClock::fire(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    // The tick may stop or start timers, so it runs on a copy.
    auto tick = it->second.tick;
    tick();
}

void VirtualClock::moveTo(std::uint64_t to) { m_now = std::max(m_now, to); }

}  // namespace hl
