/*
 * Collects changed rectangles in a list of bounded size and hands them out joined where that costs
 * little. Adding drops a rectangle that a held one already covers; pairwise joining waits until
 * the list is full or taken. A large stroke is first cut into boxes along its path, which go
 * through the same adding.
 */
#include "gfx/damage_list.h"

#include <algorithm>

namespace hl {
namespace {

std::int64_t area(const Rect& r) { return std::int64_t(r.width()) * r.height(); }

// The pixels the union of a and b holds beyond what the two hold apart.
std::int64_t growth(const Rect& a, const Rect& b) { return area(a.unite(b)) - area(a) - area(b); }

}  // namespace

DamageList::DamageList() { m_rects.reserve(kMaxRects); }

void DamageList::add(const Rect& r) {
    if (r.isEmpty()) return;
    for (const Rect& held : m_rects)
        if (held.unite(r) == held) return;
    if (m_rects.size() == kMaxRects) merge();
    if (m_rects.size() < kMaxRects) {
        m_rects.push_back(r);
        return;
    }
    auto least = std::min_element(m_rects.begin(), m_rects.end(),
                                  [&](const Rect& a, const Rect& b) { return growth(a, r) < growth(b, r); });
    *least = least->unite(r);
}

void DamageList::addStroke(const Rect& changed, const Stroke& stroke) {
    // Rounds up: 400 x 300 changed pixels are 120000, which gives 3 pieces. An empty rectangle
    // gives 0 and goes to add, which ignores it.
    const std::int64_t wanted = (area(changed) + kStrokePiece - 1) / kStrokePiece;
    const int pieces = int(std::min<std::int64_t>(wanted, kMaxStrokePieces));
    if (pieces <= 1) {
        add(changed);
        return;
    }
    // Each piece holds every pixel the pen sets around its stretch of the
    // path: half the pen and a pixel for rounding.
    const int reach = stroke.width / 2 + 1;
    const std::int64_t dx = std::int64_t(stroke.to.x) - stroke.from.x, dy = std::int64_t(stroke.to.y) - stroke.from.y;
    const auto along = [&](int i) {
        return Point{int(stroke.from.x + dx * i / pieces), int(stroke.from.y + dy * i / pieces)};
    };
    for (int i = 0; i < pieces; ++i) {
        const Point a = along(i), b = along(i + 1);
        add(Rect{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach + 1,
                 std::max(a.y, b.y) + reach + 1}
                .intersect(changed));
    }
}

void DamageList::merge() {
    // A grown rectangle may now be worth joining to one passed over earlier, so passes repeat
    // until one joins nothing.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i)
            for (std::size_t j = i + 1; j < m_rects.size();) {
                if (growth(m_rects[i], m_rects[j]) > kPutCost) {
                    ++j;
                    continue;
                }
                m_rects[i] = m_rects[i].unite(m_rects[j]);
                // The last rectangle fills the gap at j, so j stays put to test it next.
                m_rects[j] = m_rects.back();
                m_rects.pop_back();
                joined = true;
            }
    }
}

void DamageList::take(std::vector<Rect>& into) {
    merge();
    // Copying instead of swapping leaves m_rects its reserved storage, so later adds need no
    // allocation.
    into.assign(m_rects.begin(), m_rects.end());
    m_rects.clear();
}

}  // namespace hl
