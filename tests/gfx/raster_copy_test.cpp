// Bitmaps, copies between surfaces, the colour-keyed copy, images and damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/gfx/surface_probe.h"

namespace hl::test {
namespace {

// Checks a raster surface's drawing by position: source pixels get colours computed from their
// coordinates, so a test can work out for each target pixel where it must have come from. The
// tests first drain the damage left by setup, then draw, then compare both the pixels and the
// rectangles reported. The later fixture reuses the first on a larger surface and compares images
// taken before and after drawing. The key colour can't occur in the pattern at the sizes used
// here, because a blue of 255 would need x + y = 155.
constexpr Rgb kKey{255, 0, 255};

// A recognisable colour for each position.
Rgb patternAt(int x, int y) { return Rgb{std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(100 + x + y)}; }

// The patterned source and the surface drawn on are separate objects unless a test passes the
// surface as its own source. Within 256 columns and rows no two positions share a colour: red and
// green wrap past 255, but the odd factors 7 and 11 keep them distinct.
class RasterCopy : public RasterSurfaceTest<40, 30> {
protected:
    // A bitmap of the surface's kind, filled with the pattern.
    std::unique_ptr<Surface> patternBitmap(Size size) {
        // Made through the surface under test, so the copies run between two surfaces of the same
        // implementation.
        std::unique_ptr<Surface> bitmap = surface.createBitmap(size);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) bitmap->setPixel({x, y}, patternAt(x, y));
        return bitmap;
    }
};

TEST_F(RasterCopy, BitmapsAreBlankRasterSurfacesOfTheGivenSize) {
    // The factory returns the general Surface type; the cast recovers the raster type that the
    // pixel helper takes.
    std::unique_ptr<Surface> bitmap = surface.createBitmap(Size{7, 5});
    auto* raster = dynamic_cast<RasterSurface*>(bitmap.get());
    // Has to be the fatal form, as the next checks dereference the pointer.
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->size(), (Size{7, 5}));
    // Measured against black instead of the usual ground, so zero painted pixels means the new
    // bitmap is black throughout.
    EXPECT_EQ(paintedPixels(*raster, Rgb{0, 0, 0}).size(), 0u);
    // It draws text with the same fonts.
    FontSpec f;
    EXPECT_EQ(bitmap->textExtent(f, "Close"), surface.textExtent(f, "Close"));
    // A negative dimension becomes 0 on its own: the height of 4 is kept rather than the whole
    // size collapsing to 0 x 0.
    EXPECT_EQ(surface.createBitmap(Size{-3, 4})->size(), (Size{0, 4}));
}

// One copy and its outcome. An empty changed rectangle stands for a copy that must touch no pixel
// and leave no damage.
struct CopyCase {
    const char* what;
    Rect src;
    Point dst;
    std::optional<Rect> clip;
    Rect changed;  // on the destination
};

// Cutting the source moves the target corner by the same amount. For the source rectangle starting
// at (-2, -3) and aimed at (10, 10), the first real pixel (0, 0) lands at (12, 13), and the 10 x 8
// bitmap ends at (22, 21).
TEST_F(RasterCopy, CopyMovesTheRectangleClippedToBothSurfaces) {
    const CopyCase cases[] = {
        {"whole", {0, 0, 10, 8}, {5, 6}, {}, {5, 6, 15, 14}},
        {"part", {2, 3, 6, 5}, {0, 0}, {}, {0, 0, 4, 2}},
        {"source rect beyond the source", {-2, -3, 20, 20}, {10, 10}, {}, {12, 13, 22, 21}},
        {"over the destination's edge", {0, 0, 10, 8}, {35, -4}, {}, {35, 0, 40, 4}},
        {"clipped", {0, 0, 10, 8}, {5, 6}, Rect{8, 0, 12, 30}, {8, 6, 12, 14}},
        {"empty source rect", {4, 4, 4, 8}, {5, 6}, {}, {}},
        {"outside the destination", {0, 0, 10, 8}, {50, 6}, {}, {}},
    };
    std::unique_ptr<Surface> bitmap = patternBitmap(Size{10, 8});
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again by hand for each case, since the framework calls it only once per test and the
        // cases share one surface.
        SetUp();
        // Drops the damage of the setup, so that what is taken after the copy belongs to the copy
        // alone.
        takeDamage(surface);
        surface.setClip(c.clip);
        surface.copyFrom(*bitmap, c.src, c.dst);
        // Lifted before the next round, whose setup would otherwise be at the mercy of this case's
        // clip.
        surface.setClip(std::nullopt);
        EXPECT_EQ(paintedBox(surface), c.changed);
        // Maps each painted pixel back to its source. In the "part" case, (1, 1) must hold the
        // pattern of (1 - 0 + 2, 1 - 0 + 3) = (3, 4).
        for (auto [x, y] : paintedPixels(surface))
            EXPECT_EQ(surface.pixel({x, y}), patternAt(x - c.dst.x + c.src.left, y - c.dst.y + c.src.top)) << x << "," << y;
        std::vector<Rect> damage = takeDamage(surface);
        // No change must give an empty list, not a list holding one empty rectangle.
        EXPECT_EQ(damage, c.changed.isEmpty() ? std::vector<Rect>{} : std::vector<Rect>{c.changed});
    }
}

