#pragma once
// Reduces a set of colours to a palette by median cut.
#include <vector>

#include "core/color.h"

namespace hl {

/// At most `count` colours that stand for `colors` (each given once per pixel).
std::vector<Rgb> medianCut(const std::vector<Rgb>& colors, int count);

/// The index of the palette entry nearest to c.
int nearestIndex(const std::vector<Rgb>& palette, Rgb c);

}  // namespace hl
