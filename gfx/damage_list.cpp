#include "gfx/damage_list.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace hl {
namespace {

// Area a merge may add beyond that of its two rectangles: close neighbours
// merge, distant ones stay apart.
constexpr std::int64_t kSlack = 256;

std::int64_t area(const Rect& r) { return std::int64_t(r.width()) * r.height(); }

// The pixels a merge of the two adds to those pushed for them apart: their
// union less both (less than nothing when they overlap much).
std::int64_t waste(const Rect& a, const Rect& b) { return area(a.unite(b)) - area(a) - area(b); }

}  // namespace

void DamageList::add(const Rect& r) {
    if (r.isEmpty()) return;
    m_rects[std::size_t(m_count)] = r;
    ++m_count;
    mergeInto(m_count - 1);
    if (m_count <= kMaxRects) return;
    // Full: the pair that wastes least is merged. This costs a pass over all
    // pairs, but a clock tick's strokes fit the list and never come here.
    int bestA = 0, bestB = 1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (int a = 0; a < m_count; ++a) {
        for (int b = a + 1; b < m_count; ++b) {
            std::int64_t w = waste(m_rects[std::size_t(a)], m_rects[std::size_t(b)]);
            if (w < best) best = w, bestA = a, bestB = b;
        }
    }
    mergePair(bestA, bestB);
    mergeInto(bestA);
}

// Merges into the rectangle at index the one it wastes least with, as long
// as that waste is within the slack; the union may merge on in turn.
void DamageList::mergeInto(int index) {
    for (;;) {
        int partner = -1;
        std::int64_t least = kSlack + 1;
        for (int j = 0; j < m_count; ++j) {
            if (j == index) continue;
            std::int64_t w = waste(m_rects[std::size_t(index)], m_rects[std::size_t(j)]);
            if (w < least) least = w, partner = j;
        }
        if (partner < 0) return;
        if (partner < index) std::swap(partner, index);
        mergePair(index, partner);
    }
}

// Unites the rectangle at b into the one at a < b, which keeps its place;
// the last rectangle takes b's.
void DamageList::mergePair(int a, int b) {
    m_rects[std::size_t(a)] = m_rects[std::size_t(a)].unite(m_rects[std::size_t(b)]);
    m_rects[std::size_t(b)] = m_rects[std::size_t(m_count - 1)];
    --m_count;
}

void DamageList::take(std::vector<Rect>& into) {
    into.assign(m_rects.begin(), m_rects.begin() + m_count);
    m_count = 0;
}

}  // namespace hl
