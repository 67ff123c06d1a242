#pragma once
// Reading Windows bitmap files.
#include <cstdint>
#include <span>

#include "gfx/image.h"

namespace hl {

/// Decodes a Windows bitmap file: 8 bits per pixel with a colour table,
/// uncompressed, bottom row first (or top row first with a negative height).
/// Every field is checked against the data; std::runtime_error names what is
/// wrong with malformed or unsupported data.
Image readBmp(std::span<const std::uint8_t> file);

}  // namespace hl
