/*
 * Compares pixels with the values noted before their first change and hands the places that really
 * differ to the damage list. A bitmap holds each pixel to one note, and reset must size it before
 * noting starts.
 */
#include "gfx/change_log.h"

#include <algorithm>
#include <new>

namespace hl {

ChangeLog::ChangeLog() { m_changes.reserve(kCapacity); }

void ChangeLog::reset(const Rect& area, int stride) {
    m_area = area.isEmpty() ? Rect{} : area;
    m_stride = stride;
    // The last row counts only its width: 100 by 3 at stride 128 needs 356 bits, so six words.
    const std::size_t count =
        m_area.isEmpty() ? 0 : std::size_t(m_area.height() - 1) * std::size_t(stride) + std::size_t(m_area.width());
    m_markedWords = (count + 63) / 64;
    clearAllMarks();
    m_changes.clear();
    m_overflow = Rect{};
    m_damage = DamageList{};
    m_all = true;
}

void ChangeLog::markAll() {
    // Zeroing whole words is enough: any other bit in them belongs to another noted pixel, or to
    // the overflow, whose marks are cleared in full below.
    for (const Change& c : m_changes) m_marked[c.index >> 6] = 0;
    m_changes.clear();
    if (!m_overflow.isEmpty()) clearAllMarks();
    m_overflow = Rect{};
    m_all = true;
}

void ChangeLog::clearAllMarks() {
    m_marked.reset();
    if (m_markedWords == 0) return;
    m_marked.reset(static_cast<std::uint64_t*>(std::calloc(m_markedWords, sizeof(std::uint64_t))));
    if (!m_marked) throw std::bad_alloc();
}

Rect ChangeLog::pixelRect(std::size_t index) const {
    const int x = m_area.left + int(index % std::size_t(m_stride)), y = m_area.top + int(index / std::size_t(m_stride));
    return Rect{x, y, x + 1, y + 1};
}

void ChangeLog::take(const std::uint32_t* pixels, std::vector<Rect>& into) {
    for (const Change& c : m_changes) {
        m_marked[c.index >> 6] = 0;
        if (!m_all && pixels[c.index] != c.old) m_damage.add(pixelRect(c.index));
    }
    m_changes.clear();
    if (!m_overflow.isEmpty()) {
        // Pixels past the capacity are marked without a note.
        clearAllMarks();
        if (!m_all) m_damage.add(m_overflow);
        m_overflow = Rect{};
    }
    if (m_all) m_damage.add(m_area);
    m_all = false;
    m_damage.take(into);
}

}  // namespace hl
