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

// A box that could join either of two neighbours joins the one it wastes
// less with, whichever of them came first.
TEST(DamageList, JoinsTheNeighbourItWastesLeastWith) {
    const Rect wide{0, 0, 100, 10}, tall{100, 20, 110, 120};
    const Rect between{100, 2, 104, 10};  // wastes 8 pixels joined with wide, 148 with tall
    for (bool wideFirst : {true, false}) {
        SCOPED_TRACE(wideFirst ? "wide first" : "tall first");
        DamageList list;
        list.add(wideFirst ? wide : tall);
        list.add(wideFirst ? tall : wide);
        list.add(between);
        EXPECT_EQ(sorted(takeAll(list)), sorted({wide.unite(between), tall}));
    }
}

// Full, the list merges the pair whose union wastes least, and only that.
TEST(DamageList, WhenFullMergesTheCheapestPair) {
    // Boxes on a grid, 30 pixels apart, too far for any to join a neighbour
    // as it comes; the second stands 28 pixels from the first.
    std::vector<Rect> added;
    for (int i = 0; i < DamageList::kMaxRects; ++i) added.push_back(Rect::fromBounds(i % 16 * 40, i / 16 * 40, 10, 10));
    added[1] = Rect::fromBounds(38, 0, 10, 10);
    DamageList list;
    for (const Rect& r : added) list.add(r);
    // One box more than the list holds.
    added.push_back(Rect{1000, 1000, 1010, 1010});
    list.add(added.back());
    std::vector<Rect> taken = takeAll(list);
    ASSERT_EQ(taken.size(), std::size_t(DamageList::kMaxRects));
    expectEachHeld(added, taken);
    EXPECT_NE(std::find(taken.begin(), taken.end(), Rect{0, 0, 48, 10}), taken.end()) << "the closest two are merged";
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
