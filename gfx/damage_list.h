#pragma once
// The rectangles of a surface touched since they were last taken.
#include <array>
#include <vector>

#include "core/geometry.h"

namespace hl {

/// A bounded list of changed rectangles. A rectangle added is merged with
/// the one it wastes least area with, as long as that waste is small; past
/// kMaxRects the pair whose union wastes least is merged. Every pixel added
/// stays covered. Adding never allocates.
class DamageList {
public:
    /// Enough for the strokes of a clock tick, each line a run of boxes.
    static constexpr int kMaxRects = 128;

    void add(const Rect& r);
    /// Replaces into's contents with the rectangles added since the last
    /// call (its capacity is reused); the list is left empty.
    void take(std::vector<Rect>& into);

private:
    void mergeInto(int index);
    void mergePair(int a, int b);

    std::array<Rect, kMaxRects + 1> m_rects{};
    int m_count = 0;
};

}  // namespace hl
