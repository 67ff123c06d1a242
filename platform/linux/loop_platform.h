#pragma once
// The message loop of the X11 and Wayland backends.
#include <deque>
#include <functional>

#include "platform/timers/timer_queue.h"
#include "platform/linux/wall_clock_watch.h"
#include "platform/posix/termination_signals.h"
#include "ui/platform.h"

namespace hl {

/// A Linux backend's one thread. Its message loop takes posted callbacks
/// first, then the window system's queued events, then (when nothing is
/// queued) the quit message, the backend's own work (paints, a monitor
/// change) and due timers, in that order. However much work waits, it looks
/// at least every millisecond whether SIGTERM or SIGINT came (either posts
/// the quit message, for every later loop too), whether the connection has
/// news and whether the system time was set (which ends every timer's
/// letting pass, so that the next due tick reads the new time). With nothing
/// to do it sleeps in poll() on the connection, the signals and the wall
/// clock until the timers' next wake-up; ticks let pass do not wake it.
///
/// A backend gives the loop its connection and its work through the hooks
/// below; everything else here is the same for both.
class LoopPlatform : public Platform {
public:
    void runMessageLoop() override;
    void postQuit() override;
    void post(std::function<void()> callback) override;
    TimerId startTimer(unsigned intervalMs, std::function<void()> tick) override;
    void stopTimer(TimerId id) override;
    void skipTicks(TimerId id, unsigned count) override;
    unsigned takeSkippedTicks(TimerId id) override;

protected:
    bool quitPosted() const { return m_quitPosted; }

    /// The window system's connection, which poll() watches.
    virtual int connectionFd() const = 0;
    /// Called before poll(): false when events wait already, so the loop
    /// must not sleep (finishRead is then not called).
    virtual bool prepareRead() = 0;
    /// Called after poll() when prepareRead() was true: takes in what the
    /// connection has when poll() saw it readable.
    virtual void finishRead(bool readable) = 0;
    /// Dispatches one of the window system's queued events; false when none waits.
    virtual bool dispatchEvent() = 0;
    /// Does one piece of the backend's own work; false when none waits.
    virtual bool dispatchWork() = 0;
    /// After each message.
    virtual void afterMessage() {}
    /// Once nothing is due, before the loop sleeps or ends.
    virtual void whenIdle() {}
    /// The loop has taken the quit message.
    virtual void loopEnded() {}

private:
    bool dispatchNext();
    bool runPosted();
    /// Polls, waiting up to timeoutMs (none when events wait), the
    /// connection, the signals and the wall clock, and takes what they tell.
    void look(int timeoutMs);

    std::deque<std::function<void()>> m_posted;
    bool m_quitPosted = false;
    bool m_terminated = false;  // a termination signal came: every loop ends
    TimerQueue m_timers;
    TerminationSignals m_signals;
    WallClockWatch m_wallClock;
    TimerQueue::Clock::time_point m_lastLook;
};

}  // namespace hl
