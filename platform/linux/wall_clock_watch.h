#pragma once
// Tells the message loop when the system time is set.
namespace hl {

/// A descriptor that poll() sees readable once the wall clock has been set
/// discontinuously (settimeofday, clock_settime, NTP stepping it): a
/// CLOCK_REALTIME timerfd armed far ahead with TFD_TIMER_CANCEL_ON_SET.
/// Where the system offers none, fd() is -1 and no change is ever seen.
class WallClockWatch {
public:
    WallClockWatch();
    ~WallClockWatch();
    WallClockWatch(const WallClockWatch&) = delete;
    WallClockWatch& operator=(const WallClockWatch&) = delete;

    int fd() const { return m_fd; }
    /// Whether the clock was set since the last call; watches on.
    bool takeChange();

private:
    void arm();

    int m_fd = -1;
};

}  // namespace hl
