#pragma once
// Points, sizes and rectangles in pixels, y growing downwards. Sums and
// differences of coordinates wrap to 32 bits (core/wrapping.h).
#include <algorithm>

#include "core/wrapping.h"

namespace hl {

/// A pixel position.
struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

/// A width and a height in pixels.
struct Size {
    int width = 0, height = 0;
    friend bool operator==(Size, Size) = default;
};

/// A rectangle; right and bottom are exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Rect fromBounds(int left, int top, int width, int height) {
        return Rect{left, top, wrapAdd(left, width), wrapAdd(top, height)};
    }
    constexpr int width() const { return wrapSub(right, left); }
    constexpr int height() const { return wrapSub(bottom, top); }
    constexpr Size size() const { return Size{width(), height()}; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr Rect offset(int dx, int dy) const {
        return Rect{wrapAdd(left, dx), wrapAdd(top, dy), wrapAdd(right, dx), wrapAdd(bottom, dy)};
    }
    constexpr Rect inflate(int dx, int dy) const {
        return Rect{wrapSub(left, dx), wrapSub(top, dy), wrapAdd(right, dx), wrapAdd(bottom, dy)};
    }
    constexpr Rect intersect(const Rect& o) const {
        return Rect{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    /// The smallest rectangle holding both; an empty rectangle adds nothing.
    constexpr Rect unite(const Rect& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return Rect{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace hl
