#pragma once
// The poll timer's phase: its ticks on the whole and half seconds.
#include <functional>

#include "ui/timer.h"

namespace hl {

/// A shared list's timer whose ticks fall on the multiples of its interval
/// in the local time of day (for 500 ms: each whole and half second), so
/// that a poll of the time comes right after the second changes and shares
/// its wake-up with the other timers due then. Started, enabled or given an
/// interval, its first tick comes at the next such multiple, within one
/// interval; a tick found more than a quarter of the interval off its phase
/// (the wall clock was set, or the program was busy) sets the next one on
/// the phase again. Otherwise it is a TTimer: ticks let pass keep the phase.
class PhasedListTimer {
public:
    PhasedListTimer(Platform& platform, unsigned interval, std::function<void()> tick);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return m_interval; }
    /// Sets the interval; the next tick comes at the next multiple of it.
    void SetInterval(unsigned interval);
    /// Lets the next `count` ticks pass (none while the next tick is the one
    /// that takes the phase).
    void SkipTicks(unsigned count);
    unsigned TakeSkippedTicks() { return m_timer.TakeSkippedTicks(); }

private:
    /// The period the platform runs: intervals below 10 ms run at 10 ms.
    unsigned period() const;
    /// How far the local time of day is past the last multiple of the period (ms).
    unsigned offset();
    /// Runs the timer at `period` from now, while enabled; 0 stops it.
    void restart(unsigned period);
    /// Sets the timer to tick at the next multiple of the period.
    void startOnPhase();
    void tick();

    Platform& m_platform;
    std::function<void()> m_tick;
    bool m_enabled = true;
    unsigned m_interval;
    bool m_toPhase = false;  // the next tick is the one on the phase; the period runs from its deadline
    TTimer m_timer;
};

}  // namespace hl
