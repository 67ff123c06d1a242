#pragma once
// Writes single-frame GIF89a files with a 256-entry global colour table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/color.h"

namespace hl {

/// One GIF picture as the saver's assets carry it.
struct GifPicture {
    int width = 0, height = 0;
    std::array<Rgb, 256> palette{};
    std::uint8_t backgroundIndex = 0;
    /// Set: a graphic control extension with this transparent index.
    std::optional<std::uint8_t> transparentIndex;
    std::vector<std::uint8_t> indices;  // rows top first
};

/// The GIF89a stream: logical screen of the picture's size, global colour
/// table of 256 entries with 8-bit resolution, not sorted, aspect byte 0; an
/// optional graphic control extension (disposal 0, no user input, delay 0);
/// one image at (0, 0), no local table, not interlaced, LZW code size 8.
std::vector<std::uint8_t> encodeGif(const GifPicture& picture);

}  // namespace hl
