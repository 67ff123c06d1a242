/*
 * Draws frames as nested one-pixel rings and hands back the rectangle each leaves, so that calls
 * can be chained inward. PaintFrameStyle picks the routine and colours for a style. The bevels go
 * through PaintRings to PaintSides, which draws the lines, while the etched frame overlaps two
 * shifted PaintSides rings. The canvas pen is shared by all of them and keeps the width and colour
 * set last.
 */
#include "status/frame_drawing.h"

#include "ui/canvas.h"

namespace hl {
namespace {

bool has(TSides sides, TSide side) { return (sides & sideBit(side)) != 0; }

void line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The colours of a two-ring frame, outer ring first.
struct BevelColors {
    TColor outerUpperLeft, outerLowerRight, innerUpperLeft, innerLowerRight;
};

Rect paintBevel(TCanvas& canvas, const Rect& bounds, const BevelColors& c, TSides sides) {
    Rect r = PaintRings(canvas, bounds, c.outerUpperLeft, c.outerLowerRight, 1, sides);
    return PaintRings(canvas, r, c.innerUpperLeft, c.innerLowerRight, 1, sides);
}

}  // namespace

Rect PaintSides(TCanvas& canvas, const Rect& bounds, TColor upperLeft, TColor lowerRight, TSides sides) {
    const auto [l, t, r, b] = bounds;
    canvas.Pen().SetWidth(1);
    if (upperLeft != clNone) {
        canvas.Pen().SetColor(upperLeft);
        if (has(sides, sdLeft)) line(canvas, l, t, l, b);
        if (has(sides, sdTop)) line(canvas, l, t, r, t);
    }
    if (lowerRight != clNone) {
        canvas.Pen().SetColor(lowerRight);
        if (has(sides, sdRight)) line(canvas, r - 1, t, r - 1, b);
        if (has(sides, sdBottom)) line(canvas, l, b - 1, r, b - 1);
    }
    // A side in the set takes up its pixel even when its colour is clNone and nothing was drawn
    // there.
    return Rect{has(sides, sdLeft) ? l + 1 : l, has(sides, sdTop) ? t + 1 : t, has(sides, sdRight) ? r - 1 : r,
                has(sides, sdBottom) ? b - 1 : b};
}

Rect PaintRings(TCanvas& canvas, const Rect& bounds, TColor upperLeft, TColor lowerRight, int count, TSides sides) {
    Rect r = bounds;
    for (int i = 0; i < count; ++i) r = PaintSides(canvas, r, upperLeft, lowerRight, sides);
    return r;
}

Rect PaintDoubleBevel(TCanvas& canvas, const Rect& bounds, bool lowered, TSides sides) {
    // The values are matched to the fields by position, so reordering BevelColors would recolour
    // both bevels.
    static constexpr BevelColors raised{cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow};
    static constexpr BevelColors sunken{clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight};
    return paintBevel(canvas, bounds, lowered ? sunken : raised, sides);
}

Rect PaintButtonBevel(TCanvas& canvas, const Rect& bounds, bool down, TSides sides) {
    static constexpr BevelColors up{clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow};
    static constexpr BevelColors pressed{clBtnText, clBtnText, clBtnShadow, clBtnShadow};
    return paintBevel(canvas, bounds, down ? pressed : up, sides);
}

Rect PaintEtchedFrame(TCanvas& canvas, const Rect& bounds, TColor upperLeft, TColor lowerRight, TSides sides) {
    const auto [l, t, r, b] = bounds;
    // The two corners where the outer ring's lower-right colour meets its
    // upper-left one belong to the lower-right lines.
    if (lowerRight != clNone) {
        // Pixel is called directly, past the clNone test in PaintSides, so the colour is tested
        // here.
        if (has(sides, sdRight)) canvas.Pixel(r - 1, t, lowerRight);
        if (has(sides, sdBottom)) canvas.Pixel(l, b - 1, lowerRight);
    }
    // With all sides and bounds 0, 0, 10, 10, this ring lies on columns and rows 1 and 9 and the
    // next on 0 and 8. The next one wins where they cross, such as at (8, 1) and (1, 8), so
    // swapping the calls would change those pixels.
    PaintSides(canvas, Rect{l + 1, t + 1, r, b}, lowerRight, lowerRight, sides);
    PaintSides(canvas, Rect{l, t, r - 1, b - 1}, upperLeft, upperLeft, sides);
    // Worked out from the bounds, since each ring's own result is relative to its shifted
    // rectangle: 0, 0, 10, 10 with all sides gives 2, 2, 8, 8.
    return Rect{has(sides, sdLeft) ? l + 2 : l, has(sides, sdTop) ? t + 2 : t, has(sides, sdRight) ? r - 2 : r,
                has(sides, sdBottom) ? b - 2 : b};
}

Rect PaintFrameStyle(TCanvas& canvas, const Rect& bounds, TFrameStyle style) {
    switch (style) {
        case fsFlat: return PaintSides(canvas, bounds, clBtnShadow, clBtnShadow, allSides);
        case fsGroove: return PaintEtchedFrame(canvas, bounds, clBtnShadow, clBtnHighlight, allSides);
        case fsBump: return PaintEtchedFrame(canvas, bounds, clBtnHighlight, clBtnShadow, allSides);
        case fsStatus: return PaintSides(canvas, bounds, clBtnShadow, clBtnHighlight, allSides);
        case fsPopup: return PaintSides(canvas, bounds, clBtnHighlight, clBtnShadow, allSides);
        case fsFlatBold: return PaintRings(canvas, bounds, clBtnShadow, clBtnShadow, 2, allSides);
        case fsLowered: return PaintDoubleBevel(canvas, bounds, true, allSides);
        case fsRaised: return PaintDoubleBevel(canvas, bounds, false, allSides);
        case fsButtonDown: return PaintButtonBevel(canvas, bounds, true, allSides);
        case fsButtonUp: return PaintButtonBevel(canvas, bounds, false, allSides);
        case fsNone:
        case fsFlatRounded: break;
    }
    // Reached by the two styles that draw nothing, and by a value that matches no case.
    return bounds;
}

}  // namespace hl