// The 15 x 10 source overlaps its target at each of these shifts, so the copy must not read pixels
// it has already overwritten. With shift (4, 0), writing x = 10 onto 14 before 14 is read would
// spread the first columns along the row; the opposite shifts catch the opposite copying order.
TEST_F(RasterCopy, CopyWithinOneSurfaceMovesTheOriginalPixels) {
    for (Point shift : {Point{3, 2}, Point{-3, -2}, Point{4, 0}, Point{-4, 0}, Point{0, 1}, Point{2, -1}}) {
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        // Painted afresh for each shift, because the previous copy has displaced part of the
        // pattern.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) surface.setPixel({x, y}, patternAt(x, y));
        const Rect src{10, 10, 25, 20};
        surface.copyFrom(surface, src, Point{src.left + shift.x, src.top + shift.y});
        for (int y = src.top; y < src.bottom; ++y)
            for (int x = src.left; x < src.right; ++x)
                ASSERT_EQ(surface.pixel({x + shift.x, y + shift.y}), patternAt(x, y)) << x << "," << y;
    }
}

// Keyed pixels must leave the target as it was, yet the damage remains one rectangle, holes
// included.
TEST_F(RasterCopy, KeyedCopyLeavesOutEveryPixelOfTheKeyColour) {
    std::unique_ptr<Surface> bitmap = patternBitmap(Size{8, 6});
    // A keyed frame and a keyed middle column.
    for (int x = 0; x < 8; ++x) bitmap->setPixel({x, 0}, kKey), bitmap->setPixel({x, 5}, kKey);
    // With rows 0 and 5 and columns 0, 4 and 7 keyed, columns 1 to 3, 5 and 6 of rows 1 to 4 are
    // left: 20 pixels.
    for (int y = 0; y < 6; ++y) bitmap->setPixel({0, y}, kKey), bitmap->setPixel({7, y}, kKey), bitmap->setPixel({4, y}, kKey);
    takeDamage(surface);
    surface.copyTransparentFrom(*bitmap, Rect{0, 0, 8, 6}, Point{10, 10}, kKey);
    PixelSet expected;
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 7; ++x)
            if (x != 4) expected.emplace(10 + x, 10 + y);
    EXPECT_EQ(paintedPixels(surface), expected);
    for (auto [x, y] : expected) EXPECT_EQ(surface.pixel({x, y}), patternAt(x - 10, y - 10));
    // The bounds run from 10 + 1 to 10 + 7 across and from 10 + 1 to 10 + 5 down. The untouched
    // column at x = 14 lies inside them.
    EXPECT_EQ(takeDamage(surface), (std::vector<Rect>{{11, 11, 17, 15}}));

    // A bitmap all in the key colour changes nothing, and damages nothing.
    std::unique_ptr<Surface> keyed = surface.createBitmap(Size{5, 5});
    keyed->fillRect(Rect{0, 0, 5, 5}, kKey);
    surface.copyTransparentFrom(*keyed, Rect{0, 0, 5, 5}, Point{0, 0}, kKey);
    // The take above emptied the list, so anything found here would come from the fully keyed
    // copy.
    EXPECT_TRUE(takeDamage(surface).empty());
}

// Both the colours and the key test must go by the pixels as they were before the copy. Pixel (9,
// 6) starts as key and receives the pattern from (7, 5), but as a source it must still count as
// key, leaving (11, 7) alone.
TEST_F(RasterCopy, KeyedCopyWithinOneSurface) {
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) surface.setPixel({x, y}, x % 3 == 0 ? kKey : patternAt(x, y));
    surface.copyTransparentFrom(surface, Rect{5, 5, 20, 15}, Point{7, 6}, kKey);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 20; ++x) {
            // A keyed source pixel leaves its target with the target's own former colour; any
            // other source pixel brings its pattern along. So x = 6 leaves column 8 as it was,
            // while x = 5 overwrites column 7.
            Rgb expected = x % 3 == 0 ? (((x + 2) % 3 == 0) ? kKey : patternAt(x + 2, y + 1)) : patternAt(x, y);
            ASSERT_EQ(surface.pixel({x + 2, y + 1}), expected) << x << "," << y;
        }
}

