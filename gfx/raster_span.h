#pragma once
// Runs of pixels in one row, and the limits of the shapes drawn.
#include "core/geometry.h"

namespace hl {

/// The pixels left..right (both included) of one row; empty when right < left.
struct RowSpan {
    int left = 0, right = -1;
    bool isEmpty() const { return right < left; }
};

/// The widest pen drawn; wider ones are drawn at this width.
constexpr int kMaxPenWidth = 8191;
/// The largest box an ellipse is drawn in, either way; larger ones are not drawn.
constexpr int kMaxEllipseSize = 16383;

}  // namespace hl
