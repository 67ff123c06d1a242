#pragma once
// The rectangles of a surface that changed since they were last taken.
#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace hl {

/// A bounded list of changed rectangles, fed in drawing order (pixel by
/// pixel along a stroke, row by row through a fill). A rectangle added joins
/// the last one while little of their union is left over beyond what was
/// added (at most a quarter of it, or at most kSlack pixels, whichever
/// allows more), and the joined rectangle may then join the one before in
/// turn; so a stroke goes out as a few boxes along it, each a short stretch
/// of the stroke, never as the stroke's bounding box. Each rectangle costs
/// its consumer a request, a pixel next to nothing: the slack lets a
/// slanted hairline go out as boxes of many pixels, not pixel by pixel.
/// It was chosen by measurement (bench/x11/idle.sh): the saver's steady
/// second then puts about 20 rectangles and about 17,000 pixels, where 64
/// put about 70 and 5,000, and 4,096 about 12 and 35,000, at the same CPU.
/// Past kMaxRects a rectangle joins the last one whatever it adds. Every
/// pixel added stays covered. Adding never allocates.
class DamageList {
public:
    /// Enough for the changed pixels of a clock tick taken one by one.
    static constexpr int kMaxRects = 2048;
    /// The pixels a rectangle may hold beyond what was added, however small
    /// it is.
    static constexpr std::int64_t kSlack = 1024;

    DamageList();

    void add(const Rect& r);
    /// Replaces into's contents with the rectangles added since the last
    /// call (its capacity is reused); the list is left empty.
    void take(std::vector<Rect>& into);

private:
    /// A rectangle and the pixels of it that were added (at most its area).
    struct Entry {
        Rect rect;
        std::int64_t added;
    };

    std::vector<Entry> m_entries;
};

}  // namespace hl
