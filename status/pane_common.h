#pragma once
// What the status pane family shares with its frame drawing: the frame
// styles, the sides of a frame, and how wide each style's frame is.

namespace hl {

/// The frame a status pane draws inside its border.
enum TFrameStyle {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp,
    fsStatus, fsPopup, fsFlatBold, fsFlatRounded,
};

/// One side of a rectangle.
enum TSide { sdLeft, sdTop, sdRight, sdBottom };
/// A set of TSide: bit (1 << side).
using TSides = unsigned;
constexpr TSides sideBit(TSide side) { return 1u << unsigned(side); }
constexpr TSides allSides = sideBit(sdLeft) | sideBit(sdTop) | sideBit(sdRight) | sideBit(sdBottom);

/// The pixels a frame of the style takes on each side, which is how far a
/// pane's caption stays inside its border.
int FrameWidth(TFrameStyle style);

}  // namespace hl
