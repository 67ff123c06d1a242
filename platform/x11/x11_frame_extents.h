#pragma once
// The frame a window manager draws around a top-level window, as it tells it.
#include "platform/x11/xlib.h"

#include "ui/platform.h"

namespace hl {

/// The frame the window manager gives `window`, a managed top-level window
/// (_NET_FRAME_EXTENTS). Before the window is first mapped the frame is
/// asked for with _NET_REQUEST_FRAME_EXTENTS, and the answer awaited for a
/// moment. No frame when no window manager runs, when it does not offer the
/// request, or when it does not answer.
FrameExtents windowManagerFrameExtents(Display* display, Window root, Window window);

}  // namespace hl
