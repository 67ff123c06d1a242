#pragma once
// Periodic timers kept by deadline, fired one at a time by the message loop.
#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "ui/platform.h"

namespace hl {

/// The backend's periodic timers. A timer that falls behind fires once and
/// then keeps its period from that moment, as window timers do: ticks are
/// never queued up.
class TimerQueue {
public:
    /// The monotonic clock the deadlines are kept on.
    using Clock = std::chrono::steady_clock;

    /// Adds a timer whose first tick is due one interval after now.
    TimerId start(unsigned intervalMs, std::function<void()> tick, Clock::time_point now);
    void stop(TimerId id);

    /// The earliest deadline, or nullopt when no timer runs.
    std::optional<Clock::time_point> nextDeadline() const;
    /// When the loop should wake for the next ticks, or nullopt when no
    /// timer runs. A timer may run up to a quarter of its period late, and
    /// only so as to share a wake-up with another: the wake-up is the last
    /// deadline before the first moment a timer can wait no longer, and
    /// every timer due by then fires in it.
    std::optional<Clock::time_point> nextWake() const;

    /// Fires the timer with the earliest deadline at or before now, if any.
    /// Returns whether one fired. The tick may start and stop timers,
    /// its own included.
    bool fireDue(Clock::time_point now);

private:
    struct Timer {
        Clock::duration interval;
        Clock::time_point deadline;
        std::function<void()> tick;
    };
    std::map<TimerId, Timer> m_timers;
    TimerId m_lastId = 0;
};

}  // namespace hl
