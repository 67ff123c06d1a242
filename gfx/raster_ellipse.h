#pragma once
// The rows of pixels of an ellipse inscribed in a box.
#include <cstdint>

#include "core/geometry.h"
#include "gfx/raster_span.h"

namespace hl {

/// The pixels of an ellipse inscribed in a box, row by row: those whose
/// centres lie in the ellipse that touches the box's four sides. Every row
/// of the box holds at least its middle pixel(s) and the middle row(s) reach
/// both sides, so that even a thin ellipse spans its whole box.
class BoxEllipse {
public:
    /// box must not be empty.
    explicit BoxEllipse(const Rect& box);
    /// The pixels of row y; empty outside the box.
    RowSpan span(int y) const;

private:
    Rect m_box;
    std::int64_t m_centerX2, m_centerY2;  // doubled centre in pixel coordinates
    int m_parity;                         // of the doubled offsets from the centre
};

}  // namespace hl
