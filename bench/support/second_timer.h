// A timer descriptor for the floor clients of the idle benchmarks.
#pragma once

#include <sys/timerfd.h>

#include <ctime>

/// A timerfd due on every whole second of the wall clock, or -1.
inline int secondTimer() {
    const int timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const itimerspec due{{1, 0}, {now.tv_sec + 1, 0}};
    if (timer >= 0) timerfd_settime(timer, TFD_TIMER_ABSTIME, &due, nullptr);
    return timer;
}
