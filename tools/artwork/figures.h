#pragma once
// The illustration of two figures standing back to back.
#include "tools/artwork/gif_writer.h"

namespace hl {

/// The 167 x 309 illustration on a white ground: the ground uses entry 255,
/// white inside the figures entry 220; both entries hold white, and the
/// graphic control extension names 220 as transparent.
GifPicture drawFigures();

}  // namespace hl
