#pragma once
// Readable test failure messages for the shared geometry and colour types.
#include <ostream>

#include "core/color.h"
#include "core/geometry.h"

namespace hl {

inline std::ostream& operator<<(std::ostream& out, Point p) { return out << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, Size s) { return out << s.width << "x" << s.height; }
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

}  // namespace hl
