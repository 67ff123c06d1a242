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
        // Their union would add 700 pixels to the 100 they share.
        {"overlapping at a corner", {{0, 0, 30, 30}, {20, 20, 50, 50}}, {{0, 0, 30, 30}, {20, 20, 50, 50}}},
        {"a small gap", {{0, 0, 20, 10}, {22, 0, 40, 10}}, {{0, 0, 40, 10}}},
        {"boxes down a diagonal", {{0, 0, 16, 16}, {16, 16, 32, 32}}, {{0, 0, 16, 16}, {16, 16, 32, 32}}},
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

// Pixels come one by one along a stroke: a row of them joins, a diagonal
// stays apart, and the rows of a wide slanted stroke join a few at a time,
// each joined rectangle mostly made of what was added.
TEST(DamageList, PixelsAlongAStrokeJoinIntoItsRuns) {
    auto pixel = [](int x, int y) { return Rect{x, y, x + 1, y + 1}; };
    struct Case {
        const char* what;
        std::vector<Rect> added, taken;
    } cases[] = {
        {"a row", {pixel(0, 0), pixel(1, 0), pixel(2, 0), pixel(3, 0)}, {{0, 0, 4, 1}}},
        {"a column", {pixel(5, 0), pixel(5, 1), pixel(5, 2)}, {{5, 0, 6, 3}}},
        {"a diagonal", {pixel(0, 0), pixel(1, 1), pixel(2, 2)}, {pixel(0, 0), pixel(1, 1), pixel(2, 2)}},
        {"a shallow slant, in runs of three",
         {pixel(0, 0), pixel(1, 0), pixel(2, 0), pixel(3, 1), pixel(4, 1), pixel(5, 1)},
         {{0, 0, 3, 1}, {3, 1, 6, 2}}},
        // Rows ten wide, each one further right: two rows waste 2 of 22,
        // four waste 12 of 52, five would waste 20 of 70.
        {"the rows of a wide stroke",
         {{0, 0, 10, 1}, {1, 1, 11, 2}, {2, 2, 12, 3}, {3, 3, 13, 4}, {4, 4, 14, 5}, {5, 5, 15, 6}},
         {{0, 0, 13, 4}, {4, 4, 15, 6}}},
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
