#pragma once
// The pixels a wide pen covers along a segment.
#include "core/geometry.h"
#include "gfx/raster_span.h"

namespace hl {

/// The stroke of a segment with a wide pen and round ends: every pixel whose
/// centre lies within width / 2 of the segment, both ends included. Pixels
/// exactly on the border belong to it only where the border faces up, or
/// left, as a filled shape's pixels do, so a pen of width w covers w pixels
/// across a straight line.
class Capsule {
public:
    Capsule(Point a, Point b, int width);
    /// The first and last rows that can hold pixels of the stroke.
    int top() const;
    int bottom() const;
    /// The first and last columns that can hold pixels of the stroke.
    int left() const;
    int right() const;
    /// The pixels of the stroke in row y.
    RowSpan row(int y) const;

private:
    bool contains(int x, int y) const;

    double m_ax, m_ay, m_bx, m_by, m_dx, m_dy, m_length2;
    double m_radius, m_width2;
    double m_across;  // the radius times the segment's length
    double m_inverseDx, m_inverseDy;  // 0 where the difference is 0
    // Small enough that a row's ends, found in real numbers, are off by far
    // less than kClearance: the pixels of an end clear of pixel centres by
    // that much are settled without testing them one by one.
    bool m_small;
};

}  // namespace hl
