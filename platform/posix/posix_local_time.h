#pragma once
// The local time as the C library gives it on POSIX systems.
#include "core/date_time.h"

namespace hl {

/// The wall clock (CLOCK_REALTIME) in the local time zone, to the millisecond.
SystemTime readPosixLocalTime();

}  // namespace hl
