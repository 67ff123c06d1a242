/*
 * Keeps virtual milliseconds that advance only through moveTo, and derives from them both the
 * local time and the moments handed to the timer queue. A wall clock shift is held apart from the
 * virtual count, so it changes the date shown but not when timers fall due. Moving the clock fires
 * nothing by itself; the caller follows moveTo with fireDue to run the ticks.
 */
#include "platform/headless/virtual_clock.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace hl {
namespace {

constexpr std::int64_t msPerDay = 86'400'000;

}  // namespace

VirtualClock::VirtualClock(SystemTime start, bool runEveryTick) : m_start(start), m_runEveryTick(runEveryTick) {}

SystemTime VirtualClock::localTime() const {
    using namespace std::chrono;
    const sys_days startDay{year{m_start.year} / month{unsigned(m_start.month)} / day{unsigned(m_start.day)}};
    const std::int64_t startMs = m_start.hour * 3'600'000LL + m_start.minute * 60'000LL + m_start.second * 1000LL +
                                 m_start.millisecond;
    const std::int64_t total = startMs + std::int64_t(m_now) + m_wallShift;
    // Whole days toward minus infinity, so that a time before the start day works out.
    const std::int64_t days = total >= 0 ? total / msPerDay : -((-total + msPerDay - 1) / msPerDay);
    const year_month_day date{startDay + std::chrono::days{days}};
    // Never negative, because days was rounded down: a total of -1 gives days = -1 and ms =
    // 86399999, which is 23:59:59.999 on the day before the start.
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
    m_timers.endSkips(point());
}

TimerId VirtualClock::startTimer(unsigned intervalMs, std::function<void()> tick) {
    return m_timers.start(intervalMs, std::move(tick), point());
}

void VirtualClock::stopTimer(TimerId id) { m_timers.stop(id); }

void VirtualClock::skipTicks(TimerId id, unsigned count) {
    // With runEveryTick set, the request never reaches the queue.
    if (!m_runEveryTick) m_timers.skip(id, count, point());
}

unsigned VirtualClock::takeSkippedTicks(TimerId id) { return m_timers.takeSkipped(id, point()); }

bool VirtualClock::fireDue() { return m_timers.fireDue(point()); }

std::optional<std::uint64_t> VirtualClock::nextWake() const {
    const std::optional<TimerQueue::Clock::time_point> wake = m_timers.nextWake();
    if (!wake) return std::nullopt;
    // Rounded up because the clock holds whole milliseconds: a wake at 10.2 ms is reported as 11,
    // while 10 would lie before the timer is due.
    return std::uint64_t(std::chrono::ceil<std::chrono::milliseconds>(wake->time_since_epoch()).count());
}

void VirtualClock::moveTo(std::uint64_t to) { m_now = std::max(m_now, to); }

TimerQueue::Clock::time_point VirtualClock::point() const {
    return TimerQueue::Clock::time_point(std::chrono::milliseconds(m_now));
}

}  // namespace hl
