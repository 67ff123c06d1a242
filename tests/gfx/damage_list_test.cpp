// The damage list: what it joins, what it keeps apart, and how
// it stays bounded without losing a rectangle.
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

TEST(DamageList, JoinsWhatCostsLessThanAPutAndKeepsTheRestApart) {
    struct Case {
        const char* what;
        std::vector<Rect> added, taken;
    } cases[] = {
        {"nothing", {}, {}},
        {"empty rectangles", {{5, 5, 5, 9}, {3, 8, 1, 9}}, {}},
        {"one inside another", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
        // A second hand's bounds erased and drawn a second further on.
        {"a hand and the next", {{500, 200, 560, 500}, {500, 210, 590, 500}}, {{500, 200, 590, 500}}},
        {"a small gap", {{0, 0, 20, 10}, {22, 0, 40, 10}}, {{0, 0, 40, 10}}},
        // Their union holds 4096 pixels more than the two: worth a put, joined.
        {"at the most a put is worth", {{0, 0, 64, 32}, {64, 32, 128, 64}}, {{0, 0, 128, 64}}},
        {"just past it", {{0, 0, 64, 32}, {65, 32, 129, 64}}, {{0, 0, 64, 32}, {65, 32, 129, 64}}},
        {"far apart", {{0, 0, 10, 10}, {300, 300, 310, 310}}, {{0, 0, 10, 10}, {300, 300, 310, 310}}},
        // The first two joined reach the third.
        {"a chain", {{0, 0, 100, 40}, {200, 0, 300, 40}, {100, 0, 200, 40}}, {{0, 0, 300, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageList list;
        for (const Rect& r : c.added) list.add(r);
        EXPECT_EQ(sorted(takeAll(list)), sorted(c.taken));
        EXPECT_TRUE(takeAll(list).empty()) << "taking leaves the list empty";
    }
}

TEST(DamageList, ClearDropsWhatWasAdded) {
    DamageList list;
    list.add(Rect{0, 0, 10, 10});
    list.clear();
    EXPECT_TRUE(takeAll(list).empty());
}

// However many rectangles come, the list stays within its bound and every
// rectangle added stays covered.
TEST(DamageList, ManyRectanglesStayBoundedAndCovered) {
    for (int count : {int(DamageList::kMaxRects), int(DamageList::kMaxRects) + 1, 40 * int(DamageList::kMaxRects)}) {
        SCOPED_TRACE(count);
        DamageList list;
        std::vector<Rect> added;
        for (int i = 0; i < count; ++i) {
            added.push_back(Rect::fromBounds((i * 997) % 7600, (i * 661) % 4300, 3 + i % 17, 2 + i % 11));
            list.add(added.back());
        }
        std::vector<Rect> taken = takeAll(list);
        EXPECT_LE(taken.size(), DamageList::kMaxRects);
        for (const Rect& a : added) {
            const bool held = std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.unite(a) == t; });
            EXPECT_TRUE(held) << a << " was lost";
        }
    }
}

}  // namespace
}  // namespace hl
