// Area-averaging scaling: every target pixel is the weighted mean of the
// source area it covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/area_average.h"

namespace hl {
namespace {

std::vector<std::uint32_t> scaled(std::vector<std::uint32_t> source, Size from, Size to) {
    std::vector<std::uint32_t> target(std::size_t(to.width) * std::size_t(to.height), 0xDEADBEEF);
    scaleAreaAverage(PixelBlock{source.data(), from, from.width}, PixelBlock{target.data(), to, to.width});
    return target;
}

TEST(AreaAverage, MeansOfTheCoveredAreas) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> source;
        Size from, to;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"a plain colour stays itself", std::vector<std::uint32_t>(12, 0x00FFE4E1), {4, 3}, {2, 1}, {0x00FFE4E1, 0x00FFE4E1}},
        {"two by two into one", {0x00000000, 0x00FF0000, 0x0000FF00, 0x000000FF}, {2, 2}, {1, 1}, {0x00404040}},
        // Three columns into two: the middle one is shared half and half.
        {"a cut pixel counts by its share", {0x00000000, 0x00FFFFFF, 0x00000000}, {3, 1}, {2, 1}, {0x00555555, 0x00555555}},
        {"channels stay apart", {0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF}, {4, 1}, {2, 1}, {0x00FF0000, 0x000000FF}},
        {"same size copies", {0x00123456, 0x00654321}, {2, 1}, {2, 1}, {0x00123456, 0x00654321}},
    };
    for (const Case& c : cases) EXPECT_EQ(scaled(c.source, c.from, c.to), c.expected) << c.name;
}

TEST(AreaAverage, ReadsAndWritesWithinTheStrides) {
    // A 2 x 2 source in rows of 3 pixels, into one pixel of a 2-wide row.
    std::vector<std::uint32_t> source = {0x00100000, 0x00300000, 0x00FFFFFF, 0x00500000, 0x00700000, 0x00FFFFFF};
    std::vector<std::uint32_t> target = {0, 0x00ABCDEF};
    scaleAreaAverage(PixelBlock{source.data(), {2, 2}, 3}, PixelBlock{target.data(), {1, 1}, 2});
    EXPECT_EQ(target, (std::vector<std::uint32_t>{0x00400000, 0x00ABCDEF}));
}

}  // namespace
}  // namespace hl
