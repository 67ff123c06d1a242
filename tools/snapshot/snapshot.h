#pragma once
// Rendering the program headless at a chosen moment.
#include <vector>

#include "core/date_time.h"
#include "core/geometry.h"
#include "core/monitor.h"
#include "gfx/image.h"

namespace hl {

/// Runs the program headless on a display of the given size, in saver mode
/// or (about) configure mode, with the virtual clock starting two seconds
/// before `time`; lets the window activate and its timers run up to `time`
/// and returns what the screen shows then, or for the about window its
/// client area alone.
Image takeSnapshot(bool about, Size display, const SystemTime& time);
/// The same on a display of several monitors, the primary first: the saver
/// covers each; the picture is the rectangle they span.
Image takeSnapshot(bool about, const std::vector<Monitor>& monitors, const SystemTime& time);

}  // namespace hl
