#pragma once
// The headless backend's clock: time moves only when a test moves it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/date_time.h"
#include "core/tick_schedule.h"
#include "ui/platform.h"

namespace hl {

/// Virtual time in milliseconds since the run began, the periodic timers that
/// run on it and the local time it stands for. The wall clock may be set
/// forward or back apart from the virtual time, as a user sets the system
/// time; the timers keep to the virtual time.
class VirtualClock {
public:
    /// runEveryTick: every tick runs, letting ticks pass is ignored.
    VirtualClock(SystemTime start, bool runEveryTick);

    std::uint64_t now() const { return m_now; }
    /// The local time: the start time plus the virtual time gone by, plus
    /// every shift of the wall clock.
    SystemTime localTime() const;
    /// Moves the wall clock by ms (back when negative); every timer's
    /// letting pass ends, as when the system time is set.
    void shiftWallClock(std::int64_t ms);

    /// A periodic timer; intervals below 10 ms run at 10 ms, as on Windows.
    TimerId startTimer(unsigned intervalMs, std::function<void()> tick);
    void stopTimer(TimerId id);
    void skipTicks(TimerId id, unsigned count);
    unsigned takeSkippedTicks(TimerId id);

    /// The earliest timer due at or before `limit`, in time order and, for
    /// timers due together, in the order they were started. Moves the clock
    /// to its due time and schedules its next tick; returns 0 when none is due.
    TimerId takeDueTimer(std::uint64_t limit);
    /// When the next tick that runs is due, if a timer runs.
    std::optional<std::uint64_t> nextDue() const;
    /// Runs a timer's tick; nothing when it has been stopped meanwhile.
    void fire(TimerId id);
    /// Moves the clock forward to `to` (never backwards).
    void moveTo(std::uint64_t to);

private:
    struct Timer {
        TickSchedule schedule;
        std::function<void()> tick;
    };
    SystemTime m_start;
    bool m_runEveryTick;
    std::uint64_t m_now = 0;
    std::int64_t m_wallShift = 0;
    TimerId m_nextId = 1;
    std::map<TimerId, Timer> m_timers;
};

}  // namespace hl
