#pragma once
// A plain block of RGB pixels in memory.
#include <cstdint>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"

namespace hl {

/// Pixels in rows, top row first, left to right.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    Image() = default;
    Image(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}
    Rgb& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Rgb at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Size size() const { return Size{width, height}; }
};

}  // namespace hl
