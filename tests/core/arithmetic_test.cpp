// The arithmetic every stored value goes through: rounding, MulDiv and the
// wrapped 32-bit sums of rectangles, at and beyond the ends of their ranges.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/geometry.h"
#include "core/rounding.h"

namespace hl {
namespace {

// 2^64 is the period of the wrap, so adding a multiple of it must leave the rounded result
// unchanged. The cases need a long double with a 64-bit significand: in a plain double, 2^64 + 6
// would already collapse to 2^64.
constexpr long double two64 = 18446744073709551616.0L;

TEST(Rounding, RoundsHalfToEvenAndWrapsBeyondSixtyFourBits) {
    struct Case {
        long double value;
        std::int64_t rounded;
    } cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-0.5L, 0}, {1e15L + 0.5L, 1'000'000'000'000'000},
        {9223372036854775807.0L, INT64_MAX},
        {9223372036854775808.0L, INT64_MIN},           // 2^63 wraps to the most negative
        {two64 + 6, 6}, {-(two64 + 6), -6}, {3 * two64 + 4096, 4096},
        {std::ldexp(1.0L, 100) - std::ldexp(1.0L, 40), -(std::int64_t(1) << 40)},  // the low 64 bits
        {std::numeric_limits<long double>::infinity(), 0},
        {-std::numeric_limits<long double>::infinity(), 0},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << double(c.value);
}

// The product has to be held in more than 32 bits before the division, or INT_MAX * INT_MAX /
// INT_MAX could not come back as INT_MAX. 792 * 16 / 13 is 974.77 and gives 975.
TEST(Rounding, MulDivRoundsHalfAwayFromZeroAndWrapsItsQuotient) {
    struct Case {
        int a, b, c, result;
    } cases[] = {
        {7, 3, 2, 11}, {-7, 3, 2, -11}, {7, -3, -2, 11}, {792, 16, 13, 975},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, 2, 1, -2},                // 2^32 - 2 wraps
        {INT_MIN, -1, 1, INT_MIN},          // 2^31 wraps to itself
        {INT_MAX, INT_MAX, 1, 1},           // (2^31 - 1)^2 = 2^62 - 2^32 + 1
        {5, 7, 0, -1},                      // no divisor: the platform's -1
    };
    for (const Case& c : cases) EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

TEST(Geometry, RectangleSumsWrapToThirtyTwoBits) {
    // The right edge is INT_MAX + INT_MAX = 2^32 - 2, which wraps to -2; the bottom is INT_MIN +
    // INT_MAX = -1.
    const Rect far = Rect::fromBounds(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(far, (Rect{INT_MAX, INT_MIN, -2, -1}));
    EXPECT_EQ(far.width(), INT_MAX) << "the width comes back from the wrapped edge";
    // Width and height both come back positive here, so emptiness must be judged from the edges:
    // right, -2, lies before left, INT_MAX.
    EXPECT_TRUE(far.isEmpty());
    EXPECT_EQ((Rect{INT_MIN, 0, INT_MAX, 1}).width(), -1);
    EXPECT_EQ((Rect{0, 0, 10, 10}).offset(INT_MAX, INT_MIN), (Rect{INT_MAX, INT_MIN, INT_MIN + 9, INT_MIN + 10}));
    // Left becomes INT_MIN - 1 and wraps to INT_MAX, right becomes INT_MAX + 1 and wraps to
    // INT_MIN.
    EXPECT_EQ((Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}).inflate(1, -1),
              (Rect{INT_MAX, INT_MIN + 1, INT_MIN, INT_MAX - 1}));
}

}  // namespace
}  // namespace hl
