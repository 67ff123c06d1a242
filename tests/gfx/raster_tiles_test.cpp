// The raster surface's tiles: a tile all one value holds no block, drawing
// gives blocks only to the tiles it changes, and what comes back to one
// value gives its block up; pixels read, copied and drawn across tile edges
// are what they would be in one block.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/gfx/surface_probe.h"

namespace hl::test {
namespace {

constexpr int kTile = PixelTiles::kTileSize;
constexpr Rgb kInk{200, 0, 0};

// A recognisable colour for each position.
Rgb patternAt(int x, int y) { return Rgb{std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(100 + x + y)}; }

// Five tiles across, four down, the last of each only partly held.
class RasterTiles : public RasterSurfaceTest<4 * kTile + 44, 3 * kTile + 8> {
protected:
    std::size_t blocks() const { return surface.tiles().blocks(); }
    void pattern() {
        for (int y = 0; y < surface.size().height; ++y)
            for (int x = 0; x < surface.size().width; ++x) surface.setPixel({x, y}, patternAt(x, y));
    }
};

TEST_F(RasterTiles, OnlyTheTilesDrawnOnHoldBlocks) {
    EXPECT_EQ(blocks(), 0u) << "a surface all one value";
    surface.setPixel({kTile + 6, 10}, kInk);
    EXPECT_EQ(blocks(), 1u);
    surface.line({0, 3}, {kTile, 3}, kInk, 1);
    EXPECT_EQ(blocks(), 2u);
    surface.setPixel({kTile + 6, 10}, kInk);
    surface.line({0, 3}, {kTile, 3}, kInk, 1);
    EXPECT_EQ(blocks(), 2u) << "drawn again as it was";
    surface.line({0, 3}, {kTile, 3}, kGround, 1);
    EXPECT_EQ(blocks(), 1u) << "erased, the tile is one value again";
    surface.fillRect({0, 0, 2 * kTile, kTile}, kInk);
    EXPECT_EQ(blocks(), 0u) << "a fill covering tiles";
    surface.fillRect({kTile / 2, kTile / 2, 3 * kTile + kTile / 2, 2 * kTile + kTile / 2}, kInk);
    EXPECT_EQ(blocks(), 8u) << "the tiles a fill covers only in part";
    surface.fillRect({0, 0, surface.size().width, surface.size().height}, kGround);
    EXPECT_EQ(blocks(), 0u);
}

// Drawn over row by row or pixel by pixel, a tile that ends all one value
// holds that value only; so do the partly held tiles at the edges.
TEST_F(RasterTiles, ATileThatComesToOneValueGivesItsBlockUp) {
    const Size size = surface.size();
    surface.ellipse({-kTile, -kTile, size.width + kTile, size.height + kTile}, std::nullopt, 1, kInk);
    for (int x = 0; x < kTile; ++x) surface.line({x, 0}, {x, size.height}, kInk, 1);
    EXPECT_EQ(blocks(), 0u);
    EXPECT_EQ(pixelsOf(surface, kInk).size(), std::size_t(size.width) * std::size_t(size.height));
    surface.line({10, 10}, {size.width - 10, size.height - 10}, kGround, 9);
    EXPECT_GT(blocks(), 4u);
    surface.line({10, 10}, {size.width - 10, size.height - 10}, kInk, 9);
    EXPECT_EQ(blocks(), 0u) << "drawn back over";
    for (int y = 3 * kTile; y < size.height; ++y)
        for (int x = 4 * kTile; x < size.width; ++x) surface.setPixel({x, y}, kGround);
    EXPECT_EQ(blocks(), 0u) << "the partly held corner tile, pixel by pixel";
    EXPECT_EQ(surface.pixel({4 * kTile, 3 * kTile}), kGround);
}

// More tiles drawn on at once than settle() keeps a list of settle too.
TEST_F(RasterTiles, ADrawingOverManyTilesLeavesThoseOfOneValueWithoutBlocks) {
    const int side = 48 * kTile;
    ASSERT_GT(std::size_t(side / kTile) * std::size_t(side / kTile), PixelTiles::kMaxTouched);
    surface.resize(Size{side, side});
    surface.ellipse({-side / 2, -side / 2, 2 * side, 2 * side}, std::nullopt, 1, kInk);
    EXPECT_EQ(blocks(), 0u);
    surface.ellipse({kTile / 2, kTile / 2, side - kTile / 2, side - kTile / 2}, kGround, 1, std::nullopt);
    EXPECT_LT(blocks(), std::size_t(4 * side / kTile)) << "the tiles the outline crosses only";
}

TEST_F(RasterTiles, PixelsReadAcrossTileEdgesAreThoseDrawn) {
    pattern();
    const Rect r{kTile - 5, kTile - 3, 3 * kTile + 7, 3 * kTile + 8};
    std::vector<std::uint32_t> read(std::size_t(r.width() + 3) * std::size_t(r.height()), 0xDEADBEEF);
    surface.readPixels(r, read.data(), r.width() + 3);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Rgb p = patternAt(x, y);
            ASSERT_EQ(read[std::size_t(y - r.top) * std::size_t(r.width() + 3) + std::size_t(x - r.left)],
                      (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b)
                << x << "," << y;
        }
    EXPECT_EQ(read[std::size_t(r.width())], 0xDEADBEEF) << "beyond the rectangle's row";
}

// A copy within the surface across tile edges, in every direction, moves the
// original pixels; a keyed one leaves out the key's.
TEST_F(RasterTiles, CopiesWithinTheSurfaceAcrossTileEdges) {
    const Rect src = Rect{kTile - 5, kTile / 2, 3 * kTile + 9, 2 * kTile + kTile / 2 + 3}.intersect(
        Rect{0, 0, surface.size().width, surface.size().height});
    for (Point shift : {Point{kTile + 3, 2}, Point{-kTile + 1, -kTile / 2}, Point{7, 0}, Point{-kTile - 6, 0}, Point{0, 33},
                        Point{2, -kTile / 3}}) {
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        for (bool keyed : {false, true}) {
            pattern();
            const Rgb key = patternAt(src.left + 3, src.top + 4);
            if (keyed) surface.copyTransparentFrom(surface, src, Point{src.left + shift.x, src.top + shift.y}, key);
            else surface.copyFrom(surface, src, Point{src.left + shift.x, src.top + shift.y});
            for (int y = src.top; y < src.bottom; ++y)
                for (int x = src.left; x < src.right; ++x) {
                    const Point to{x + shift.x, y + shift.y};
                    if (to.x < 0 || to.y < 0 || to.x >= surface.size().width || to.y >= surface.size().height) continue;
                    const bool left = keyed && patternAt(x, y) == key;
                    ASSERT_EQ(surface.pixel(to), left ? patternAt(to.x, to.y) : patternAt(x, y)) << x << "," << y;
                }
        }
    }
}

// A child surface at an offset off the tile grid draws into the holder's
// tiles: its pixels are the holder's, and the holder's blocks are its.
TEST_F(RasterTiles, AChildDrawsIntoTheHoldersTiles) {
    RasterSurface child{Size{1, 1}, Rect{}, *fonts, ChangeTracking::On};
    const Point at{kTile - 7, kTile + 5};
    ASSERT_TRUE(child.share(Size{2 * kTile, kTile}, Rect{0, 0, 2 * kTile, kTile}, surface, at));
    EXPECT_EQ(&child.tiles(), &surface.tiles());
    child.fillRect({0, 0, 2 * kTile, kTile}, kInk);
    EXPECT_EQ(boundingBox(pixelsOf(surface, kInk)), Rect::fromBounds(at.x, at.y, 2 * kTile, kTile));
    EXPECT_EQ(blocks(), 6u) << "the fill covers no tile of the holder whole";
    child.line({0, 0}, {2 * kTile, kTile}, kGround, 3);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < 2 * kTile; ++x) ASSERT_EQ(child.pixel({x, y}), surface.pixel({x + at.x, y + at.y}));
    std::vector<Rect> damage;
    child.takeDamage(damage);
    child.takeDamage(damage);
    child.line({0, 0}, {2 * kTile, kTile}, kInk, 3);
    child.takeDamage(damage);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage.front().intersect(child.lineBounds({0, 0}, {2 * kTile, kTile}, 3)), damage.front())
        << "in the child's coordinates";
}

}  // namespace
}  // namespace hl::test
