#pragma once
// How a top-level raster window's pixels reach what shows them.
#include <span>

#include "core/geometry.h"
#include "gfx/raster_surface.h"

namespace hl {

/// Takes the pixels of a top-level window, with the child windows drawing
/// into them, to what shows it: an X11 window through shared memory or
/// plain puts, a Wayland surface's buffers, or a host smaller than the
/// window that shows it scaled down. The window keeps its pixels; a
/// presenter reads from them only what it presents.
class Presenter {
public:
    virtual ~Presenter() = default;
    /// The window's pixels now hold `area` of a client area of `size`;
    /// nothing of them has been presented since.
    virtual void resize(Size size, const Rect& area) = 0;
    /// Shows the rectangles `rects` (client coordinates, within the held
    /// area) of the window's pixels.
    virtual void present(const RasterSurface& pixels, std::span<const Rect> rects) = 0;
};

}  // namespace hl
