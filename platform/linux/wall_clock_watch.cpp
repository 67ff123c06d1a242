#include "platform/linux/wall_clock_watch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace hl {

WallClockWatch::WallClockWatch() : m_fd(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) { arm(); }

WallClockWatch::~WallClockWatch() {
    if (m_fd >= 0) close(m_fd);
}

// Armed at the latest time the kernel keeps, it never expires: it only
// reports the clock being set.
void WallClockWatch::arm() {
    if (m_fd < 0) return;
    itimerspec far{};
    far.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    if (timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) != 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool WallClockWatch::takeChange() {
    if (m_fd < 0) return false;
    std::uint64_t expirations = 0;
    if (read(m_fd, &expirations, sizeof expirations) >= 0 || errno != ECANCELED) return false;
    arm();
    return true;
}

}  // namespace hl
