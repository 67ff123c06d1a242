#pragma once
// What the X11 and Wayland backends' message loops share.
#include <deque>
#include <functional>

#include "platform/x11/timer_queue.h"
#include "ui/platform.h"

namespace hl {

/// A backend whose one thread runs a message loop of posted callbacks, the
/// quit message and periodic timers (TimerQueue). It keeps those three; the
/// backend's loop takes them in the order it chooses.
class LoopPlatform : public Platform {
public:
    void postQuit() override;
    void post(std::function<void()> callback) override;
    TimerId startTimer(unsigned intervalMs, std::function<void()> tick) override;
    void stopTimer(TimerId id) override;
    void skipTicks(TimerId id, unsigned count) override;
    unsigned takeSkippedTicks(TimerId id) override;

protected:
    /// Runs the first posted callback; false when none waits.
    bool runPosted();

    TimerQueue m_timers;
    bool m_quitPosted = false;

private:
    std::deque<std::function<void()>> m_posted;
};

}  // namespace hl
