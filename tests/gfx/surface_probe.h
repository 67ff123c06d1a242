#pragma once
// A raster surface to draw on in a test, and reading back what a drawing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "gfx/font_engine.h"
#include "gfx/raster_surface.h"
#include "tests/support/test_printers.h"

namespace hl::test {

/// The ground every drawing test starts from, unlike any colour drawn on it.
constexpr Rgb kGround{10, 20, 30};

/// A raster surface of Width x Height filled with the ground before each
/// test, on one font engine shared by the test suite.
template <int Width, int Height>
class RasterSurfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontEngine; }
    static void TearDownTestSuite() { delete fonts, fonts = nullptr; }
    void SetUp() override { surface.fillRect(Rect{0, 0, Width, Height}, kGround); }

    static inline FontEngine* fonts = nullptr;
    RasterSurface surface{Size{Width, Height}, Rect{0, 0, Width, Height}, *fonts, ChangeTracking::On};
};

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

/// The rectangles the surface's drawing changed since they were last taken.
inline std::vector<Rect> takeDamage(RasterSurface& s) {
    std::vector<Rect> rects;
    s.takeDamage(rects);
    return rects;
}

/// The pixels that differ from the ground.
inline PixelSet paintedPixels(const RasterSurface& s, Rgb ground = kGround) {
    PixelSet out;
    for (int y = 0; y < s.size().height; ++y)
        for (int x = 0; x < s.size().width; ++x)
            if (s.pixel({x, y}) != ground) out.emplace(x, y);
    return out;
}

/// The pixels of the given colour.
inline PixelSet pixelsOf(const RasterSurface& s, Rgb color) {
    PixelSet out;
    for (int y = 0; y < s.size().height; ++y)
        for (int x = 0; x < s.size().width; ++x)
            if (s.pixel({x, y}) == color) out.emplace(x, y);
    return out;
}

/// The bounding box of a set of pixels (empty for none).
inline Rect boundingBox(const PixelSet& pixels) {
    Rect box;
    for (auto [x, y] : pixels) box = box.unite(Rect{x, y, x + 1, y + 1});
    return box;
}

inline Rect paintedBox(const RasterSurface& s, Rgb ground = kGround) { return boundingBox(paintedPixels(s, ground)); }

}  // namespace hl::test
