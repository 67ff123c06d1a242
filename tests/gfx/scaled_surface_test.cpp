// Drawing in logical pixels at a device scale: lengths that come back as
// they went, rectangles that tile, lines within their bounds, and pictures
// stretched without their key colour.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/device_scale.h"
#include "gfx/raster_surface.h"
#include "gfx/scaled_surface.h"
#include "tests/gfx/surface_probe.h"

namespace hl::test {
namespace {

// Factors of 1.25, 1.5, 1.75, 2, 2.5, 3 and 5, with 96 pixels per inch as one. At the fractional
// ones logical edges fall between device pixels, so rounding matters.
constexpr int kScales[] = {120, 144, 168, 192, 240, 288, 480};

// A density below 96, even a negative one, gives a scale of one, and one above 480 gives five:
// 1920 x 5 = 9600 at 960 ppi.
TEST(DeviceScale, IsBoundedToOneAndFive) {
    EXPECT_TRUE(DeviceScale::forPixelsPerInch(60).isOne());
    EXPECT_TRUE(DeviceScale::forPixelsPerInch(-5).isOne());
    EXPECT_EQ(DeviceScale::forPixelsPerInch(960), DeviceScale::forPixelsPerInch(480));
    EXPECT_EQ(DeviceScale::forPixelsPerInch(960).toDevice(1920), 9600);
}

TEST(DeviceScale, ALengthScaledComesBackAsItWent) {
    // A window given a logical size is told its device size back.
    for (int ppi : kScales) {
        const DeviceScale s = DeviceScale::forPixelsPerInch(ppi);
        // At 120 ppi, 2 logical pixels are 2.5 device pixels. Whether that becomes 2 or 3,
        // dividing by 1.25 gives 1.6 or 2.4, and the nearest whole number is 2 again. Negative
        // values must round back just as well.
        for (int v = -3000; v <= 3000; ++v) ASSERT_EQ(s.toLogical(s.toDevice(v)), v) << ppi << " ppi, " << v;
    }
}

// The product is cut toward zero for both signs: 11 x 1.25 = 13.75 gives 13, and -13 x 1.75 =
// -22.75 gives -22. The sign must survive, since it tells a character height from a cell height.
TEST(DeviceScale, FontsGrowBySAndNeverPastIt) {
    struct Case {
        int ppi, height, device;
    } cases[] = {
        {144, -13, -19},  // 19.5: a tie goes down, so the text stays within its room
        {120, -13, -16},  {120, 11, 13}, {192, -31, -62}, {168, -13, -22}, {480, -1, -5}, {120, 0, 0}, {144, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceScale::forPixelsPerInch(c.ppi).fontHeight(c.height), c.device) << c.ppi << " " << c.height;
}

TEST(DeviceScale, CoordinatesFarOutSaturate) {
    const DeviceScale s = DeviceScale::forPixelsPerInch(480);
    EXPECT_EQ(s.toDevice(INT_MAX), INT_MAX);
    EXPECT_EQ(s.toDevice(INT_MIN), INT_MIN);
    // INT_MAX / 5 is 429496729.4 and INT_MIN / 5 is -429496729.6. Both round outward, so the
    // logical rectangle covers the whole device one.
    EXPECT_EQ(s.coverLogical(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}),
              (Rect{-429496730, -429496730, 429496730, 429496730}));
}

// The size is in device pixels, room for 40 x 32 logical ones at 480 ppi. The loops below call
// SetUp again because gtest runs it once a test, and each scale needs a fresh ground.
class ScaledDrawing : public RasterSurfaceTest<200, 160> {};

TEST_F(ScaledDrawing, NeighbouringRectanglesTileTheDevicePixels) {
    const Rgb a{200, 0, 0}, b{0, 200, 0};
    for (int ppi : kScales) {
        SCOPED_TRACE(std::to_string(ppi) + " ppi");
        SetUp();
        ScaledSurface scaled(surface, DeviceScale::forPixelsPerInch(ppi));
        // Columns 3 to 17 in stripes of one, two and three logical pixels.
        int x = 3;
        // Each stripe starts where the last one ended: 3-4, 4-6, 6-9, and so on up to 16-18. That
        // leaves x at 18, which the whole rectangle below takes as its right edge.
        for (int i = 0; x < 17; ++i) {
            const int w = 1 + i % 3;
            scaled.fillRect(Rect{x, 5, x + w, 9}, i % 2 ? a : b);
            x += w;
        }
        const Rect whole = DeviceScale::forPixelsPerInch(ppi).toDevice(Rect{3, 5, x, 9});
        for (int dy = 0; dy < 160; ++dy)
            for (int dx = 0; dx < 200; ++dx) {
                const bool inside = whole.contains(Point{dx, dy});
                const Rgb c = surface.pixel(Point{dx, dy});
                // Either stripe colour passes inside. Ground showing there means a gap between
                // neighbours, and a stripe colour outside means an edge rounded too far.
                ASSERT_EQ(inside, c == a || c == b) << dx << "," << dy;
            }
    }
}

TEST_F(ScaledDrawing, EveryLineStaysWithinItsBoundsAndAnAxisLineFillsItsLogicalPixels) {
    struct Line {
        Point from, to;
        int width;
    } lines[] = {
        {{3, 4}, {40, 4}, 1},   {{40, 9}, {3, 9}, 1},    {{7, 2}, {7, 30}, 0},   {{9, 30}, {9, 2}, 1},
        {{2, 3}, {41, 29}, 1},  {{41, 2}, {3, 31}, 1},   {{5, 5}, {35, 12}, 3},  {{30, 28}, {4, 6}, 4},
        {{20, 20}, {20, 20}, 5}, {{-9, 10}, {15, -7}, 2}, {{10, 10}, {11, 33}, 1},
    };
    for (int ppi : kScales) {
        const DeviceScale s = DeviceScale::forPixelsPerInch(ppi);
        for (const Line& l : lines) {
            SCOPED_TRACE(std::to_string(ppi) + " ppi, line (" + std::to_string(l.from.x) + "," +
                         std::to_string(l.from.y) + ")-(" + std::to_string(l.to.x) + "," + std::to_string(l.to.y) +
                         ") width " + std::to_string(l.width));
            SetUp();
            ScaledSurface scaled(surface, s);
            scaled.line(l.from, l.to, Rgb{255, 255, 255}, l.width);
            const Rect bounds = s.toDevice(scaled.lineBounds(l.from, l.to, l.width));
            for (auto [x, y] : paintedPixels(surface)) ASSERT_TRUE(bounds.contains(Point{x, y})) << x << "," << y;
            // Exactly one equal coordinate means a line along an axis. A slanted line has none and
            // the single point has both, so those are checked against their bounds alone.
            if (l.width <= 1 && (l.from.x == l.to.x) != (l.from.y == l.to.y)) {
                // At 480 ppi logical column 40 starts at device column 200, just past the surface,
                // so the bounds are cut to what the surface can show before the pixels are
                // counted.
                const Rect shown = bounds.intersect(Rect{0, 0, 200, 160});
                EXPECT_EQ(paintedPixels(surface).size(), std::size_t(shown.width()) * std::size_t(shown.height()))
                    << "a line along an axis fills the device pixels of its logical ones";
            }
        }
    }
}

TEST(ScaledText, ATextFitsTheRoomItsLogicalMeasureGives) {
    // Drawn at S times its height into the rectangle of its logical
    // extent, no ink of the text is cut off.
    FontEngine fonts;
    struct Case {
        FontSpec font;
        const char* text;
    } cases[] = {
        {FontSpec{"Verdana", -13, true}, "Feel free to distribute this screensaver  =)"},
        {FontSpec{"MS Sans Serif", -11}, "January . 04 . 2027       Monday       10:57:20 am"},
        {FontSpec{"Times New Roman", -31, true}, "12"},
    };
    for (int ppi : kScales) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(ppi) + " ppi, " + c.text);
            const DeviceScale s = DeviceScale::forPixelsPerInch(ppi);
            RasterSurface clipped(s.toDevice(Rect{0, 0, 500, 60}).size(), fonts);
            RasterSurface whole(clipped.size(), fonts);
            ScaledSurface onClipped(clipped, s), onWhole(whole, s);
            // The extent is in logical pixels while the glyphs are drawn at the scaled height. If
            // it came out too small, the clip rectangle made from it would shave the text's right
            // or bottom edge.
            const Size extent = onClipped.textExtent(c.font, c.text);
            onClipped.text(c.font, Rgb{255, 255, 255}, Point{10, 5}, TextAnchor::Left,
                           Rect::fromBounds(10, 5, extent.width, extent.height), std::nullopt, c.text);
            onWhole.text(c.font, Rgb{255, 255, 255}, Point{10, 5}, TextAnchor::Left, Rect{0, 0, 500, 60}, std::nullopt,
                         c.text);
            // The second drawing had the full 500 x 60 as its clip, so equal pixels mean that the
            // measured rectangle cut nothing off.
            EXPECT_TRUE(clipped.toImage().pixels == whole.toImage().pixels);
        }
    }
}

