#pragma once
// The rectangles of a surface that changed since they were last taken.
#include <climits>
#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace hl {

/// The bounds of the pixels one drawing changed, grown as it writes them.
class ChangedBounds {
public:
    void add(int x, int y) { addRow(y, x, x); }
    /// Pixels x0..x1 (both included) of row y.
    void addRow(int y, int x0, int x1) {
        m_left = x0 < m_left ? x0 : m_left;
        m_right = x1 > m_right ? x1 : m_right;
        m_top = y < m_top ? y : m_top;
        m_bottom = y > m_bottom ? y : m_bottom;
    }
    /// The bounds (empty when nothing changed); they start empty again.
    Rect take() {
        const Rect r = m_left > m_right ? Rect{} : Rect{m_left, m_top, m_right + 1, m_bottom + 1};
        *this = ChangedBounds{};
        return r;
    }

private:
    int m_left = INT_MAX, m_top = INT_MAX, m_right = INT_MIN, m_bottom = INT_MIN;  // right, bottom included
};

/// A line drawn from `from` to `to` with a pen `width` pixels wide.
struct Stroke {
    Point from, to;
    int width = 1;
};

/// The changed rectangles of a surface: the bounds of what each drawing
/// changed, merged once when they are taken into a few rectangles. Two
/// rectangles join when their union holds at most kPutCost pixels more than
/// the two hold apart: each rectangle costs whoever shows it a request, worth
/// about that many pixels, so a hand erased and drawn again a second further
/// goes out as one box, and things far apart stay apart. No rectangle is
/// ever larger than the union of drawings it joins that way. Adding never
/// allocates; past kMaxRects rectangles those held are merged first, and
/// when none joins, the new one joins the rectangle it grows least.
class DamageList {
public:
    /// Enough for the drawings of a clock tick and a new caption, apart.
    static constexpr std::size_t kMaxRects = 64;
    /// The pixels a rectangle is worth.
    static constexpr std::int64_t kPutCost = 4096;
    /// A second hand on a 1920 x 1080 screen goes out in one or two pieces,
    /// and a 7680 x 4320 screen sends about three times its pixels.
    static constexpr std::int64_t kStrokePiece = 49152;
    static constexpr int kMaxStrokePieces = 32;

    DamageList();

    void add(const Rect& r);
    /// Adds what a stroke changed, within `changed`: a short or straight
    /// stroke as `changed`, a long slanted one as pieces along it, one for
    /// each kStrokePiece pixels of `changed` (at most kMaxStrokePieces), so
    /// that what it sends stays near kStrokePiece pixels however large the
    /// screen and the clock on it.
    void addStroke(const Rect& changed, const Stroke& stroke);
    /// Drops what was added.
    void clear() { m_rects.clear(); }
    /// Replaces into's contents with the rectangles added since the last
    /// call, merged (into's capacity is reused); the list is left empty.
    void take(std::vector<Rect>& into);

private:
    /// Joins the rectangles held while any two are worth joining.
    void merge();

    std::vector<Rect> m_rects;
};

}  // namespace hl
