// Area-averaging scaling: every target pixel is the weighted mean of the
// source area it covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/area_average.h"
#include "gfx/scaled_picture.h"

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

TEST(AreaAverage, APartScaledAfterAChangeMatchesTheWholeScaledAnew) {
    // A miniature follows a picture by scaling again only the target pixels
    // a changed source rectangle has a share in.
    const Size from{37, 23}, to{11, 7};
    std::vector<std::uint32_t> source(std::size_t(from.width * from.height));
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint32_t(i * 2654435761u) & 0x00FFFFFF;
    AreaAverageScaler scaler(from, to);
    std::vector<std::uint32_t> target(std::size_t(to.width * to.height));
    const PixelBlock sourceBlock{source.data(), from, from.width}, targetBlock{target.data(), to, to.width};
    scaler.scale(sourceBlock, targetBlock, Rect{0, 0, to.width, to.height});

    for (const Rect changed : {Rect{0, 0, 1, 1}, Rect{36, 22, 37, 23}, Rect{10, 4, 17, 9}, Rect{3, 3, 4, 20}}) {
        for (int y = changed.top; y < changed.bottom; ++y)
            for (int x = changed.left; x < changed.right; ++x) source[std::size_t(y * from.width + x)] ^= 0x00A5C3E1;
        const Rect part = scaler.targetOf(changed);
        scaler.scale(sourceBlock, targetBlock, part);
        EXPECT_EQ(target, scaled(source, from, to)) << "after a change at " << changed.left << "," << changed.top;
        // The source a part is made from holds the change.
        const Rect made = scaler.sourceOf(part);
        EXPECT_EQ(made.unite(changed), made);
    }
}

TEST(ScaledPicture, KeepsTheSmallPictureOfWhatChangedAndReadsItOutByRectangle) {
    const Size from{37, 23}, to{11, 7};
    std::vector<std::uint32_t> source(std::size_t(from.width * from.height));
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint32_t(i * 40503u) & 0x00FFFFFF;
    const PixelBlock sourceBlock{source.data(), from, from.width};
    ScaledPicture picture(from, to);
    const std::vector<std::uint32_t> black(std::size_t(to.width * to.height), 0);
    EXPECT_EQ(std::vector<std::uint32_t>(picture.pixels().pixels, picture.pixels().pixels + black.size()), black);

    // Only the part a change has a share in is scaled anew.
    picture.update(sourceBlock, Rect{0, 0, to.width, to.height});
    source[std::size_t(20 * from.width + 30)] ^= 0x00FFFFFF;
    picture.update(sourceBlock, picture.partOf(Rect{30, 20, 31, 21}));
    const std::vector<std::uint32_t> expected = scaled(source, from, to);
    EXPECT_EQ(std::vector<std::uint32_t>(picture.pixels().pixels, picture.pixels().pixels + expected.size()), expected);

    // A rectangle of it into rows of another stride.
    std::vector<std::uint32_t> read(2 * 5, 0x00ABCDEF);
    picture.readPixels(Rect{8, 4, 10, 6}, read.data(), 5);
    EXPECT_EQ(read[0], expected[std::size_t(4 * to.width + 8)]);
    EXPECT_EQ(read[1], expected[std::size_t(4 * to.width + 9)]);
    EXPECT_EQ(read[2], 0x00ABCDEFu);
    EXPECT_EQ(read[5], expected[std::size_t(5 * to.width + 8)]);
    EXPECT_EQ(read[6], expected[std::size_t(5 * to.width + 9)]);
}

}  // namespace
}  // namespace hl
