#pragma once
// The headless backend's clock: time moves only when a test moves it.
#include <cstdint>
#include <functional>
#include <map>

#include "core/date_time.h"
#include "ui/platform.h"

namespace hl {

/// Virtual time in milliseconds since the run began, the periodic timers that
/// run on it and the local time it stands for.
class VirtualClock {
public:
    explicit VirtualClock(SystemTime start);

    std::uint64_t now() const { return m_now; }
    /// The local time: the start time plus the virtual time gone by.
    SystemTime localTime() const;

    /// A periodic timer; intervals below 10 ms run at 10 ms, as on Windows.
    TimerId startTimer(unsigned intervalMs, std::function<void()> tick);
    void stopTimer(TimerId id);

    /// The earliest timer due at or before `limit`, in time order and, for
    /// timers due together, in the order they were started. Moves the clock
    /// to its due time and schedules its next tick; returns 0 when none is due.
    TimerId takeDueTimer(std::uint64_t limit);
    /// Runs a timer's tick; nothing when it has been stopped meanwhile.
    void fire(TimerId id);
    /// Moves the clock forward to `to` (never backwards).
    void moveTo(std::uint64_t to);

private:
    struct Timer {
        unsigned interval;
        std::uint64_t due;
        std::function<void()> tick;
    };
    SystemTime m_start;
    std::uint64_t m_now = 0;
    TimerId m_nextId = 1;
    std::map<TimerId, Timer> m_timers;
};

}  // namespace hl
