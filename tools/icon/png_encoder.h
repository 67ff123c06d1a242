#pragma once
// Encoding an icon image as a PNG file, as .ico files hold their large images.
#include <cstdint>
#include <vector>

#include "tools/icon/icon_picture.h"

namespace hl {

/// The bytes of a PNG of the image: 8-bit RGBA, not interlaced, each row
/// unfiltered, compressed by zlib.
std::vector<std::uint8_t> encodePng(const IconImage& image);

}  // namespace hl
