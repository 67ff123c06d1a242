#pragma once
// Comparing two pictures of the about window made by different text renderers.
#include <string>
#include <vector>

#include "gfx/image.h"

namespace hl {

/// Compares two pictures of the about window's client area, one drawn with
/// anti-aliased text and one without. Away from the text (more than one
/// pixel from any glyph pixel of either picture) every pixel must be the
/// same; the lines of text must lie in the same rows within a pixel and
/// span the same columns within a few pixels; the close button's tick must
/// be the same pixels. Returns what differs; empty when they agree.
std::vector<std::string> compareAboutPictures(const Image& expected, const Image& actual);

}  // namespace hl
