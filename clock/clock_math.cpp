/*
 * Turns clock positions and panel measurements into pixel coordinates, holding no state and
 * drawing nothing. layOutFace comes first, because the marks and hands are measured from the
 * centre, radii and hand length it yields. They go through clockDirection and mostly pointAlong,
 * where position 0 points straight up because the cosine part is subtracted from a y that grows
 * downward.
 */
#include "clock/clock_math.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "core/wrapping.h"

namespace hl {

// Sums and differences are taken in 64 bits and stored back in 32, wrapping
// as the component's 32-bit fields do (wrap32).

int roundToInt(long double value) { return wrap32(roundHalfEven(value)); }

ClockDirection clockDirection(int position) {
    long double theta = static_cast<long double>(position) * static_cast<long double>(turnUnitRadians);
    return ClockDirection{std::sin(theta), std::cos(theta)};
}

Point pointAlong(const FaceLayout& face, ClockDirection dir, int distance) {
    // The offset is rounded before the centre is added, so opposite directions mirror exactly: 2.5
    // becomes 2 and -2.5 becomes -2.
    long double d = distance;
    return Point{wrap32(std::int64_t(face.CenterX) + roundHalfEven(dir.sin * d)),
                 wrap32(std::int64_t(face.CenterY) - roundHalfEven(dir.cos * d))};
}

FaceLayout layOutFace(const FaceMetrics& m) {
    FaceLayout f;
    f.CenterX = m.width / 2;
    f.CenterY = m.height / 2;
    // With a height of 137 and a font height of 13 the centre moves from 68 up to 60.
    if (m.date) f.CenterY = wrap32((std::int64_t(m.height) - m.fontHeight - 4) / 2);
    // Hour marks reach hrSize beyond the radius, and one more pixel stays free. For a 137-pixel
    // square with hrSize 12, two bevels of width 1 and widthHr 2, the radius is 68 - 13 - 2 = 53,
    // HandLength 51 and HrHandCut 17.
    std::int64_t inset = std::int64_t(m.hrSize) + 1;
    f.RadiusX = wrap32(f.CenterX - inset);
    f.RadiusY = wrap32(f.CenterY - inset);
    if (m.bevelInner) {
        f.RadiusX = wrap32(std::int64_t(f.RadiusX) - m.bevelWidth);
        f.RadiusY = wrap32(std::int64_t(f.RadiusY) - m.bevelWidth);
    }
    if (m.bevelOuter) {
        f.RadiusX = wrap32(std::int64_t(f.RadiusX) - m.bevelWidth);
        f.RadiusY = wrap32(std::int64_t(f.RadiusY) - m.bevelWidth);
    }
    f.HandLength = wrap32(std::int64_t(std::min(f.RadiusX, f.RadiusY)) - m.widthHr);
    f.HrHandCut = f.HandLength / 3;
    return f;
}

bool minuteMarkSkipped(int i, THourMarks hrMarks, THourStyle hrStyle, THourStyle minStyle) {
    if (minStyle == hsLine && hrStyle == hsNumInCir) return false;
    switch (hrMarks) {
        case hmNone: return false;
        // Leaves out 0, 15, 30 and 45, the places where hourMarkDrawn puts 12, 3, 6 and 9. The two
        // rules must stay in step.
        case hmFour: return i % 5 == 0 && (i / 5) % 3 == 0;
        case hmAll: return i % 5 == 0;
    }
    return false;
}

bool hourMarkDrawn(int i, THourMarks hrMarks) {
    switch (hrMarks) {
        case hmNone: return false;
        case hmFour: return i % 3 == 0;
        case hmAll: return true;
    }
    return false;
}

LineSegment lineMark(const FaceLayout& face, int position, int size, bool spider) {
    ClockDirection dir = clockDirection(position);
    Point inner = pointAlong(face, dir, wrap32(std::int64_t(face.HandLength) + 1));
    int r;
    // With radii 100 and 60 the spider reach runs from 60 at the top to 100 at the side, about 82
    // at 45 degrees; without it every mark uses 60.
    if (spider) {
        long double sx = static_cast<long double>(face.RadiusX) * dir.sin;
        long double cy = static_cast<long double>(face.RadiusY) * dir.cos;
        r = roundToInt(std::sqrt(sx * sx + cy * cy));
    } else {
        r = std::min(face.RadiusX, face.RadiusY);
    }
    Point outer = pointAlong(face, dir, wrap32(std::int64_t(r) + size));
    // Upper limit first, so that the lower one wins when the limits cross.
    int right = wrap32(std::int64_t(face.CenterX) + face.RadiusX + size);
    int left = wrap32(std::int64_t(face.CenterX) - face.RadiusX - size);
    int bottom = wrap32(std::int64_t(face.CenterY) + face.RadiusY + size);
    int top = wrap32(std::int64_t(face.CenterY) - face.RadiusY - size);
    if (outer.x > right) outer.x = right;
    if (outer.x < left) outer.x = left;
    if (outer.y > bottom) outer.y = bottom;
    if (outer.y < top) outer.y = top;
    return LineSegment{inner, outer};
}

MarkBox boxMark(const FaceLayout& face, int position, int size) {
    ClockDirection dir = clockDirection(position);
    int h = size / 2;
    // The centre lies half a box beyond the radius, so the box grows outward. Halving drops the
    // odd pixel: size 7 gives a box 6 wide.
    long double d = wrap32(std::int64_t(h) + std::min(face.RadiusX, face.RadiusY));
    Point c{wrap32(std::int64_t(face.CenterX) + 1 + roundHalfEven(dir.sin * d)),
            wrap32(std::int64_t(face.CenterY) + 1 - roundHalfEven(dir.cos * d))};
    Rect box{wrap32(std::int64_t(c.x) - h), wrap32(std::int64_t(c.y) - h), wrap32(std::int64_t(c.x) + h),
             wrap32(std::int64_t(c.y) + h)};
    return MarkBox{c, box};
}

Point numeralOrigin(Point boxCenter, Size extent) {
    // The 1 taken off here offsets the 1 that boxMark adds to the centre.
    return Point{boxCenter.x - extent.width / 2 - 1, boxCenter.y - extent.height / 2 - 1};
}

HandStroke handStroke(const FaceLayout& face, int position, int start, int tip, int tailEnd) {
    ClockDirection dir = clockDirection(position);
    // Negating the direction sets the tail exactly opposite the front. Both parts begin at start,
    // which leaves a gap around the centre.
    ClockDirection back{-dir.sin, -dir.cos};
    return HandStroke{LineSegment{pointAlong(face, dir, start), pointAlong(face, dir, tip)},
                      LineSegment{pointAlong(face, back, start), pointAlong(face, back, tailEnd)}};
}

}  // namespace hl
