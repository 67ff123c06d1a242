// The damage a line leaves: every pixel it changed lies in it, and nothing
// beyond the bounds of those pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "tests/gfx/surface_probe.h"

namespace hl {
namespace {

using test::kGround;
using test::takeDamage;

constexpr Rgb kInk{230, 200, 40};

class LineDamage : public test::RasterSurfaceTest<240, 180> {
protected:
    // The surface all ground, nothing damaged, then the line drawn; what
    // the line changed and the damage it left.
    struct Drawn {
        std::vector<Point> changed;
        std::vector<Rect> damage;
    };
    Drawn draw(Point from, Point to, int width) {
        surface.setClip(std::nullopt);
        surface.fillRect(Rect{0, 0, surface.size().width, surface.size().height}, kGround);
        surface.setClip(clip);
        takeDamage(surface);
        const Image before = surface.toImage();
        surface.line(from, to, kInk, width);
        Drawn out{{}, takeDamage(surface)};
        const Image after = surface.toImage();
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x)
                if (after.at(x, y) != before.at(x, y)) out.changed.push_back(Point{x, y});
        return out;
    }

    std::optional<Rect> clip;
};

// Lines in every octant, thin and wide, short and long, many of them running
// off the surface or cut by a clip rectangle.
TEST_F(LineDamage, EveryChangedPixelLiesInTheDamage) {
    std::mt19937 random(20240611);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const Rect clips[] = {{0, 0, 240, 180}, {30, 20, 200, 150}, {-50, 90, 120, 400}, {100, 0, 101, 180}};
    for (int octant = 0; octant < 8; ++octant) {
        for (int width : {1, 2, 3, 7, 10, 31}) {
            for (int n = 0; n < 8; ++n) {
                const double angle = (octant + (n + 0.5) / 8) * std::numbers::pi / 4;
                const int length = uniform(1, 400);
                const Point from{uniform(-60, 300), uniform(-60, 240)};
                const Point to{from.x + int(std::lround(length * std::cos(angle))),
                               from.y + int(std::lround(length * std::sin(angle)))};
                clip = n % 2 == 0 ? std::optional<Rect>{} : std::optional<Rect>{clips[uniform(0, 3)]};
                SCOPED_TRACE(testing::Message() << from << " to " << to << ", width " << width << ", clip "
                                                << (clip ? *clip : Rect{0, 0, 240, 180}));
                const Drawn drawn = draw(from, to, width);
                EXPECT_LE(drawn.damage.size(), std::size_t(DamageList::kMaxRects));
                for (Point p : drawn.changed) {
                    bool covered = false;
                    for (const Rect& r : drawn.damage) covered |= r.contains(p);
                    ASSERT_TRUE(covered) << p << " changed but is not in the damage";
                }
                // Nothing beyond what the line may reach is damaged.
                const Rect reach = (clip ? *clip : Rect{0, 0, 240, 180}).intersect(Rect{0, 0, 240, 180});
                for (const Rect& r : drawn.damage) EXPECT_EQ(r.intersect(reach), r) << r << " reaches out";
            }
        }
    }
}

// A line's damage is the bounds of the pixels it changed: no larger than
// its bounds as the surface gives them, clipped.
TEST_F(LineDamage, ALineIsDamagedAsTheBoundsOfItsPixels) {
    struct Case {
        Point from, to;
        int width;
    } cases[] = {
        {{20, 20}, {220, 160}, 1}, {{220, 20}, {20, 160}, 7}, {{120, 90}, {300, -40}, 10}, {{60, 170}, {61, 10}, 2},
    };
    for (const Case& c : cases) {
        for (const std::optional<Rect> cut : {std::optional<Rect>{}, std::optional<Rect>{Rect{50, 40, 170, 130}}}) {
            SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << ", width " << c.width);
            clip = cut;
            const Drawn drawn = draw(c.from, c.to, c.width);
            Rect changed;
            for (Point p : drawn.changed) changed = changed.unite(Rect{p.x, p.y, p.x + 1, p.y + 1});
            EXPECT_EQ(drawn.damage, changed.isEmpty() ? std::vector<Rect>{} : std::vector<Rect>{changed});
            Rect reach = surface.lineBounds(c.from, c.to, c.width).intersect(Rect{0, 0, 240, 180});
            if (cut) reach = reach.intersect(*cut);
            EXPECT_EQ(changed.intersect(reach), changed);
        }
    }
}

// Along an axis a line's damage is just its pixels.
TEST_F(LineDamage, AStraightLineIsOneRectangleOfItsPixels) {
    struct Case {
        Point from, to;
        int width;
        Rect damage;
    } cases[] = {
        {{10, 20}, {230, 20}, 1, {10, 20, 230, 21}},
        {{230, 20}, {10, 20}, 1, {11, 20, 231, 21}},
        {{100, 5}, {100, 170}, 1, {100, 5, 101, 170}},
        {{10, 90}, {230, 90}, 9, {6, 86, 235, 95}},
        {{120, 170}, {120, 10}, 9, {116, 6, 125, 175}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << ", width " << c.width);
        EXPECT_EQ(draw(c.from, c.to, c.width).damage, std::vector<Rect>{c.damage});
    }
}

// A long slanted stroke goes out as pieces along it: its damage holds every
// pixel it changed and grows with its length, not with its bounding box.
class LongLineDamage : public test::RasterSurfaceTest<1400, 1400> {};

TEST_F(LongLineDamage, ALongSlantedLineIsDamagedInPiecesAlongIt) {
    struct Case {
        Point from, to;
        int width;
        std::size_t pieces;  // at the least
    } cases[] = {
        {{700, 700}, {1300, 100}, 1, 3}, {{700, 700}, {150, 1250}, 3, 3}, {{50, 60}, {1350, 1300}, 9, 4},
        {{700, 700}, {1000, 100}, 2, 2}, {{700, 700}, {705, 100}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << ", width " << c.width);
        takeDamage(surface);
        const Image before = surface.toImage();
        surface.line(c.from, c.to, kInk, c.width);
        const std::vector<Rect> damage = takeDamage(surface);
        const Image after = surface.toImage();
        Rect changed;
        std::int64_t damaged = 0;
        for (const Rect& r : damage) damaged += std::int64_t(r.width()) * r.height();
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                if (after.at(x, y) == before.at(x, y)) continue;
                changed = changed.unite(Rect{x, y, x + 1, y + 1});
                bool covered = false;
                for (const Rect& r : damage) covered |= r.contains(Point{x, y});
                ASSERT_TRUE(covered) << Point{x, y} << " changed but is not in the damage";
            }
        EXPECT_GE(damage.size(), c.pieces);
        for (const Rect& r : damage) EXPECT_EQ(r.intersect(changed), r) << r << " reaches out";
        if (c.pieces >= 3) EXPECT_LT(2 * damaged, std::int64_t(changed.width()) * changed.height());
        surface.fillRect(changed, kGround);
    }
}

}  // namespace
}  // namespace hl
