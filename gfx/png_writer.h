#pragma once
// PNG output of an image, for snapshots.
#include <string>

#include "gfx/image.h"

namespace hl {

/// Writes the image as an 8-bit RGB PNG file. On failure returns false and
/// sets error to a one-line reason.
bool writePng(const Image& image, const std::string& path, std::string& error);

}  // namespace hl
