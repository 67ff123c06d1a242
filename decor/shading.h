#pragma once
// The shading operations: a two-colour shading computed along one strip 8
// pixels wide, spread over its rectangle by doubling copies, all off-screen.
#include <optional>

#include "core/color.h"
#include "core/geometry.h"

namespace hl {

class Platform;
class TBitmap;
class TCanvas;

/// Where a shading runs: row by row (top to bottom) or column by column
/// (left to right), from one end to the other or from the middle line out.
enum TShadeStyle { shRows, shRowsFromMiddle, shColumns, shColumnsFromMiddle };

/// The direction ShadeStrip steps in.
enum class ShadeAxis { Rows, Columns };

/// Draws the part `shown` of a shading from firstColor to secondColor over
/// rect on the canvas: the colours are resolved now, that part is composed
/// in an off-screen bitmap of its size made by the platform, with the pixels
/// the whole shading has there, and the bitmap is drawn in one copy. A colour
/// of clNone or an empty part draws nothing.
void DrawShading(Platform& platform, TCanvas& canvas, const Rect& rect, const Rect& shown, TShadeStyle style,
                 TColor firstColor, TColor secondColor);

/// Shades rows (or columns) shownStart to shownStart + shownLength - 1 of a
/// shading `length` rows long into the bitmap's strip 8 pixels wide at its
/// left (or top) edge, from its row 0 on; the rows before shownStart are
/// skipped, not walked. The shading runs in 16.16 fixed point with
/// truncating division:
/// without a middle line from secondColor on the last row to near
/// firstColor on row 0; with one, from secondColor on the middle line to near
/// firstColor on row 0 and from firstColor on the last row to near
/// secondColor beside the middle line. Each run of rows of equal colour is
/// one fill, with a brush made for that fill.
void ShadeStrip(TBitmap& bitmap, ShadeAxis axis, std::optional<int> middle, int length, int shownStart,
                int shownLength, Rgb firstColor, Rgb secondColor);

/// Spreads the filled tile at the bitmap's origin over totalWidth x
/// totalHeight by copying the filled block next to itself, doubling it each
/// time: downwards first while the tile is full width, then to the right.
void TileCopy(TBitmap& bitmap, int totalWidth, int totalHeight, int tileWidth, int tileHeight);

/// True when the display shows more than 8 bits per pixel, so that a
/// shading can be seen at all.
bool HasFullColorDisplay(Platform& platform);

}  // namespace hl
