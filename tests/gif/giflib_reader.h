#pragma once
// giflib, the reference decoder the tests compare ours with.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"

namespace hl {

/// What giflib makes of a stream's first frame.
struct GiflibFrame {
    bool ok = false;
    std::string error;                  // giflib's message when not ok
    Rect bounds;
    std::vector<std::uint8_t> indices;  // rows top first, de-interlaced
    std::vector<Rgb> colors;            // the frame's local table, else the global one
    int transparentIndex = -1;          // -1: no transparency
    int frameCount = 0;
};

/// Reads the stream with giflib record by record and returns its first
/// frame: ok once the first image is whole, as a viewer shows it, whatever
/// fault follows; frameCount counts the whole images before the trailer or
/// that fault.
GiflibFrame decodeWithGiflib(std::span<const std::uint8_t> data);

/// A single-frame stream written by giflib's own encoder.
std::vector<std::uint8_t> encodeWithGiflib(Size size, const std::vector<Rgb>& colors,
                                           const std::vector<std::uint8_t>& indices, bool interlaced);

}  // namespace hl
