#pragma once
// The timer a shared pane list owns.
#include <functional>

#include "ui/platform.h"

namespace hl {

/// A periodic platform timer with an enabled state and an interval, owned by
/// a shared pane list (which is not a component and so holds no TTimer). It
/// runs while enabled with an interval above 0; its ticks arrive through the
/// message loop.
class ListTimer {
public:
    ListTimer(Platform& platform, unsigned interval, std::function<void()> tick);
    ~ListTimer();
    ListTimer(const ListTimer&) = delete;
    ListTimer& operator=(const ListTimer&) = delete;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return m_interval; }
    /// Sets the interval; the period starts again from now.
    void SetInterval(unsigned interval);
    /// Lets the next `count` ticks pass, counted (Platform::skipTicks).
    void SkipTicks(unsigned count);
    /// The ticks let pass that fell due since the last call; the next due tick runs.
    unsigned TakeSkippedTicks();

private:
    void restart();

    Platform& m_platform;
    std::function<void()> m_tick;
    bool m_enabled = true;
    unsigned m_interval;
    TimerId m_id = 0;
};

}  // namespace hl
