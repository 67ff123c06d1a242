#include "platform/headless/virtual_clock.h"

#include <algorithm>
#include <chrono>

namespace hl {
namespace {

constexpr unsigned minimumInterval = 10;
constexpr std::int64_t msPerDay = 86'400'000;

}  // namespace

VirtualClock::VirtualClock(SystemTime start) : m_start(start) {}

SystemTime VirtualClock::localTime() const {
    using namespace std::chrono;
    const sys_days startDay{year{m_start.year} / month{unsigned(m_start.month)} / day{unsigned(m_start.day)}};
    const std::int64_t startMs = m_start.hour * 3'600'000LL + m_start.minute * 60'000LL + m_start.second * 1000LL +
                                 m_start.millisecond;
    const std::int64_t total = startMs + std::int64_t(m_now);
    const year_month_day date{startDay + days{total / msPerDay}};
    const std::int64_t ms = total % msPerDay;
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

TimerId VirtualClock::startTimer(unsigned intervalMs, std::function<void()> tick) {
    const unsigned interval = std::max(intervalMs, minimumInterval);
    const TimerId id = m_nextId++;
    m_timers.emplace(id, Timer{interval, m_now + interval, std::move(tick)});
    return id;
}

void VirtualClock::stopTimer(TimerId id) { m_timers.erase(id); }

TimerId VirtualClock::takeDueTimer(std::uint64_t limit) {
    auto due = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
        if (it->second.due <= limit && (due == m_timers.end() || it->second.due < due->second.due)) due = it;
    if (due == m_timers.end()) return 0;
    moveTo(due->second.due);
    due->second.due += due->second.interval;
    return due->first;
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
