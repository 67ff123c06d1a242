#pragma once
// The monitors of an X screen.
#include <optional>
#include <vector>

#include "platform/x11/xlib.h"

#include "core/geometry.h"
#include "ui/platform.h"

namespace hl {

/// The monitors of the screen whose root window is `root`, in root
/// coordinates, the primary first, each at `pixelsPerInch`: the active
/// RandR 1.5 monitors, else the Xinerama heads, else the whole screen. The
/// primary is RandR's; without one, the monitor at 0,0, else the first.
/// Each is named by its RandR monitor's name, its Xinerama head's number,
/// or (the whole screen) 1.
std::vector<Monitor> readX11Monitors(Display* display, Window root, int pixelsPerInch);

/// The monitors with the primary moved to the front: the one marked, else
/// the one at 0,0, else the first. The others keep their order.
std::vector<Monitor> primaryFirst(std::vector<Monitor> monitors, std::optional<std::size_t> marked);

/// The monitor that holds the largest part of `area`; the primary (the
/// first) when it meets none.
const Monitor& monitorHolding(const std::vector<Monitor>& monitors, const Rect& area);

/// RandR's first event type, when the server has RandR 1.5 or later (the
/// version with monitors).
std::optional<int> randrEventBase(Display* display);

}  // namespace hl
