#pragma once
// TTimer: a component that raises OnTimer periodically.
#include "ui/component.h"
#include "ui/events.h"
#include "ui/platform.h"

namespace hl {

/// A periodic platform timer: while Enabled and Interval > 0 it runs, and
/// each tick, arriving through the message loop, raises OnTimer (when set).
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    /// A timer no component owns (a shared list's), running at `interval`.
    TTimer(Platform& platform, unsigned interval);
    ~TTimer() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Milliseconds between ticks; setting it restarts the period.
    unsigned Interval() const { return m_interval; }
    void SetInterval(unsigned interval);

    /// Lets the next `count` ticks pass without raising OnTimer; they keep
    /// their phase and are counted (Platform::skipTicks).
    void SkipTicks(unsigned count);
    /// The ticks let pass that fell due since the last call (0 while the
    /// timer is stopped); the next due tick raises OnTimer again.
    unsigned TakeSkippedTicks();

    TNotifyEvent OnTimer;

protected:
    /// One tick: fires OnTimer.
    virtual void Timer();

private:
    void update();

    bool m_enabled = true;
    unsigned m_interval = 1000;
    TimerId m_id = 0;
};

}  // namespace hl
