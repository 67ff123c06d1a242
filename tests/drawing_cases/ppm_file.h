#pragma once
// Pictures as binary PPM files, the form the two canvases exchange them in.
#include <optional>
#include <string>

#include "gfx/image.h"

namespace hl {

/// Writes the image as a binary PPM (P6) file; false when it cannot be written.
bool writePpm(const std::string& path, const Image& image);

/// Reads a binary PPM file with a maximum value of 255; nullopt when the
/// file is missing or malformed.
std::optional<Image> readPpm(const std::string& path);

}  // namespace hl
