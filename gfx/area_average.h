#pragma once
// Scaling a picture down by area averaging, for a miniature of a window.
#include <cstdint>

#include "core/geometry.h"

namespace hl {

/// A block of 32-bit pixels 0x00RRGGBB in rows, stride pixels apart, that a
/// scaling routine reads or writes.
struct PixelBlock {
    std::uint32_t* pixels = nullptr;
    Size size;
    int stride = 0;
};

/// Scales source into target, each target pixel being the mean of the source
/// area it covers (source pixels cut by a target pixel's edge count by the
/// share they cover). Meant for shrinking; an empty block does nothing.
void scaleAreaAverage(const PixelBlock& source, const PixelBlock& target);

}  // namespace hl
