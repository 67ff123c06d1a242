// The shading operations: the rows they compute, the fills and copies they
// make, and the one copy onto the target.
#include <gtest/gtest.h>

#include <cstdlib>

#include "decor/shading.h"
#include "tests/decor/decor_test_support.h"
#include "tests/support/test_printers.h"

namespace hl {
namespace {

// The saver band's colours: the window ground and the highlight pink.
constexpr TColor kGround = 16116479;     // RGB (255, 234, 245)
constexpr TColor kHighlight = 14663679;  // RGB (255, 191, 223)

/// The saver band's row y of 91: k = 90 - y steps of 0, 30967 and 15843
/// (1/65536 units) from the highlight towards the ground.
Rgb saverBandRow(int y) {
    // The steps are the colour distances in 1/65536 units divided by the 91 rows and cut: green 43
    // * 65536 / 91 = 30967.6, blue 22 * 65536 / 91 = 15843.9. Red has no distance to cover and
    // stays 255.
    const int k = 90 - y;
    return Rgb{255, std::uint8_t((191 * 65536 + k * 30967) >> 16), std::uint8_t((223 * 65536 + k * 15843) >> 16)};
}

TEST(Shading, SaverBandRowsAtEveryWidth) {
    for (int width : {792, 1024, 1920}) {
        SCOPED_TRACE(width);
        HeadlessPlatform platform;
        TBitmap target(platform, width, 91);
        const Rect band{0, 0, width, 91};
        // The band is passed twice, as the whole shading and as the part to draw, so all of it is
        // drawn.
        DrawShading(platform, target.Canvas(), band, band, shRows, kGround, kHighlight);
        // The two end rows are pinned as literal colours, so that an error in saverBandRow can't
        // hide an equal one in the shading.
        EXPECT_EQ(pixelAt(target, 0, 90), (Rgb{255, 191, 223}));
        EXPECT_EQ(pixelAt(target, 0, 0), (Rgb{255, 233, 244}));
        for (int y = 0; y < 91; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(pixelAt(target, x, y), saverBandRow(y)) << "x " << x << ", y " << y;
            }
        }
    }
}

// Neighbouring rows that round to the same colour are merged into one fill. The lowest three rows
// make the first run: at k = 2 green has gained 61934 / 65536, still below one level, and at k = 3
// it has gained 92901 / 65536 and moves on to 192.
TEST(Shading, SaverBandStripIsFiftyFourRunsOneFillEach) {
    BitmapRecordingPlatform platform;
    TBitmap strip(platform, 8, 91);
    // A copy of the brush, taken before the shading, to compare with at the end.
    const TBrush brushBefore = strip.Canvas().Brush();
    // No middle line is given, the shading is 91 rows long, and the rows from 0 up to 91 of it are
    // wanted.
    ShadeStrip(strip, ShadeAxis::Rows, std::nullopt, 91, 0, 91, plainRgb(kGround), plainRgb(kHighlight));

    const auto fills = recording(strip).ops(OpKind::FillRect);
    ASSERT_EQ(fills.size(), 54u);
    // The fills are logged in drawing order, and the drawing starts at the bottom, where the
    // second colour lies.
    EXPECT_EQ(fills.front().rect, (Rect{0, 88, 8, 91}));
    EXPECT_EQ(fills.front().brush, (Rgb{255, 191, 223}));
    EXPECT_EQ(fills.back().rect.top, 0);
    // The runs follow each other upwards without gaps, each in a new colour
    // and in the colour of the rows it covers.
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const Rect& r = fills[i].rect;
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.right, 8);
        for (int y = r.top; y < r.bottom; ++y) EXPECT_EQ(fills[i].brush, saverBandRow(y)) << "row " << y;
        if (i > 0) {
            EXPECT_EQ(r.bottom, fills[i - 1].rect.top);
            EXPECT_NE(fills[i].brush, fills[i - 1].brush);
        }
    }
    // Each fill had a brush of its own: the bitmap's canvas keeps its brush.
    EXPECT_EQ(strip.Canvas().Brush(), brushBefore);
}

