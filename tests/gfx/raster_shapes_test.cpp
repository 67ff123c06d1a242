// Fills, pixels, one-pixel lines, wide pens and ellipses on the raster canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/gfx/surface_probe.h"

namespace hl::test {
namespace {

constexpr Rgb kInk{200, 40, 40};
constexpr Rgb kBrush{40, 200, 40};

using RasterShapes = RasterSurfaceTest<64, 64>;

// ---------------------------------------------------------------- fills

struct FillCase {
    const char* what;
    Rect rect;
    std::optional<Rect> clip;
    Rect painted;
};

TEST_F(RasterShapes, FillCoversTheRectangleWithinSurfaceAndClip) {
    const FillCase cases[] = {
        {"inside", {2, 3, 10, 7}, {}, {2, 3, 10, 7}},
        {"one pixel", {5, 5, 6, 6}, {}, {5, 5, 6, 6}},
        {"over the top-left edges", {-5, -5, 3, 2}, {}, {0, 0, 3, 2}},
        {"over the bottom-right edges", {60, 62, 80, 90}, {}, {60, 62, 64, 64}},
        {"empty: right = left", {5, 5, 5, 9}, {}, {}},
        {"empty: reversed", {9, 9, 5, 5}, {}, {}},
        {"outside", {70, 0, 80, 10}, {}, {}},
        {"clipped", {0, 0, 20, 20}, Rect{5, 6, 8, 30}, {5, 6, 8, 20}},
        {"clip outside the surface", {0, 0, 20, 20}, Rect{100, 100, 120, 120}, {}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        surface.setClip(c.clip);
        surface.fillRect(c.rect, kInk);
        surface.setClip(std::nullopt);
        PixelSet painted = paintedPixels(surface);
        EXPECT_EQ(boundingBox(painted), c.painted);
        EXPECT_EQ(painted.size(), std::size_t(c.painted.isEmpty() ? 0 : c.painted.width() * c.painted.height()));
    }
}

TEST_F(RasterShapes, SetPixelPaintsOnePixelInsideTheClipOnly) {
    surface.setPixel({3, 4}, kInk);
    surface.setPixel({-1, 4}, kInk);
    surface.setPixel({64, 4}, kInk);
    surface.setClip(Rect{10, 10, 20, 20});
    surface.setPixel({9, 10}, kInk);
    surface.setPixel({10, 10}, kInk);
    surface.setPixel({19, 20}, kInk);
    EXPECT_EQ(paintedPixels(surface), (PixelSet{{3, 4}, {10, 10}}));
    EXPECT_EQ(surface.pixel({3, 4}), kInk);
}

// ---------------------------------------------------------------- one-pixel lines

struct LineCase {
    Point from, to;
    PixelSet pixels;
};

TEST_F(RasterShapes, ThinLinesStopOnePixelShortOfTheirEnd) {
    const LineCase cases[] = {
        {{2, 2}, {6, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {{6, 2}, {2, 2}, {{6, 2}, {5, 2}, {4, 2}, {3, 2}}},
        {{2, 2}, {2, 5}, {{2, 2}, {2, 3}, {2, 4}}},
        {{2, 5}, {2, 2}, {{2, 5}, {2, 4}, {2, 3}}},
        {{2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}}},
        {{5, 5}, {2, 2}, {{5, 5}, {4, 4}, {3, 3}}},
        {{2, 5}, {5, 2}, {{2, 5}, {3, 4}, {4, 3}}},
        {{5, 2}, {2, 5}, {{5, 2}, {4, 3}, {3, 4}}},
        // Halves round to the smaller coordinate, whichever way the line runs.
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {{2, 4}, {0, 0}, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
        {{1, 1}, {2, 1}, {{1, 1}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        SetUp();
        surface.line(c.from, c.to, kInk, 1);
        EXPECT_EQ(paintedPixels(surface), c.pixels);
    }
}

// Every octant: one pixel per step of the longer axis, the start in, the end
// out, each pixel within half a pixel of the true line, no gaps, and the
// same pixels between the ends whichever way the line is drawn.
TEST_F(RasterShapes, ThinLinesInEveryOctantFollowTheTrueLine) {
    const Point from{30, 30};
    const Point deltas[] = {{13, 5}, {5, 13}, {-5, 13}, {-13, 5}, {-13, -5}, {-5, -13}, {5, -13}, {13, -5},
                            {12, 4}, {4, 12}, {-12, -4}, {-4, -12}, {20, 0}, {0, -20}, {9, 9}, {-9, 9}};
    for (Point d : deltas) {
        SCOPED_TRACE(testing::Message() << "delta " << d.x << "," << d.y);
        Point to{from.x + d.x, from.y + d.y};
        SetUp();
        surface.line(from, to, kInk, 1);
        PixelSet forward = paintedPixels(surface);
        EXPECT_EQ(forward.size(), std::size_t(std::max(std::abs(d.x), std::abs(d.y))));
        EXPECT_TRUE(forward.count({from.x, from.y}));
        EXPECT_FALSE(forward.count({to.x, to.y}));
        for (auto [x, y] : forward) {
            // Distance along the minor axis from the true line, doubled: at most one.
            bool xMajor = std::abs(d.x) >= std::abs(d.y);
            long ideal2 = xMajor ? long(2 * from.y) * d.x + long(2 * (x - from.x)) * d.y
                                 : long(2 * from.x) * d.y + long(2 * (y - from.y)) * d.x;
            long actual2 = xMajor ? long(2 * y) * d.x : long(2 * x) * d.y;
            EXPECT_LE(std::abs(actual2 - ideal2), std::abs(xMajor ? d.x : d.y)) << x << "," << y;
            bool linked = (x == from.x && y == from.y);
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    if ((nx != x || ny != y) && forward.count({nx, ny})) linked = true;
            EXPECT_TRUE(linked) << x << "," << y;
        }
        SetUp();
        surface.line(to, from, kInk, 1);
        PixelSet backward = paintedPixels(surface);
        forward.erase({from.x, from.y});
        backward.erase({to.x, to.y});
        EXPECT_EQ(forward, backward);
    }
}

TEST_F(RasterShapes, ClippedLinesKeepTheirPixels) {
    surface.line({-40, -10}, {100, 50}, kInk, 1);
    PixelSet whole = paintedPixels(surface);
    SetUp();
    surface.setClip(Rect{10, 0, 30, 64});
    surface.line({-40, -10}, {100, 50}, kInk, 1);
    PixelSet clipped = paintedPixels(surface);
    PixelSet expected;
    for (auto p : whole)
        if (p.first >= 10 && p.first < 30) expected.insert(p);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(clipped, expected);
}

// ---------------------------------------------------------------- wide pens

struct WideCase {
    Point from, to;
    int width;
    Rect box;
};

TEST_F(RasterShapes, WidePensHaveRoundEndsAndIncludeTheEndPoint) {
    const WideCase cases[] = {
        {{10, 10}, {20, 10}, 3, {9, 9, 22, 12}},
        {{10, 10}, {20, 10}, 4, {8, 8, 22, 12}},
        {{20, 10}, {10, 10}, 4, {8, 8, 22, 12}},
        {{10, 10}, {10, 30}, 5, {8, 8, 13, 33}},
        {{10, 10}, {30, 30}, 5, {8, 8, 33, 33}},
        {{30, 10}, {10, 30}, 2, {9, 9, 31, 31}},
        {{20, 20}, {20, 20}, 5, {18, 18, 23, 23}},
        {{20, 20}, {20, 20}, 2, {19, 19, 21, 21}},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y << " width "
                                        << c.width);
        SetUp();
        surface.line(c.from, c.to, kInk, c.width);
        EXPECT_EQ(paintedBox(surface), c.box);
        EXPECT_EQ(surface.pixel(c.to), kInk);
    }
}

TEST_F(RasterShapes, WidePenIsAsThickAsItsWidth) {
    for (int width : {2, 3, 4, 7}) {
        SetUp();
        surface.line({10, 30}, {50, 30}, kInk, width);
        surface.line({30, 5}, {30, 20}, kInk, width);
        int across = 0, down = 0;
        for (int y = 0; y < 64; ++y) across += surface.pixel({30, y}) == kInk && y > 25;
        for (int x = 0; x < 64; ++x) down += surface.pixel({x, 12}) == kInk;
        EXPECT_EQ(across, width) << "width " << width;
        EXPECT_EQ(down, width) << "width " << width;
    }
}

TEST_F(RasterShapes, WidePenIsSymmetricAlongADiagonal) {
    surface.line({10, 10}, {40, 40}, kInk, 6);
    PixelSet painted = paintedPixels(surface);
    for (auto [x, y] : painted) EXPECT_TRUE(painted.count({y, x})) << x << "," << y;
}

// Whether a wide pen from a to b covers pixel p, by the rule itself in whole
// numbers: its centre within width / 2 of the segment, a tie going to the
// pixel whose border there faces up, or left.
bool widePenCovers(Point a, Point b, int width, Point p) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    std::int64_t qx = p.x - a.x, qy = p.y - a.y;
    const std::int64_t along = qx * dx + qy * dy;
    std::int64_t distance4, limit, nx, ny;
    if (length2 == 0 || along <= 0 || along >= length2) {
        if (length2 != 0 && along >= length2) qx = p.x - b.x, qy = p.y - b.y;
        distance4 = 4 * (qx * qx + qy * qy), limit = std::int64_t(width) * width;
        nx = qx, ny = qy;
    } else {
        const std::int64_t cross = dx * qy - dy * qx;
        distance4 = 4 * cross * cross, limit = std::int64_t(width) * width * length2;
        nx = cross > 0 ? -dy : dy, ny = cross > 0 ? dx : -dx;
    }
    if (distance4 != limit) return distance4 < limit;
    return ny < 0 || (ny == 0 && nx < 0);
}

TEST_F(RasterShapes, WidePensCoverExactlyThePixelsOfTheirRule) {
    // Segments of every slope and both parities of width, ends on and off
    // the pixel grid's ties, against the rule tested pixel by pixel.
    std::uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(n));
    };
    for (int i = 0; i < 300; ++i) {
        const Point a{next(64), next(64)}, b{next(64), next(64)};
        const int width = 2 + next(14);
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " -> " << b.x << "," << b.y << " width " << width);
        SetUp();
        surface.line(a, b, kInk, width);
        PixelSet expected;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (widePenCovers(a, b, width, Point{x, y})) expected.emplace(x, y);
        ASSERT_EQ(paintedPixels(surface), expected);
    }
}

TEST_F(RasterShapes, LinesStayWithinTheirBoundsAndKeepTheirPixelsWhenClipped) {
    // What a clipped redraw of a line's pixels relies on: the bounds hold
    // every pixel of the line, reaching no more than a pixel beyond its
    // drawn box on any side within the surface, and a line drawn through a clip sets the pixels the whole
    // line sets there, and no others.
    std::uint32_t seed = 777;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(n));
    };
    for (int i = 0; i < 300; ++i) {
        const Point a{next(64), next(64)}, b{next(64), next(64)};
        const int width = next(16);
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " -> " << b.x << "," << b.y << " width " << width);
        SetUp();
        surface.line(a, b, kInk, width);
        const PixelSet whole = paintedPixels(surface);
        const Rect bounds = surface.lineBounds(a, b, width).intersect(Rect{0, 0, 64, 64});
        if (!whole.empty()) {
            const Rect drawn = paintedBox(surface);
            EXPECT_EQ(bounds.intersect(drawn), drawn);
            EXPECT_LE(drawn.left - bounds.left, 1);
            EXPECT_LE(drawn.top - bounds.top, 1);
            EXPECT_LE(bounds.right - drawn.right, 1);
            EXPECT_LE(bounds.bottom - drawn.bottom, 1);
        }
        const Rect clip{next(40), next(40), 24 + next(40), 24 + next(40)};
        SetUp();
        surface.setClip(clip);
        surface.line(a, b, kInk, width);
        surface.setClip(std::nullopt);
        PixelSet expected;
        for (auto p : whole)
            if (clip.contains(Point{p.first, p.second})) expected.insert(p);
        ASSERT_EQ(paintedPixels(surface), expected);
    }
}

