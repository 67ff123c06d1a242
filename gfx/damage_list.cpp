#include "gfx/damage_list.h"

#include <algorithm>

namespace hl {
namespace {

std::int64_t area(const Rect& r) { return std::int64_t(r.width()) * r.height(); }

// The union of a and b as one entry, and whether little of it is left over:
// at most a quarter of it, or at most DamageList::kSlack pixels.
bool joinable(const Rect& a, std::int64_t addedA, const Rect& b, std::int64_t addedB, Rect& joined,
              std::int64_t& added) {
    joined = a.unite(b);
    const std::int64_t total = area(joined);
    added = std::min(total, addedA + addedB);
    const std::int64_t left = total - added;
    return 4 * left <= total || left <= DamageList::kSlack;
}

}  // namespace

DamageList::DamageList() { m_entries.reserve(kMaxRects); }

void DamageList::add(const Rect& r) {
    if (r.isEmpty()) return;
    Rect joined;
    std::int64_t added = 0;
    const bool full = m_entries.size() == std::size_t(kMaxRects);
    if (m_entries.empty() || (!joinable(m_entries.back().rect, m_entries.back().added, r, area(r), joined, added) &&
                              !full)) {
        m_entries.push_back(Entry{r, area(r)});
        return;
    }
    m_entries.back() = Entry{joined, added};
    // The grown last rectangle may now join the one before it.
    while (m_entries.size() >= 2) {
        const Entry& before = m_entries[m_entries.size() - 2];
        const Entry& last = m_entries.back();
        if (!joinable(before.rect, before.added, last.rect, last.added, joined, added)) break;
        m_entries.pop_back();
        m_entries.back() = Entry{joined, added};
    }
}

void DamageList::take(std::vector<Rect>& into) {
    into.clear();
    for (const Entry& e : m_entries) into.push_back(e.rect);
    m_entries.clear();
}

}  // namespace hl