TEST_F(RasterCopy, PutImageAndReadBack) {
    Image image(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) image.at(x, y) = patternAt(x, y);
    surface.putImage(image, Point{36, -1});
    // The 6 x 4 image loses two columns at the right edge and its first row at the top, leaving 4
    // x 3 pixels.
    EXPECT_EQ(paintedBox(surface), (Rect{36, 0, 40, 3}));
    // With the image's top at -1, its row 1 falls on surface row 0.
    EXPECT_EQ(surface.pixel({36, 0}), patternAt(0, 1));
    // Placed wholly inside this time, so each of the image's pixels can be compared.
    surface.putImage(image, Point{2, 3});
    Image back = surface.toImage();
    ASSERT_EQ(back.size(), (Size{40, 30}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(back.at(x + 2, y + 3), image.at(x, y));
    EXPECT_EQ(back.at(0, 0), kGround);
    // The pixels as the window system takes them: 0x00RRGGBB rows.
    std::uint32_t read[3 * 2] = {};
    // The last argument is the row length of the buffer in pixels; here it equals the rectangle's
    // width, so the rows lie end to end.
    surface.readPixels(Rect{3, 4, 6, 6}, read, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Rgb q = back.at(x + 3, y + 4);
            EXPECT_EQ(read[y * 3 + x], (std::uint32_t(q.r) << 16) | (q.g << 8) | q.b) << x << "," << y;
        }
}

// The clip limits neither the blanking nor the damage of a resize, which both cover the whole new
// area, but it still holds for drawing afterwards.
TEST_F(RasterCopy, ResizeBlanksTheSurfaceAndKeepsTheClip) {
    surface.setClip(Rect{0, 0, 10, 10});
    takeDamage(surface);
    surface.resize(Size{50, 20});
    EXPECT_EQ(surface.size(), (Size{50, 20}));
    EXPECT_EQ(paintedPixels(surface, Rgb{0, 0, 0}).size(), 0u);
    EXPECT_EQ(takeDamage(surface), (std::vector<Rect>{{0, 0, 50, 20}}));
    surface.fillRect(Rect{0, 0, 50, 20}, kGround);
    // The fill asked for 50 x 20 but may reach only the 10 x 10 clip set before the resize; the
    // rest is still black.
    EXPECT_EQ(paintedBox(surface, Rgb{0, 0, 0}), (Rect{0, 0, 10, 10}));
}

// ---------------------------------------------------------------- damage

class RasterDamage : public RasterCopy {
protected:
    // Replaces the inherited setup without calling it, so these tests start on black, not on the
    // ground colour, and drawing in the ground colour is a real change. The take discards the
    // whole-area damage the resize leaves.
    void SetUp() override {
        surface.resize(Size{400, 400});
        takeDamage(surface);
    }
    // Every pixel that differs between the two images lies in one of the rectangles.
    static void expectCovered(const Image& before, const Image& after, const std::vector<Rect>& rects) {
        for (int y = 0; y < before.height; ++y)
            for (int x = 0; x < before.width; ++x) {
                // Checks one direction only: oversized damage passes, so callers limit the number
                // or the area of the rectangles themselves.
                if (before.at(x, y) == after.at(x, y)) continue;
                bool covered = false;
                for (const Rect& r : rects) covered |= r.contains({x, y});
                // A fatal failure leaves only this helper; the calling test goes on with its next
                // statement.
                ASSERT_TRUE(covered) << x << "," << y;
            }
    }

    // What the cases draw with.
    const Rgb ink{200, 0, 0};
    const FontSpec f{"Verdana", -19};
    // Built with the fixture object, before SetUp enlarges the surface, and shared by the cases as
    // a source they only read.
    const std::unique_ptr<Surface> pattern = patternBitmap(Size{30, 20});
};

// Each operation's damage is the bounds of the pixels it changed (a stroke
// longer than these goes out in pieces: line_damage_test).
TEST_F(RasterDamage, EachOperationDamagesTheBoundsOfWhatItChanged) {
    // The image operation takes an Image, which only the raster type can produce, hence the cast.
    const Image image = dynamic_cast<const RasterSurface&>(*pattern).toImage();
    struct Case {
        const char* what;
        std::function<void(RasterSurface&)> draw;
    } cases[] = {
        {"pixel", [&](RasterSurface& s) { s.setPixel({7, 9}, ink); }},
        {"pixel outside", [&](RasterSurface& s) { s.setPixel({-7, 9}, ink); }},
        {"fill", [&](RasterSurface& s) { s.fillRect({-5, 10, 20, 30}, ink); }},
        {"line", [&](RasterSurface& s) { s.line({10, 50}, {30, 40}, ink, 1); }},
        {"line at 45 degrees", [&](RasterSurface& s) { s.line({300, 50}, {150, 200}, ink, 1); }},
        {"wide slanted line", [&](RasterSurface& s) { s.line({10, 300}, {160, 180}, ink, 7); }},
        {"ellipse", [&](RasterSurface& s) { s.ellipse({10, 20, 50, 40}, ink, 1, std::nullopt); }},
        {"filled ellipse", [&](RasterSurface& s) { s.ellipse({100, 20, 350, 140}, ink, 3, kKey); }},
        {"text", [&](RasterSurface& s) { s.text(f, ink, {100, 100}, TextAnchor::Left, {0, 0, 400, 400}, std::nullopt, "-"); }},
        {"opaque text", [&](RasterSurface& s) { s.text(f, ink, {0, 0}, TextAnchor::Left, {50, 60, 70, 80}, kGround, "Hi"); }},
        {"copy", [&](RasterSurface& s) { s.copyFrom(*pattern, {0, 0, 30, 20}, {200, 200}); }},
        {"transparent copy", [&](RasterSurface& s) { s.copyTransparentFrom(*pattern, {0, 0, 30, 20}, {5, 5}, patternAt(3, 3)); }},
        {"image", [&](RasterSurface& s) { s.putImage(image, {390, 390}); }},
        {"stretched copy", [&](RasterSurface& s) { s.stretchFrom(*pattern, {0, 0, 30, 20}, {40, 300, 130, 340}, std::nullopt); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const Image before = surface.toImage();
        c.draw(surface);
        const Image after = surface.toImage();
        // Starts empty and grows by one-pixel rectangles, so it ends as the tight bounds of the
        // differing pixels, or stays empty for the pixel set outside. The fill from x = -5 must
        // come out as {0, 10, 20, 30}.
        Rect changed;
        for (int y = 0; y < before.height; ++y)
            for (int x = 0; x < before.width; ++x)
                if (before.at(x, y) != after.at(x, y)) changed = changed.unite(Rect{x, y, x + 1, y + 1});
        EXPECT_EQ(takeDamage(surface), changed.isEmpty() ? std::vector<Rect>{} : std::vector<Rect>{changed});
        // Taking hands the damage over once; a second take with no drawing between finds none.
        EXPECT_TRUE(takeDamage(surface).empty());
    }
}

// What is drawn again as it was damages nothing: only pixels given a new
// value count.
TEST_F(RasterDamage, DrawingAgainWhatIsThereDamagesNothing) {
    struct Case {
        const char* what;
        std::function<void(RasterSurface&)> draw;
    } cases[] = {
        {"fill", [&](RasterSurface& s) { s.fillRect({5, 10, 200, 30}, ink); }},
        {"wide line", [&](RasterSurface& s) { s.line({10, 300}, {210, 120}, ink, 7); }},
        {"hand", [&](RasterSurface& s) { s.line({200, 200}, {320, 110}, ink, 1); }},
        {"ellipse", [&](RasterSurface& s) { s.ellipse({100, 20, 350, 140}, ink, 3, kKey); }},
        {"copy", [&](RasterSurface& s) { s.copyFrom(*pattern, {0, 0, 30, 20}, {200, 200}); }},
        {"keyed copy", [&](RasterSurface& s) { s.copyTransparentFrom(*pattern, {0, 0, 30, 20}, {20, 200}, patternAt(3, 3)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.draw(surface);
        // Does two jobs: it proves the case draws something, without which the second check would
        // pass trivially, and it empties the list before the repeat.
        ASSERT_FALSE(takeDamage(surface).empty()) << "the first drawing changed nothing";
        c.draw(surface);
        EXPECT_EQ(takeDamage(surface), std::vector<Rect>{});
    }
}

// A hand erased and drawn a second further on goes out as one rectangle,
// the bounds of both strokes.
TEST_F(RasterDamage, AHandMovedOnIsOneRectangle) {
    const Point centre{200, 200};
    surface.line(centre, Point{320, 110}, ink, 3);
    // The first stroke only sets the scene; its damage must not count towards the move.
    takeDamage(surface);
    surface.line(centre, Point{320, 110}, kGround, 3);
    surface.line(centre, Point{326, 118}, ink, 3);
    const Rect both = surface.lineBounds(centre, Point{320, 110}, 3).unite(surface.lineBounds(centre, Point{326, 118}, 3));
    const std::vector<Rect> damage = takeDamage(surface);
    // Fatal because front() below needs an element.
    ASSERT_EQ(damage.size(), 1u);
    // Equality after intersecting means the damage lies within the bounds of both strokes; it may
    // be smaller.
    EXPECT_EQ(damage.front().intersect(both), damage.front());
}

// A surface counted wholly changed (a window not on screen yet) gives its
// whole area at the next take, whatever was drawn or noted before, and
// notes changes one by one again afterwards.
TEST_F(RasterDamage, AllDamagedGivesTheWholeAreaOnceThenChangesAgain) {
    surface.setPixel({5, 5}, kKey);
    surface.damageAll();
    // Drawn after the whole area was marked, so it must not add a second rectangle to the one
    // taken next.
    surface.fillRect({50, 100, 390, 300}, kKey);
    EXPECT_EQ(takeDamage(surface), (std::vector<Rect>{{0, 0, 400, 400}}));
    // The fill ended above row 300, so this pixel is still black and really changes. The pixel at
    // (5, 5) goes from key to ground, which counts too.
    surface.setPixel({300, 300}, ink);
    surface.setPixel({5, 5}, kGround);
    std::vector<Rect> damage = takeDamage(surface);
    // The order of the rectangles isn't part of what is tested, so they are sorted before
    // comparing.
    std::sort(damage.begin(), damage.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    EXPECT_EQ(damage, (std::vector<Rect>{{5, 5, 6, 6}, {300, 300, 301, 301}}));
}

// The fills overlap, and their union of 60 x 60 = 3600 pixels is less than the 2500 + 1600 they
// hold separately. Joining the pixel at (300, 100) to them would take in 201 x 60 = 12060 pixels,
// so it stays apart.
TEST_F(RasterDamage, PixelsApartStayApartFillsJoin) {
    surface.setPixel({10, 10}, kKey);
    surface.setPixel({300, 100}, kKey);
    surface.setPixel({390, 390}, kKey);
    surface.fillRect({100, 100, 150, 150}, kKey);
    surface.fillRect({120, 120, 160, 160}, kKey);
    std::vector<Rect> damage = takeDamage(surface);
    std::sort(damage.begin(), damage.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
    EXPECT_EQ(damage,
              (std::vector<Rect>{{10, 10, 11, 11}, {100, 100, 160, 160}, {300, 100, 301, 101}, {390, 390, 391, 391}}));
}

TEST_F(RasterDamage, ManyScatteredChangesGiveAShortListCoveringThemAll) {
    Image before = surface.toImage();
    // Both 97 and 61 share no factor with 400, so the 400 pixels fall one to each column and one
    // to each row.
    for (int i = 0; i < 400; ++i) surface.setPixel({(i * 97) % 400, (i * 61) % 400}, kKey);
    std::vector<Rect> damage = takeDamage(surface);
    EXPECT_LE(damage.size(), std::size_t(DamageList::kMaxRects));
    expectCovered(before, surface.toImage(), damage);
}

// A clock's second hand moving on: erased in the face colour, drawn anew.
// Only a small part of the window is pushed, not the window.
TEST_F(RasterDamage, AMovingHandDamagesLittle) {
    const Point centre{200, 200};
    auto tip = [&](int second) {
        // One second is a sixtieth of a turn, pi / 30. Second 0 points straight up, since y grows
        // downwards, and second 15 gives (350, 200).
        double a = second * 3.14159265358979 / 30;
        return Point{centre.x + int(std::lround(150 * std::sin(a))), centre.y - int(std::lround(150 * std::cos(a)))};
    };
    for (int second : {0, 7, 15, 22, 44}) {
        SCOPED_TRACE(testing::Message() << "second " << second);
        surface.line(centre, tip(second), kKey, 1);
        // Leaves only the erasing and the next stroke to be measured.
        takeDamage(surface);
        // Taken anew each round, as hands drawn in earlier rounds stay on the surface.
        Image before = surface.toImage();
        surface.line(centre, tip(second), kGround, 1);
        surface.line(centre, tip(second + 1), kKey, 1);
        std::vector<Rect> damage = takeDamage(surface);
        expectCovered(before, surface.toImage(), damage);
        long area = 0;
        // Adds the rectangles up separately, so overlapping parts count twice and the sum never
        // understates the area covered.
        for (const Rect& r : damage) area += long(r.width()) * r.height();
        // The limit is a sixth of the 160000 pixels, 26666. A 150-pixel hand at 45 degrees spans
        // only about 106 x 106, or 11236.
        EXPECT_LT(area, 400L * 400 / 6);
    }
}

}  // namespace
}  // namespace hl::test
