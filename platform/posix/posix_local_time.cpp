/*
 * Reads the clock once, so the date and the milliseconds belong to the same instant.
 */
#include "platform/posix/posix_local_time.h"

#include <time.h>

namespace hl {

SystemTime readPosixLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // The C library counts years from 1900 and months from 0.
    return SystemTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min,         local.tm_sec,     int(now.tv_nsec / 1'000'000)};
}

}  // namespace hl
