#pragma once
// Windows bitmap files made in memory, for the tests.
#include <cstdint>
#include <vector>

#include "gfx/image.h"

namespace hl::test {

/// An 8-bit, uncompressed, bottom-up bitmap file of the image: every
/// distinct colour gets a colour-table entry (at most 256).
std::vector<std::uint8_t> makeBmp(const Image& image);

/// The Data form of a bitmap: a 32-bit little-endian length, then the file.
std::vector<std::uint8_t> withLength(const std::vector<std::uint8_t>& file);

}  // namespace hl::test
