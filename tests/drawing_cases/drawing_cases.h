#pragma once
// The drawing cases every canvas draws alike: the raster canvas and GDI.
#include <functional>
#include <string>
#include <vector>

#include "gfx/surface.h"

namespace hl {

/// How closely two canvases' pictures of a case must agree.
enum class Agreement {
    Exact,        // every pixel: the drawing rules fix them all
    BoundingBox,  // the box around the drawn pixels, each edge within one pixel
};

/// One drawing on a fresh surface of the given size.
struct DrawingCase {
    std::string name;
    Size size;
    Agreement agreement;
    std::function<void(Surface&)> draw;
};

/// The colour every case's surface is filled with before it draws.
constexpr Rgb kCaseGround{255, 255, 255};

/// Every case: fills, one-pixel lines in every direction, single pixels,
/// copies, colour-keyed copies, frames of one-pixel lines, wide-pen lines,
/// lines against their bounds and drawn piece by piece through clips,
/// ellipses and text.
const std::vector<DrawingCase>& drawingCases();

/// One text measured by a canvas: one line, or several broken at CR LF.
struct MeasuringCase {
    std::string name;
    FontSpec font;
    std::string text;
    bool multiLine;
};

/// The texts the windows measure to size and place their controls.
const std::vector<MeasuringCase>& measuringCases();

/// The extent a surface gives for the case.
Size measureCase(const MeasuringCase& c, Surface& surface);

/// Fills the surface with the ground and draws the case on it.
void drawCase(const DrawingCase& c, Surface& surface);

}  // namespace hl
