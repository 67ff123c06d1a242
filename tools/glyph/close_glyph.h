#pragma once
// The close button's glyph: two ticks, green and grey, as a Windows bitmap.
#include <cstdint>
#include <vector>

namespace hl {

/// The bytes of the close button's glyph file: a 32 x 16, 8-bit Windows
/// bitmap with a 256-entry colour table, uncompressed, bottom row first
/// (1,590 bytes). Its left half is a tick in greens, lit from the upper
/// left; its right half the same tick in greys; the ground around them is
/// (236, 233, 216).
std::vector<std::uint8_t> drawCloseGlyph();

}  // namespace hl
