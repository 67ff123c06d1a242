// Surfaces sharing one block of pixels, as a top-level window and its child
// windows do: each draws into its own part, leaves alone what is covered,
// and notes its own changes in its own coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/gfx/surface_probe.h"

namespace hl::test {
namespace {

constexpr Rgb kInk{200, 0, 0};
constexpr Rgb kChildGround{90, 160, 40};

// A recognisable colour for each position.
Rgb patternAt(int x, int y) { return Rgb{std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(100 + x + y)}; }

class RasterShare : public RasterSurfaceTest<200, 150> {
protected:
    // Where the child lies on the holder, and the part of it a second,
    // later child covers (child coordinates).
    const Rect place{40, 30, 140, 110};
    const Rect coveredInChild{60, 50, 100, 80};

    void SetUp() override {
        surface.setCovered({});
        child.setCovered({});
        RasterSurfaceTest::SetUp();
        child.share(Size{100, 80}, Rect{0, 0, 100, 80}, surface, Point{place.left, place.top});
        child.fillRect(Rect{0, 0, 100, 80}, kChildGround);
        takeDamage(surface);
        takeDamage(child);
    }

    // Fills a fresh surface of the given size with the pattern.
    std::unique_ptr<Surface> patterned(Size size) {
        std::unique_ptr<Surface> bitmap = surface.createBitmap(size);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) bitmap->setPixel({x, y}, patternAt(x, y));
        return bitmap;
    }

    RasterSurface child{Size{1, 1}, Rect{}, *fonts, ChangeTracking::On};
};

struct Drawing {
    const char* what;
    std::function<void(RasterSurface&)> draw;
};

// Every operation, each reaching across the covered part.
std::vector<Drawing> drawings(const Surface& pattern) {
    const FontSpec font{"Verdana", -19};
    return {
        {"fill", [](RasterSurface& s) { s.fillRect({-5, 10, 180, 100}, kInk); }},
        {"pixels", [](RasterSurface& s) { for (int i = 0; i < 150; i += 3) s.setPixel({i, i / 2}, kInk); }},
        {"thin line", [](RasterSurface& s) { s.line({0, 0}, {199, 140}, kInk, 1); }},
        {"wide line", [](RasterSurface& s) { s.line({10, 120}, {190, 20}, kInk, 9); }},
        {"ellipse", [](RasterSurface& s) { s.ellipse({20, 15, 180, 130}, kInk, 5, kChildGround); }},
        {"opaque text", [font](RasterSurface& s) {
             s.text(font, kInk, {30, 55}, TextAnchor::Left, {0, 0, 200, 150}, Rgb{1, 2, 3}, "Merivane 12:34");
         }},
        {"copy", [&pattern](RasterSurface& s) { s.copyFrom(pattern, {0, 0, 150, 100}, {25, 20}); }},
        {"keyed copy", [&pattern](RasterSurface& s) {
             s.copyTransparentFrom(pattern, {0, 0, 150, 100}, {25, 20}, patternAt(4, 4));
         }},
        // Within the surface, from a part nothing covers onto one that
        // crosses a covered part: no piece may read what another wrote.
        {"copy within", [&pattern](RasterSurface& s) {
             s.copyFrom(pattern, {0, 0, 200, 150}, {0, 0});
             s.copyFrom(s, {0, 0, 38, 150}, {30, 5});
         }},
        {"keyed copy within", [&pattern](RasterSurface& s) {
             s.copyFrom(pattern, {0, 0, 200, 150}, {0, 0});
             s.copyTransparentFrom(s, {0, 0, 38, 150}, {25, 8}, patternAt(2, 2));
         }},
    };
}

// The parent's drawing leaves its child window's part alone and is
// otherwise what a surface of its own shows; the child's drawing shows in
// its part of the block as on a surface of its own, leaving alone what a
// later child covers, and nothing of it reaches the rest of the block.
TEST_F(RasterShare, EachSurfaceDrawsOnlyItsOwnUncoveredPart) {
    const std::unique_ptr<Surface> pattern = patterned(Size{200, 150});
    for (const Drawing& d : drawings(*pattern)) {
        SCOPED_TRACE(d.what);
        SetUp();
        surface.setCovered({place});
        child.setCovered({coveredInChild});
        RasterSurface alone(Size{200, 150}, *fonts), childAlone(Size{100, 80}, *fonts);
        alone.fillRect(Rect{0, 0, 200, 150}, kGround);
        childAlone.fillRect(Rect{0, 0, 100, 80}, kChildGround);
        d.draw(surface);
        d.draw(alone);
        d.draw(child);
        d.draw(childAlone);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                const Point p{x, y}, inChild{x - place.left, y - place.top};
                Rgb expected = alone.pixel(p);
                if (place.contains(p))
                    expected = coveredInChild.contains(inChild) ? kChildGround : childAlone.pixel(inChild);
                ASSERT_EQ(surface.pixel(p), expected) << x << "," << y;
            }
    }
}

// Each surface's damage is its own, in its own coordinates: the child's
// drawing is not the parent's change, and the other way round.
TEST_F(RasterShare, ChangesAreNotedByTheSurfaceThatDrewThem) {
    surface.setCovered({place});
    child.fillRect(Rect{10, 20, 30, 25}, kInk);
    EXPECT_TRUE(takeDamage(surface).empty());
    EXPECT_EQ(takeDamage(child), (std::vector<Rect>{{10, 20, 30, 25}}));
    surface.fillRect(Rect{0, 0, 200, 150}, kInk);
    EXPECT_TRUE(takeDamage(child).empty());
    const std::vector<Rect> parentDamage = takeDamage(surface);
    ASSERT_FALSE(parentDamage.empty());
    for (const Rect& r : parentDamage) EXPECT_TRUE(r.intersect(place).isEmpty()) << r;
}

// A child surface holds only what the holder holds, draws nothing where it
// holds nothing, and sharing the same place again changes nothing.
TEST_F(RasterShare, AChildHoldsOnlyTheHoldersPart) {
    EXPECT_FALSE(child.share(Size{100, 80}, Rect{0, 0, 100, 80}, surface, Point{place.left, place.top}));
    ASSERT_TRUE(child.share(Size{100, 80}, Rect{0, 0, 100, 80}, surface, Point{150, 120}));
    EXPECT_EQ(child.area(), (Rect{0, 0, 50, 30}));
    child.fillRect(Rect{0, 0, 100, 80}, kInk);
    EXPECT_EQ(paintedBox(surface), (Rect{40, 30, 200, 150})) << "the old place kept the child's ground";
    EXPECT_EQ(pixelsOf(surface, kInk).size(), 50u * 30u);
    EXPECT_EQ(takeDamage(child), (std::vector<Rect>{{0, 0, 50, 30}}));

    ASSERT_TRUE(child.share(Size{100, 80}, Rect{0, 0, 100, 80}, surface, Point{300, 10}));
    EXPECT_TRUE(child.area().isEmpty());
    child.fillRect(Rect{0, 0, 100, 80}, kChildGround);
    EXPECT_EQ(pixelsOf(surface, kInk).size(), 50u * 30u);
}

}  // namespace
}  // namespace hl::test
