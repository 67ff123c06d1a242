/*
 * Checks that colours pack with red in the low byte, that halves round to the even neighbour and
 * that point sizes become negative heights.
 */
#include "core/color.h"
#include "core/font.h"
#include "core/rounding.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(Color, PacksRedInTheLowestByte) {
    EXPECT_EQ(RGB(255, 234, 245), 16116479);
    EXPECT_EQ(plainRgb(12615935), (Rgb{255, 128, 192}));
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_EQ(systemColorIndex(clBtnFace), 15);
    EXPECT_FALSE(isSystemColor(clNone));
}

TEST(Rounding, HalvesGoToEven) {
    EXPECT_EQ(roundHalfEven(0.5L), 0);
    EXPECT_EQ(roundHalfEven(1.5L), 2);
    EXPECT_EQ(roundHalfEven(2.5L), 2);
    EXPECT_EQ(roundHalfEven(-2.5L), -2);
    EXPECT_EQ(roundHalfEven(-2.6L), -3);
}

// The height is points times resolution over 72, rounded and negated: 7 * 96 / 72 is 9.33 and
// gives -9.
TEST(Font, PointsBecomeANegativeHeightAtTheScreensResolution) {
    EXPECT_EQ(heightFromPoints(7, 96), -9);
    EXPECT_EQ(heightFromPoints(8, 96), -11);
    EXPECT_EQ(heightFromPoints(10, 120), -17);
}

}  // namespace
}  // namespace hl
