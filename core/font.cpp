/*
 * Converts point sizes to negative heights: 8 points at 96 gives -11.
 */
#include "core/font.h"

#include "core/rounding.h"
#include "core/wrapping.h"

namespace hl {

int heightFromPoints(int points, int pixelsPerInch) { return wrapNeg(mulDiv(points, pixelsPerInch, 72)); }

}  // namespace hl