TEST(Shading, EqualColoursMakeOneRun) {
    BitmapRecordingPlatform platform;
    TBitmap strip(platform, 8, 91);
    // Without a distance between the colours the steps are zero, so no row starts a new run and
    // one fill covers the strip.
    ShadeStrip(strip, ShadeAxis::Rows, std::nullopt, 91, 0, 91, Rgb{10, 20, 30}, Rgb{10, 20, 30});
    const auto fills = recording(strip).ops(OpKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 8, 91}));
}

/// The destinations and sizes of TileCopy's copies.
std::vector<Rect> copiesOf(Size total, Size tile) {
    BitmapRecordingPlatform platform;
    TBitmap bitmap(platform, total.width, total.height);
    TileCopy(bitmap, total.width, total.height, tile.width, tile.height);
    std::vector<Rect> copies;
    for (const RecordedOp& op : recording(bitmap).ops(OpKind::CopyFrom)) {
        // The bitmap is both source and target of its copies. In the record, rect is the area that
        // is read, here starting at the top left corner, and from is the point where it lands.
        EXPECT_EQ(op.surface, &bitmap.surface());
        EXPECT_EQ(op.rect.left, 0);
        EXPECT_EQ(op.rect.top, 0);
        copies.push_back(Rect::fromBounds(op.from.x, op.from.y, op.rect.width(), op.rect.height()));
    }
    return copies;
}

TEST(Shading, TileCopyDoublesTheSaverStripAcrossTheBand) {
    // Each copy doubles the finished part: 8 columns become 16, then 32, and so on up to 512. The
    // last copy is cut to the 792 - 512 = 280 columns still open, so nothing is written past the
    // edge.
    EXPECT_EQ(copiesOf({792, 91}, {8, 91}),
              (std::vector<Rect>{Rect::fromBounds(8, 0, 8, 91), Rect::fromBounds(16, 0, 16, 91),
                                 Rect::fromBounds(32, 0, 32, 91), Rect::fromBounds(64, 0, 64, 91),
                                 Rect::fromBounds(128, 0, 128, 91), Rect::fromBounds(256, 0, 256, 91),
                                 Rect::fromBounds(512, 0, 280, 91)}));
    // Seven doublings take 8 columns to 1024, and an eighth copy fills the remaining 896.
    EXPECT_EQ(copiesOf({1920, 91}, {8, 91}).size(), 8u);
    // A column strip grows downwards.
    EXPECT_EQ(copiesOf({100, 91}, {100, 8}),
              (std::vector<Rect>{Rect::fromBounds(0, 8, 100, 8), Rect::fromBounds(0, 16, 100, 16),
                                 Rect::fromBounds(0, 32, 100, 32), Rect::fromBounds(0, 64, 100, 27)}));
    // A tile as large as the whole, or wider than it, needs no copy.
    EXPECT_TRUE(copiesOf({8, 91}, {8, 91}).empty());
    // The tile is wider than the area, so the open width is negative from the start and must be
    // treated like zero.
    EXPECT_TRUE(copiesOf({5, 91}, {8, 91}).empty());
}

