// The damage list: what it merges, what it keeps apart, and how it stays
// bounded without losing a rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/damage_list.h"
#include "tests/support/test_printers.h"

namespace hl {
namespace {

std::vector<Rect> sorted(std::vector<Rect> rects) {
    std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return rects;
}

std::vector<Rect> takeAll(DamageList& list) {
    std::vector<Rect> rects;
    list.take(rects);
    return rects;
}

// Every rectangle added lies wholly within one of the rectangles taken.
void expectEachHeld(const std::vector<Rect>& added, const std::vector<Rect>& taken) {
    for (const Rect& a : added) {
        bool held = std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.unite(a) == t; });
        EXPECT_TRUE(held) << a << " was lost";
    }
}

TEST(DamageList, JoinsWhatWastesLittleAndKeepsTheRestApart) {
    struct Case {
        const char* what;
        std::vector<Rect> added, taken;
    } cases[] = {
        {"nothing", {}, {}},
        {"empty rectangles", {{5, 5, 5, 9}, {3, 8, 1, 9}}, {}},
        {"one inside another", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
        {"a row of boxes along a straight line", {{0, 0, 16, 3}, {16, 0, 32, 3}, {32, 0, 40, 3}}, {{0, 0, 40, 3}}},
        {"overlapping much", {{0, 0, 30, 30}, {10, 10, 40, 40}}, {{0, 0, 40, 40}}},
        // Their union would add 2800 pixels to the 400 they share.
        {"overlapping at a corner", {{0, 0, 60, 60}, {40, 40, 100, 100}}, {{0, 0, 60, 60}, {40, 40, 100, 100}}},
        {"a small gap", {{0, 0, 20, 10}, {22, 0, 40, 10}}, {{0, 0, 40, 10}}},
        // Their union would leave 2048 pixels over.
        {"boxes down a diagonal", {{0, 0, 32, 32}, {32, 32, 64, 64}}, {{0, 0, 32, 32}, {32, 32, 64, 64}}},
        // Their union leaves 1024 pixels over, the most a small one may.
        {"small boxes down a diagonal", {{0, 0, 32, 16}, {32, 16, 64, 32}}, {{0, 0, 64, 32}}},
        {"far apart", {{0, 0, 10, 10}, {300, 300, 310, 310}}, {{0, 0, 10, 10}, {300, 300, 310, 310}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageList list;
        for (const Rect& r : c.added) list.add(r);
        EXPECT_EQ(sorted(takeAll(list)), sorted(c.taken));
        EXPECT_TRUE(takeAll(list).empty()) << "taking leaves the list empty";
    }
}

// Pixels come one by one along a stroke: a row of them joins, a short
// slant or diagonal joins into its box, a longer one goes out as boxes that
// each leave at most kSlack (1024) pixels over; the rows of a wide slanted
// stroke join while at most a quarter of their box is left over.
TEST(DamageList, PixelsAlongAStrokeJoinIntoShortStretches) {
    auto pixel = [](int x, int y) { return Rect{x, y, x + 1, y + 1}; };
    auto diagonal = [&](int count) {
        std::vector<Rect> pixels;
        for (int i = 0; i < count; ++i) pixels.push_back(pixel(i, i));
        return pixels;
    };
    auto rows = [](int count, int width, int shift) {
        std::vector<Rect> rows;
        for (int i = 0; i < count; ++i) rows.push_back(Rect{i * shift, i, i * shift + width, i + 1});
        return rows;
    };
    struct Case {
        const char* what;
        std::vector<Rect> added, taken;
    } cases[] = {
        {"a row", {pixel(0, 0), pixel(1, 0), pixel(2, 0), pixel(3, 0)}, {{0, 0, 4, 1}}},
        {"a column", {pixel(5, 0), pixel(5, 1), pixel(5, 2)}, {{5, 0, 6, 3}}},
        {"a shallow slant", {pixel(0, 0), pixel(1, 0), pixel(2, 0), pixel(3, 1), pixel(4, 1), pixel(5, 1)},
         {{0, 0, 6, 2}}},
        // Thirty-two pixels leave 992 of their box over, thirty-three would leave 1056.
        {"a long diagonal", diagonal(40), {{0, 0, 32, 32}, {32, 32, 40, 40}}},
        // Rows ten wide, each one further right: thirty-two rows leave 992
        // of 1312 over, thirty-three would leave 1056 of 1386.
        {"the rows of a narrow stroke", rows(40, 10, 1), {{0, 0, 41, 32}, {32, 32, 49, 40}}},
        // Rows 200 wide, each 20 further right: seven rows leave 840 of 2240
        // over, eight would leave 1120 of 2720.
        {"the rows of a wide stroke", rows(10, 200, 20), {{0, 0, 320, 7}, {140, 7, 380, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageList list;
        for (const Rect& r : c.added) list.add(r);
        EXPECT_EQ(sorted(takeAll(list)), sorted(c.taken));
    }
}

// A fill comes pixel by pixel, row by row: each row joins the rows above
// once it is complete.
TEST(DamageList, ARectangleAddedPixelByPixelIsOneRectangle) {
    DamageList list;
    for (int y = 10; y < 30; ++y)
        for (int x = 5; x < 45; ++x) list.add(Rect{x, y, x + 1, y + 1});
    EXPECT_EQ(takeAll(list), (std::vector<Rect>{{5, 10, 45, 30}}));
}

// However many rectangles come, the list stays within its bound and every
// rectangle added stays covered.
TEST(DamageList, ManyRectanglesStayBoundedAndCovered) {
    for (int count : {DamageList::kMaxRects, DamageList::kMaxRects + 1, 3 * DamageList::kMaxRects}) {
        SCOPED_TRACE(count);
        DamageList list;
        std::vector<Rect> added;
        for (int i = 0; i < count; ++i) {
            added.push_back(Rect::fromBounds((i * 97) % 1900, (i * 61) % 1000, 3 + i % 17, 2 + i % 11));
            list.add(added.back());
        }
        std::vector<Rect> taken = takeAll(list);
        EXPECT_LE(taken.size(), std::size_t(DamageList::kMaxRects));
        expectEachHeld(added, taken);
    }
}

}  // namespace
}  // namespace hl
