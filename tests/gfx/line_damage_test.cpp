// The damage a line leaves: every pixel it changed lies in it, and a slanted
// line is damaged as the short runs of its pixels, not as its bounding
// rectangle.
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
        const std::uint32_t* pixels = surface.data();
        std::vector<std::uint32_t> before(pixels, pixels + std::size_t(surface.stride()) * surface.size().height);
        surface.line(from, to, kInk, width);
        Drawn out{{}, takeDamage(surface)};
        for (int y = 0; y < surface.size().height; ++y)
            for (int x = 0; x < surface.size().width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(surface.stride()) + std::size_t(x);
                if (pixels[i] != before[i]) out.changed.push_back(Point{x, y});
            }
        return out;
    }

    static std::int64_t area(const std::vector<Rect>& rects) {
        std::int64_t sum = 0;
        for (const Rect& r : rects) sum += std::int64_t(r.width()) * r.height();
        return sum;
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

// Slanted lines 400 pixels along their major axis, in each of the four
// directions that mirror them: a thin one at 45 degrees would be damaged
// with 400 times its pixels as its bounding square; boxes of at most 1,024
// pixels left over damage it with at most 32 times.
TEST_F(LineDamage, ASlantedLineIsDamagedCloseToItsPixels) {
    surface.resize(Size{500, 500});
    struct Case {
        Size run;  // along x and y
        int width;
        double mostPerPixel;  // damaged pixels for each pixel the line changed
    } cases[] = {
        {{400, 400}, 1, 32}, {{400, 400}, 2, 12}, {{400, 400}, 7, 4.5}, {{400, 400}, 10, 3.2},
        {{400, 100}, 1, 17}, {{400, 100}, 7, 3.2}, {{100, 400}, 1, 17}, {{100, 400}, 7, 3.2},
    };
    for (const Case& c : cases) {
        for (Point sign : {Point{1, 1}, Point{-1, -1}, Point{1, -1}, Point{-1, 1}}) {
            const Point from{250 - sign.x * c.run.width / 2, 250 - sign.y * c.run.height / 2};
            const Point to{from.x + sign.x * c.run.width, from.y + sign.y * c.run.height};
            SCOPED_TRACE(testing::Message() << from << " to " << to << ", width " << c.width);
            const Drawn drawn = draw(from, to, c.width);
            ASSERT_FALSE(drawn.changed.empty());
            if (c.width == 1) {
                EXPECT_EQ(drawn.changed.size(), 400u);
            }
            const double perPixel = double(area(drawn.damage)) / double(drawn.changed.size());
            EXPECT_LE(perPixel, c.mostPerPixel) << area(drawn.damage) << " damaged for " << drawn.changed.size();
        }
    }
}

// Along an axis the boxes of a line join without waste: one rectangle, just
// its pixels.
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

}  // namespace
}  // namespace hl