TEST_F(ScaledDrawing, APictureStretchesWithoutItsKeyColour) {
    // A 6 x 4 picture of two colours on a key colour, drawn leaving the key out.
    const Rgb key{255, 0, 255}, ink{0, 0, 200}, paper{250, 250, 0};
    RasterSurface picture(Size{6, 4}, *fonts);
    picture.fillRect(Rect{0, 0, 6, 4}, key);
    picture.fillRect(Rect{1, 1, 3, 3}, ink);
    picture.fillRect(Rect{3, 1, 5, 3}, paper);
    for (int ppi : {144, 192, 168}) {
        SCOPED_TRACE(std::to_string(ppi) + " ppi");
        SetUp();
        const DeviceScale s = DeviceScale::forPixelsPerInch(ppi);
        ScaledSurface scaled(surface, s);
        scaled.copyTransparentFrom(picture, Rect{0, 0, 6, 4}, Point{10, 10}, key);
        const Rect to = s.toDevice(Rect{10, 10, 16, 14});
        // Expected near 8 x S x S, give or take 8 x S: 32 +/- 16 at 192 ppi, 18 +/- 12 at 144 ppi.
        // The margin is for inner edges that fall between device pixels.
        int drawn = 0;
        for (int y = to.top; y < to.bottom; ++y)
            for (int x = to.left; x < to.right; ++x) {
                const Rgb c = surface.pixel(Point{x, y});
                if (c == kGround) continue;
                ++drawn;
                // Ink, paper or a mix of the two (red = green): no magenta mixed in.
                ASSERT_EQ(c.r, c.g) << x << "," << y;
            }
        // Nearest neighbour decides what is left out: the 4 x 2 inner pixels, S x S each.
        EXPECT_NEAR(drawn, 8 * s.factor() * s.factor(), 8 * s.factor()) << "the inner pixels are drawn, the rim is not";
        EXPECT_EQ(surface.pixel(Point{to.left, to.top}), kGround);
    }
}

}  // namespace
}  // namespace hl::test