TEST(Shading, TileCopyRepeatsTheTileOverTheWholeArea) {
    struct Case {
        Size total, tile;
    };
    // Most of the sizes are no multiple of their tile, so the last copy in a direction ends inside
    // a tile; 17 x 23 from 3 x 5 does so both ways. The single pixel is the smallest case.
    for (Case c : {Case{{17, 23}, {3, 5}}, Case{{40, 9}, {7, 2}}, Case{{9, 40}, {2, 7}}, Case{{64, 64}, {8, 8}},
                   Case{{1, 1}, {1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.total << " from " << c.tile);
        HeadlessPlatform platform;
        TBitmap bitmap(platform, c.total.width, c.total.height);
        // Each place in a tile gets a colour of its own, so a copy shifted by one pixel is
        // noticed. With 8 columns the red of the last one wraps from 280 to 24, which no other
        // column has.
        auto tileColor = [](int x, int y) { return Rgb{std::uint8_t(x * 40), std::uint8_t(y * 30), 7}; };
        for (int y = 0; y < c.tile.height; ++y)
            for (int x = 0; x < c.tile.width; ++x) bitmap.Canvas().Pixel(x, y, toColor(tileColor(x, y)));
        // TileCopy takes the tile from the top left corner of the bitmap itself, so it has to be
        // drawn there first.
        TileCopy(bitmap, c.total.width, c.total.height, c.tile.width, c.tile.height);
        for (int y = 0; y < c.total.height; ++y)
            for (int x = 0; x < c.total.width; ++x)
                ASSERT_EQ(pixelAt(bitmap, x, y), tileColor(x % c.tile.width, y % c.tile.height)) << x << ", " << y;
    }
}

TEST(Shading, MiddleLineStylesPutTheSecondColourOnTheMiddleLine) {
    const Rgb first{255, 234, 245}, second{255, 191, 223};
    struct Case {
        TShadeStyle style;
        Size size;
    };
    // The lengths cover an odd and an even number of lines, 91 and 90, whose middle line is 45 in
    // both cases, and the short length 3 with a single line on either side.
    for (Case c : {Case{shRowsFromMiddle, {12, 91}}, Case{shColumnsFromMiddle, {91, 12}},
                   Case{shRowsFromMiddle, {12, 90}}, Case{shColumnsFromMiddle, {3, 3}}}) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.size);
        HeadlessPlatform platform;
        TBitmap b(platform, c.size.width, c.size.height);
        const Rect band{0, 0, c.size.width, c.size.height};
        DrawShading(platform, b.Canvas(), band, band, c.style, toColor(first), toColor(second));
        const bool rows = c.style == shRowsFromMiddle;
        const int length = rows ? c.size.height : c.size.width;
        // The line is read at its far edge, so the check also fails if the shading doesn't reach
        // across the whole band.
        auto at = [&](int i) { return rows ? pixelAt(b, c.size.width - 1, i) : pixelAt(b, i, c.size.height - 1); };
        // Within one step of `target`, the steps dividing the colours' distance by `count`.
        auto nearTo = [&](Rgb value, Rgb target, int count) {
            // 43 and 22 are the green and blue distances between the two colours; one more level
            // is allowed for the cut fraction. With 46 steps the tolerance is 1 level, with 2
            // steps it is 22 in green.
            return std::abs(value.g - target.g) <= 43 / count + 1 && std::abs(value.b - target.b) <= 22 / count + 1;
        };
        const int middle = length / 2;
        EXPECT_EQ(at(middle), second);
        EXPECT_EQ(at(length - 1), first);
        EXPECT_TRUE(nearTo(at(0), first, middle + 1)) << at(0);
        // The number of lines after the middle is the divisor in nearTo, so it must not be zero.
        if (length - middle - 1 > 0) {
            EXPECT_TRUE(nearTo(at(middle + 1), second, length - middle - 1)) << at(middle + 1);
        }
    }
}

TEST(Shading, APartHasThePixelsOfTheWholeShadingThere) {
    // Parts at either end, across the middle line and of one row or column.
    const Rect whole{0, 0, 37, 53};
    // The middle lines are column 18 and row 26, and two of the parts straddle one of them
    // narrowly. The last two parts reach beyond the shading: one overlaps it in the single pixel
    // (36, 52), the other in three pixels of row 0.
    const Rect parts[] = {Rect{0, 0, 37, 53}, Rect{5, 9, 20, 40}, Rect{0, 20, 37, 33}, Rect{17, 0, 20, 53},
                          Rect{36, 52, 60, 70}, Rect{-4, -6, 3, 1}};
    for (TShadeStyle style : {shRows, shRowsFromMiddle, shColumns, shColumnsFromMiddle}) {
        HeadlessPlatform platform;
        TBitmap full(platform, whole.width(), whole.height());
        // The full shading is the reference. A part must take its colours from the position in the
        // whole, not start a shading of its own at its first line.
        DrawShading(platform, full.Canvas(), whole, whole, style, kGround, kHighlight);
        for (const Rect& part : parts) {
            SCOPED_TRACE(testing::Message() << style << " " << part);
            // The part lands where it lies over the shading, and nothing else is drawn.
            TBitmap b(platform, whole.width(), whole.height());
            // Black can't come from the shading, whose colours all have red 255, so it marks the
            // pixels that were left alone.
            b.Canvas().Brush().SetColor(clBlack);
            b.Canvas().FillRect(whole);
            DrawShading(platform, b.Canvas(), whole, part, style, kGround, kHighlight);
            // Whatever sticks out of the whole is not drawn, so the expected area is the overlap.
            const Rect shown = part.intersect(whole);
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    ASSERT_EQ(pixelAt(b, x, y), shown.contains(Point{x, y}) ? pixelAt(full, x, y) : (Rgb{0, 0, 0}))
                        << x << ", " << y;
        }
    }
}