// ---------------------------------------------------------------- ellipses

TEST_F(RasterShapes, SmallCirclesHaveTheirClassicShape) {
    surface.ellipse(Rect{0, 0, 5, 5}, kInk, 1, std::nullopt);
    EXPECT_EQ(paintedPixels(surface), (PixelSet{{1, 0}, {2, 0}, {3, 0}, {0, 1}, {4, 1}, {0, 2}, {4, 2}, {0, 3},
                                                {4, 3}, {1, 4}, {2, 4}, {3, 4}}));
    SetUp();
    surface.ellipse(Rect{10, 10, 14, 14}, kInk, 1, kBrush);
    EXPECT_EQ(pixelsOf(surface, kInk), (PixelSet{{11, 10}, {12, 10}, {10, 11}, {13, 11}, {10, 12}, {13, 12},
                                                 {11, 13}, {12, 13}}));
    EXPECT_EQ(pixelsOf(surface, kBrush), (PixelSet{{11, 11}, {12, 11}, {11, 12}, {12, 12}}));
}

// The outline lies in left..right-1, top..bottom-1 and reaches every side;
// it is closed, symmetric about the box's centre lines, and the brush fills
// only what it encloses.
TEST_F(RasterShapes, EllipseOutlineFillsItsBoxLessOneOnRightAndBottom) {
    const Rect boxes[] = {{4, 4, 9, 9},   {4, 4, 10, 10}, {2, 3, 40, 20}, {5, 5, 15, 45}, {1, 1, 63, 63},
                          {8, 8, 10, 40}, {8, 8, 50, 10}, {8, 8, 11, 11}, {8, 8, 9, 9},   {8, 8, 9, 30}};
    for (const Rect& box : boxes) {
        SCOPED_TRACE(testing::Message() << "box " << box);
        SetUp();
        surface.ellipse(box, kInk, 1, kBrush);
        PixelSet outline = pixelsOf(surface, kInk), filled = pixelsOf(surface, kBrush);
        EXPECT_EQ(boundingBox(outline), box);
        for (auto [x, y] : outline) {
            EXPECT_TRUE(outline.count({box.left + box.right - 1 - x, y})) << x << "," << y;
            EXPECT_TRUE(outline.count({x, box.top + box.bottom - 1 - y})) << x << "," << y;
        }
        for (auto [x, y] : filled) {
            // Some outline pixel to the left and to the right on the same row,
            // and above and below in the same column.
            bool left = false, right = false, up = false, down = false;
            for (auto [ox, oy] : outline) {
                left |= oy == y && ox < x, right |= oy == y && ox > x;
                up |= ox == x && oy < y, down |= ox == x && oy > y;
            }
            EXPECT_TRUE(left && right && up && down) << x << "," << y;
        }
        // No brush pixel has the ground beside, above or below it: the outline is closed.
        for (auto [x, y] : filled) {
            for (Point n : {Point{x - 1, y}, Point{x + 1, y}, Point{x, y - 1}, Point{x, y + 1}})
                EXPECT_NE(surface.pixel(n), kGround) << x << "," << y;
        }
    }
}

