#pragma once
// A monitor of the display, as a backend reports it.
#include "core/geometry.h"

namespace hl {

/// One monitor of the display: where a top-level window covering it is
/// placed (screen coordinates; may be negative left of or above the
/// primary), and the pixels per inch text on it is scaled for.
struct Monitor {
    Rect bounds;
    int pixelsPerInch = 96;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

}  // namespace hl
