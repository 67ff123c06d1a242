/*
 * Checks the conversion between colours and hue, saturation and lightness on a scale of 0 to 240,
 * and the lightness shift built on it. System colours are turned into plain ones through a lookup
 * passed in by the caller, so the tests choose the palette and the expected numbers stay fixed.
 */
#include "status/color_shading.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The fixed classic palette, in which the button shadow is the grey 128, 128, 128.
const SystemColorLookup classic = [](int index) { return classicSystemColor(index); };

struct ShiftCase {
    TColor color;
    int amount;
    Rgb expected;
};

// Grey 128 has lightness 120. Adding 30 gives 150, and 150 / 240 of 255 is 159; taking 30 away
// gives 90, which is 96. An amount of 286 leaves 30 after the modulo, and -286 leaves -30, so the
// sign is kept. Results are held within 0 to 240.
TEST(ColorShading, ShiftLightnessLightensAndDarkensByTheAmountModulo256) {
    const ShiftCase cases[] = {
        {clWhite, 30, {255, 255, 255}},           // lightness past 240 stays white
        {RGB(128, 128, 128), 30, {159, 159, 159}},
        {RGB(128, 128, 128), -30, {96, 96, 96}},
        {RGB(255, 0, 0), 30, {255, 64, 64}},
        {RGB(0, 255, 0), 30, {64, 255, 65}},      // the 239 divisor moves the hue slightly
        {RGB(128, 128, 128), 286, {159, 159, 159}},
        {RGB(128, 128, 128), -286, {96, 96, 96}},
        {clBtnShadow, 30, {159, 159, 159}},       // a system colour is resolved first
        {clBlack, -30, {0, 0, 0}},
    };
    for (const ShiftCase& c : cases) {
        TColor shifted = ShiftLightness(c.color, c.amount, classic);
        EXPECT_FALSE(isSystemColor(shifted));
        EXPECT_EQ(plainRgb(shifted), c.expected) << "colour " << c.color << " by " << c.amount;
    }
}

TEST(ColorShading, ShiftByZeroGivesTheColourUnconverted) {
    EXPECT_EQ(ShiftLightness(clBtnShadow, 0, classic), clBtnShadow);
    EXPECT_EQ(ShiftLightness(RGB(1, 2, 3), 0, classic), RGB(1, 2, 3));
    // 256 is a shift by 0 too, but through the conversion: the system colour is resolved.
    EXPECT_EQ(ShiftLightness(clBtnShadow, 256, classic), RGB(128, 128, 128));
    // No colour stays no colour, even with an amount that would shift a real one.
    EXPECT_EQ(ShiftLightness(clNone, 30, classic), clNone);
}

TEST(ColorShading, SystemColoursResolveThroughTheGivenLookup) {
    // A palette unlike the classic one: a grey would give saturation 0, so 240 here shows that the
    // given lookup was asked.
    SystemColorLookup dark = [](int) { return Rgb{0, 0, 128}; };
    EXPECT_EQ(HueSatLumOf(clBtnShadow, dark), (HueSatLum{160, 240, 60}));
}

TEST(ColorShading, HueSatLumRoundTripsThroughTheColour) {
    EXPECT_EQ(HueSatLumOf(RGB(255, 128, 192), classic), (HueSatLum{220, 240, 180}));
    // White has no hue or saturation of its own; both are reported as 0.
    EXPECT_EQ(HueSatLumOf(clWhite, classic), (HueSatLum{0, 0, 240}));
    EXPECT_EQ(HueSatLumOf(RGB(0, 0, 255), classic), (HueSatLum{160, 240, 120}));
    EXPECT_EQ(plainRgb(ColorFromHueSatLum(0, 240, 120)), (Rgb{255, 0, 0}));
    EXPECT_EQ(plainRgb(ColorFromHueSatLum(0, 0, 0)), (Rgb{0, 0, 0}));
}

TEST(ColorShading, TopOfTheHueScaleTakesTheFirstRow) {
    // 239 / 239 makes the sextant 6, which is drawn as the first (red) one.
    EXPECT_EQ(plainRgb(ColorFromHueSatLum(239, 240, 120)), (Rgb{255, 0, 0}));
    EXPECT_EQ(plainRgb(ColorFromHueSatLum(239, 240, 150)), (Rgb{255, 64, 64}));
}

}  // namespace
}  // namespace hl
