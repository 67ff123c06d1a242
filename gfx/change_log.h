#pragma once
// Which pixels of a surface took a new value since they were last pushed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/geometry.h"
#include "gfx/damage_list.h"

namespace hl {

/// Notes, for a block of pixels, each pixel's value before its first change
/// since the changes were last taken. Taking them keeps only the pixels whose
/// value now differs from that first one: a hand erased and drawn again in
/// place, or a caption cleared and written again with the same text, leaves
/// nothing behind. Past kCapacity noted pixels, further changes are kept as
/// their bounding box; after a reset the whole block counts as changed
/// until the next take. Noting never allocates.
class ChangeLog {
public:
    /// Enough for every pixel a clock tick and a new caption change.
    static constexpr std::size_t kCapacity = std::size_t(1) << 15;

    ChangeLog();

    /// A new block of pixels (the rectangle it holds, rows `stride` pixels
    /// apart): its whole area counts as changed, nothing noted before is kept.
    void reset(const Rect& area, int stride);
    /// The whole block counts as changed until the next take; what was
    /// noted is dropped.
    void markAll();
    /// True while the whole block counts as changed: noting is then moot.
    bool all() const { return m_all; }
    /// The pixel at `index` of the block (row by row, `stride` a row) is about to change from `old`.
    void note(std::size_t index, std::uint32_t old) {
        if (m_all) return;
        std::uint64_t& word = m_marked[index >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (index & 63);
        if (word & bit) return;
        word |= bit;
        if (m_changes.size() < kCapacity) m_changes.push_back(Change{std::uint32_t(index), old});
        else m_overflow = m_overflow.unite(pixelRect(index));
    }
    /// The rectangles holding every pixel of `pixels` (the block) whose value
    /// differs from the one it had when the changes were last taken, into
    /// into (whose capacity is reused); nothing is noted afterwards.
    void take(const std::uint32_t* pixels, std::vector<Rect>& into);

private:
    /// A pixel's place in the block and its value before its first change.
    struct Change {
        std::uint32_t index;
        std::uint32_t old;
    };

    Rect pixelRect(std::size_t index) const;

    Rect m_area;
    int m_stride = 0;
    /// Fresh zeroed bits for `m_markedWords` words: pages no change reaches are never touched.
    void clearAllMarks();

    // One bit a pixel: noted since the last take.
    std::unique_ptr<std::uint64_t[], void (*)(void*)> m_marked{nullptr, std::free};
    std::size_t m_markedWords = 0;
    std::vector<Change> m_changes;
    Rect m_overflow;  // the pixels changed past the capacity
    bool m_all = false;
    DamageList m_damage;
};

}  // namespace hl
