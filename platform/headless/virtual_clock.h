#pragma once
// The headless backend's clock: time moves only when a test moves it.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/date_time.h"
#include "platform/timers/timer_queue.h"
#include "ui/platform.h"

namespace hl {

/// Virtual time in milliseconds since the run began, the periodic timers that
/// run on it and the local time it stands for. The timers are the Linux
/// loop's (TimerQueue), woken by the same rule. The wall clock may be set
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

    /// Runs the tick of the timer due earliest by now (in the order they
    /// were started for timers due together); false when none is due.
    bool fireDue();
    /// When the timers wake the loop next (TimerQueue::nextWake), if a timer runs.
    std::optional<std::uint64_t> nextWake() const;
    /// Moves the clock forward to `to` (never backwards).
    void moveTo(std::uint64_t to);

private:
    TimerQueue::Clock::time_point point() const;

    SystemTime m_start;
    bool m_runEveryTick;
    std::uint64_t m_now = 0;
    std::int64_t m_wallShift = 0;
    TimerQueue m_timers;
};

}  // namespace hl
