#include "gfx/damage_list.h"

#include <cstdint>
#include <limits>

namespace hl {
namespace {

// Area a merge may add beyond that of its two rectangles: close neighbours
// merge, distant ones stay apart.
constexpr std::int64_t kSlack = 256;

std::int64_t area(const Rect& r) { return std::int64_t(r.width()) * r.height(); }

// The area a merge of the two adds to what they cover.
std::int64_t waste(const Rect& a, const Rect& b) { return area(a.unite(b)) - area(a) - area(b); }

}  // namespace

void DamageList::add(const Rect& r) {
    if (r.isEmpty()) return;
    m_rects[std::size_t(m_count)] = r;
    ++m_count;
    mergeInto(m_count - 1);
    if (m_count <= kMaxRects) return;
    int bestA = 0, bestB = 1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (int a = 0; a < m_count; ++a) {
        for (int b = a + 1; b < m_count; ++b) {
            std::int64_t w = waste(m_rects[std::size_t(a)], m_rects[std::size_t(b)]);
            if (w < best) best = w, bestA = a, bestB = b;
        }
    }
    m_rects[std::size_t(bestA)] = m_rects[std::size_t(bestA)].unite(m_rects[std::size_t(bestB)]);
    m_rects[std::size_t(bestB)] = m_rects[std::size_t(m_count - 1)];
    --m_count;
    mergeInto(bestA);  // bestA < bestB, so it kept its place
}

// Merges every rectangle worth merging into the one at index, until none is left.
void DamageList::mergeInto(int index) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (int j = 0; j < m_count; ++j) {
            if (j == index || waste(m_rects[std::size_t(index)], m_rects[std::size_t(j)]) > kSlack) continue;
            m_rects[std::size_t(index)] = m_rects[std::size_t(index)].unite(m_rects[std::size_t(j)]);
            m_rects[std::size_t(j)] = m_rects[std::size_t(m_count - 1)];
            --m_count;
            if (index == m_count) index = j;
            merged = true;
            break;
        }
    }
}

std::vector<Rect> DamageList::take() {
    std::vector<Rect> out(m_rects.begin(), m_rects.begin() + m_count);
    m_count = 0;
    return out;
}

}  // namespace hl
