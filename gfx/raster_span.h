#pragma once
// Runs of pixels in one row, and the extent of what a drawing changed.
#include <algorithm>
#include <climits>

#include "core/geometry.h"

namespace hl {

/// The pixels left..right (both included) of one row; empty when right < left.
struct RowSpan {
    int left = 0, right = -1;
    bool isEmpty() const { return right < left; }
};

/// The bounding box of the pixels a drawing operation changed.
struct Touched {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    /// Adds pixels x0..x1 of row y.
    void add(int x0, int x1, int y) {
        left = std::min(left, x0), right = std::max(right, x1);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    Rect rect() const { return left > right ? Rect{} : Rect{left, top, right + 1, bottom + 1}; }
};

/// The widest pen drawn; wider ones are drawn at this width.
constexpr int kMaxPenWidth = 8191;
/// The largest box an ellipse is drawn in, either way; larger ones are not drawn.
constexpr int kMaxEllipseSize = 16383;

}  // namespace hl
