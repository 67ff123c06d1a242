#pragma once
// Frames drawn with one-pixel lines on a canvas: rings of sides, bevels and
// etched lines, and every status-pane frame style built from them. Each
// function gives the rectangle left inside what it drew.
#include "core/color.h"
#include "core/geometry.h"
#include "status/pane_common.h"

namespace hl {

class TCanvas;

/// One ring: the left and top lines in upperLeft, then the right and bottom
/// lines in lowerRight (so the top-right and bottom-left corners take
/// lowerRight). clNone draws nothing in that colour.
Rect PaintSides(TCanvas& canvas, const Rect& bounds, TColor upperLeft, TColor lowerRight, TSides sides);

/// `count` rings inward, each with PaintSides; 0 or less draws nothing.
Rect PaintRings(TCanvas& canvas, const Rect& bounds, TColor upperLeft, TColor lowerRight, int count, TSides sides);

/// The two rings of a raised or (lowered) sunken 3D frame.
Rect PaintDoubleBevel(TCanvas& canvas, const Rect& bounds, bool lowered, TSides sides);

/// The two rings of a button, up or (down) pressed.
Rect PaintButtonBevel(TCanvas& canvas, const Rect& bounds, bool down, TSides sides);

/// A two-pixel etched line: an outer ring of upperLeft on the top and left
/// and lowerRight on the bottom and right, an inner ring the other way round.
Rect PaintEtchedFrame(TCanvas& canvas, const Rect& bounds, TColor upperLeft, TColor lowerRight, TSides sides);

/// The frame of a style on all four sides. fsFlat, which the pane draws
/// itself in its FlatColor, is drawn here as one clBtnShadow ring. fsFlatRounded has
/// no colours of its own: it stands for a frameless look whose caption ground
/// reaches the border, so it draws nothing and gives the bounds, matching a
/// frame width of 0.
Rect PaintFrameStyle(TCanvas& canvas, const Rect& bounds, TFrameStyle style);

}  // namespace hl
