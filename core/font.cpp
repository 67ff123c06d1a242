#include "core/font.h"

#include "core/rounding.h"

namespace hl {

int heightFromPoints(int points, int pixelsPerInch) { return -mulDiv(points, pixelsPerInch, 72); }

}  // namespace hl