TEST(Shading, ColumnStylesShadeFromLeftToRight) {
    HeadlessPlatform platform;
    TBitmap b(platform, 91, 5);
    DrawShading(platform, b.Canvas(), Rect{0, 0, 91, 5}, Rect{0, 0, 91, 5}, shColumns, kGround, kHighlight);
    // The columns follow the same steps as the rows of the saver band, with x in place of y:
    // column 0 is nearest the ground and column 90 is the highlight.
    for (int x = 0; x < 91; ++x)
        for (int y = 0; y < 5; ++y) ASSERT_EQ(pixelAt(b, x, y), saverBandRow(x)) << x << ", " << y;
}

TEST(Shading, ShortBandsWithAMiddleLine) {
    // One or two rows long: the middle line takes the second colour and
    // nothing is drawn outside the band.
    for (int length : {1, 2}) {
        BitmapRecordingPlatform platform;
        TBitmap strip(platform, 8, length);
        // The middle line is length / 2: row 0 for one row, with nothing on either side, and row 1
        // for two, with one row above and none below. An empty side must not lead to a division by
        // its length or to a fill outside the strip.
        ShadeStrip(strip, ShadeAxis::Rows, length / 2, length, 0, length, Rgb{0, 0, 0}, Rgb{200, 100, 50});
        const auto fills = recording(strip).ops(OpKind::FillRect);
        ASSERT_FALSE(fills.empty());
        // The middle line is drawn first, as a run one row high.
        EXPECT_EQ(fills.front().rect, (Rect{0, length / 2, 8, length / 2 + 1}));
        EXPECT_EQ(fills.front().brush, (Rgb{200, 100, 50}));
        for (const RecordedOp& f : fills) {
            EXPECT_GE(f.rect.top, 0);
            EXPECT_LE(f.rect.bottom, length);
        }
    }
}

TEST(Shading, DrawShadingComposesOffScreenAndCopiesOnce) {
    BitmapRecordingPlatform platform;
    TBitmap target(platform, 300, 200);
    // The band is 100 x 91 and lies away from the corner, so source and target coordinates can't
    // be confused.
    const Rect band{5, 7, 105, 98};
    DrawShading(platform, target.Canvas(), band, band, shRows, kGround, kHighlight);
    const auto& ops = recording(target).ops();
    std::vector<RecordedOp> drawn;
    // Setting a clip puts nothing on the target, so it isn't counted as drawing. The fills that
    // build the shading go to another bitmap and don't appear in this log.
    for (const RecordedOp& op : ops)
        if (op.kind != OpKind::SetClip) drawn.push_back(op);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, OpKind::CopyFrom);
    // The whole composed bitmap is the source, and its corner lands on the band's corner (5, 7).
    EXPECT_EQ(drawn[0].rect, (Rect{0, 0, 100, 91}));
    EXPECT_EQ(drawn[0].from, (Point{5, 7}));
}

TEST(Shading, DrawShadingResolvesSystemColoursAndSkipsNone) {
    HeadlessPlatform platform;
    TBitmap b(platform, 10, 10);
    b.Canvas().Brush().SetColor(clBlack);
    b.Canvas().FillRect(Rect{0, 0, 10, 10});
    // In shRows the last row has exactly the second colour, so row 9 shows the resolved
    // clHighlight, system colour 13.
    DrawShading(platform, b.Canvas(), Rect{0, 0, 10, 10}, Rect{0, 0, 10, 10}, shRows, clWhite, clHighlight);
    EXPECT_EQ(pixelAt(b, 3, 9), platform.systemColor(13));

    // The ground is made black again so that the two calls below, one without a first colour and
    // one with a width of zero, can be seen to draw nothing.
    b.Canvas().FillRect(Rect{0, 0, 10, 10});
    DrawShading(platform, b.Canvas(), Rect{0, 0, 10, 10}, Rect{0, 0, 10, 10}, shRows, clNone, clWhite);
    DrawShading(platform, b.Canvas(), Rect{0, 0, 0, 10}, Rect{0, 0, 0, 10}, shRows, clWhite, clWhite);
    EXPECT_EQ(pixelAt(b, 3, 9), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace hl
