#pragma once
// Periodic timers kept by deadline, fired one at a time by the message loop.
#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "core/tick_schedule.h"
#include "ui/platform.h"

namespace hl {

/// The backend's periodic timers. Each keeps its phase: tick k of a timer
/// started at t0 is due at t0 + k x interval, a tick run late drops the
/// ticks that fell due meanwhile, and ticks let pass (skip) are counted
/// without waking the loop.
class TimerQueue {
public:
    /// The monotonic clock the deadlines are kept on.
    using Clock = std::chrono::steady_clock;

    /// Adds a timer whose first tick is due one interval after now; started
    /// by a tick, one interval after that tick's deadline, so that a timer
    /// set anew in a tick that ran late keeps the phase the tick was due on.
    TimerId start(unsigned intervalMs, std::function<void()> tick, Clock::time_point now);
    void stop(TimerId id);
    /// Lets the timer's next `count` ticks pass.
    void skip(TimerId id, unsigned count, Clock::time_point now);
    /// The ticks the timer let pass that fell due since the last call; ends its letting pass.
    unsigned takeSkipped(TimerId id, Clock::time_point now);
    /// Ends every timer's letting pass (the wall clock was set).
    void endSkips(Clock::time_point now);

    /// When the loop should wake for the next ticks, or nullopt when no
    /// timer runs. A timer may run up to a quarter of its period late, and
    /// only so as to share a wake-up with another: the wake-up is the last
    /// deadline before the first moment a timer can wait no longer, and
    /// every timer due by then fires in it.
    std::optional<Clock::time_point> nextWake() const;
    /// How long poll() may wait for that wake-up: milliseconds rounded up,
    /// so that the timers are due when it returns, at most a minute; -1
    /// when no timer runs.
    int pollTimeoutMs(Clock::time_point now) const;

    /// Fires the timer with the earliest deadline at or before now, if any.
    /// Returns whether one fired. The tick may start and stop timers,
    /// its own included.
    bool fireDue(Clock::time_point now);

private:
    struct Timer {
        TickSchedule schedule;
        std::function<void()> tick;
        Clock::time_point deadline() const { return Clock::time_point(Clock::duration(schedule.nextRun())); }
    };
    static std::int64_t count(Clock::time_point t) { return t.time_since_epoch().count(); }

    std::map<TimerId, Timer> m_timers;
    TimerId m_lastId = 0;
    std::optional<Clock::time_point> m_firing;  // the deadline of the tick running
};

}  // namespace hl