TEST_F(RasterShapes, EllipseWithoutPenFillsItsWholeInside) {
    surface.ellipse(Rect{4, 4, 20, 14}, std::nullopt, 1, kBrush);
    EXPECT_EQ(paintedBox(surface), (Rect{4, 4, 20, 14}));
    SetUp();
    surface.ellipse(Rect{4, 4, 20, 14}, std::nullopt, 1, std::nullopt);
    EXPECT_TRUE(paintedPixels(surface).empty());
    surface.ellipse(Rect{20, 20, 10, 10}, kInk, 1, kBrush);
    surface.ellipse(Rect{20, 20, 20, 30}, kInk, 3, kBrush);
    EXPECT_TRUE(paintedPixels(surface).empty());
}

TEST_F(RasterShapes, WidePenEllipseIsCentredOnTheOutline) {
    for (int width : {2, 3, 4, 5}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const Rect box{15, 11, 45, 50};
        SetUp();
        surface.ellipse(box, kInk, width, kBrush);
        // Half the pen outside the one-pixel outline, the odd pixel of an
        // even pen up and left.
        EXPECT_EQ(paintedBox(surface), (Rect{box.left - width / 2, box.top - width / 2, box.right + (width - 1) / 2,
                                             box.bottom + (width - 1) / 2}));
        // Across the middle row: pen, brush, pen, each pen as wide as itself.
        const int y = 30;
        int pen = 0, brush = 0, first = 64, last = -1;
        for (int x = 0; x < 64; ++x) {
            Rgb c = surface.pixel({x, y});
            pen += c == kInk, brush += c == kBrush;
            if (c != kGround) first = std::min(first, x), last = std::max(last, x);
        }
        EXPECT_EQ(pen, 2 * width);
        EXPECT_EQ(pen + brush, last - first + 1);
        EXPECT_EQ(surface.pixel({first + width, y}), kBrush);
        EXPECT_EQ(surface.pixel({last - width, y}), kBrush);
    }
}

TEST_F(RasterShapes, EllipseIsClipped) {
    surface.setClip(Rect{0, 0, 20, 64});
    surface.ellipse(Rect{5, 5, 40, 40}, kInk, 3, kBrush);
    surface.setClip(std::nullopt);
    Rect box = paintedBox(surface);
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.right, 20);
}

}  // namespace
}  // namespace hl::test
