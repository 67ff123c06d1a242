#pragma once
// A monitor of the display, as a backend reports it.
#include <cstdint>

#include "core/geometry.h"

namespace hl {

/// Names one monitor for the backend that listed it (an RandR monitor, a
/// Wayland output's global, an HMONITOR). Only that backend reads it; the
/// layers above copy and compare it. 0 names none.
struct MonitorId {
    std::uint64_t value = 0;
    friend bool operator==(MonitorId, MonitorId) = default;
};

/// One monitor of the display: where a top-level window covering it is
/// placed (screen coordinates; may be negative left of or above the
/// primary), and the pixels per inch text on it is scaled for.
struct Monitor {
    Rect bounds;
    int pixelsPerInch = 96;
    /// Which monitor it is: the same while it stays, whatever else changes.
    MonitorId id;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

}  // namespace hl
