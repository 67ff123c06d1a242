#pragma once
// The rectangles of a surface touched since they were last taken.
#include <array>
#include <vector>

#include "core/geometry.h"

namespace hl {

/// A short list of changed rectangles. Rectangles that overlap or lie close
/// together are merged when that adds little area; past kMaxRects the pair
/// whose union wastes least is merged. Adding never allocates.
class DamageList {
public:
    static constexpr int kMaxRects = 16;

    void add(const Rect& r);
    /// The rectangles added since the last call; the list is left empty.
    std::vector<Rect> take();

private:
    void mergeInto(int index);

    std::array<Rect, kMaxRects + 1> m_rects{};
    int m_count = 0;
};

}  // namespace hl
