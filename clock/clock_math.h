#pragma once
// The analog clock's geometry: angles in turn units, the face layout, the
// end points of line marks, the boxes of circle and numeral marks, and the
// strokes of the hands.
//
// All floating-point work is done in the 80-bit extended format; only the
// angle constant is a double. Conversions to integers round to nearest with
// halves to even, integer division truncates toward zero, and 32-bit results
// wrap as the component's 32-bit fields do. Nothing is clamped: small or
// negative radii give mirrored or collapsed drawings.
#include <cstdint>
#include <limits>

#include "clock/clock_styles.h"
#include "core/geometry.h"

namespace hl {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the clock's geometry needs the 80-bit extended format");

/// Turn units in one full turn, counted clockwise from 12 o'clock.
constexpr int turnUnitsPerTurn = 6000;
/// One turn unit in radians: the double nearest to pi / 3000.
constexpr double turnUnitRadians = 0.0010471975511965978;

/// The sine and cosine of an angle given in turn units.
struct ClockDirection {
    long double sin = 0;
    long double cos = 1;
};

/// The layout values of a face; the hands use nothing else.
struct FaceLayout {
    int CenterX = 0, CenterY = 0;
    int RadiusX = 0, RadiusY = 0;
    int HandLength = 0;
    int HrHandCut = 0;
    friend bool operator==(const FaceLayout&, const FaceLayout&) = default;
};

/// What the face layout is computed from.
struct FaceMetrics {
    int width = 0, height = 0;
    bool date = false;   // centre the face by the font height
    int fontHeight = 0;  // signed font height, used when date is set
    int hrSize = 0;
    bool bevelInner = false, bevelOuter = false;  // the bevel is not bvNone
    int bevelWidth = 0;
    int widthHr = 0;
};

/// A line from `from` up to, not including, `to`.
struct LineSegment {
    Point from, to;
    friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

/// A hand as drawn: the front segment out to the tip and the tail behind the centre.
struct HandStroke {
    LineSegment front, tail;
};

/// The square box of a circle or numeral mark and the point it is placed around.
struct MarkBox {
    Point center;
    Rect box;
};

/// Rounds to the nearest integer, halves to even, as a 32-bit value.
int roundToInt(long double value);

/// The direction of position p: theta = p x turnUnitRadians.
ClockDirection clockDirection(int position);

/// The point `distance` pixels from the centre along a direction.
Point pointAlong(const FaceLayout& face, ClockDirection dir, int distance);

/// Centre, radii and hand lengths for a control of the given metrics.
FaceLayout layOutFace(const FaceMetrics& metrics);

/// Position of minute mark i (0 to 59) and of hour mark i (1 to 12).
constexpr int minuteMarkPosition(int i) { return 100 * i; }
constexpr int hourMarkPosition(int i) { return i * 100 * 30 / 6; }

/// Whether minute mark i gives way to an hour mark.
bool minuteMarkSkipped(int i, THourMarks hrMarks, THourStyle hrStyle, THourStyle minStyle);
/// Whether hour mark i (1 to 12) is drawn.
bool hourMarkDrawn(int i, THourMarks hrMarks);

/// A radial line mark of the given size: from just outside the hands to the
/// face's outline (stretched with spider, else a circle), clamped to the
/// rectangle the radii give.
LineSegment lineMark(const FaceLayout& face, int position, int size, bool spider);

/// The box of a circle or numeral mark of the given size, on the circle of
/// the smaller radius.
MarkBox boxMark(const FaceLayout& face, int position, int size);

/// Where a numeral of the given extent is written in its box (its top-left corner).
Point numeralOrigin(Point boxCenter, Size extent);

/// The stroke of a hand at a position: front from `start` out to `tip`,
/// tail from `start` to `tailEnd` behind the centre.
HandStroke handStroke(const FaceLayout& face, int position, int start, int tip, int tailEnd);

/// Hand angles in turn units from the shown time.
constexpr int hourHandPosition(int hour, int minute) { return (hour * 60 + minute) * 25 / 3; }
constexpr int minuteHandPosition(int minute, int second) { return (minute * 60 + second) * 10 / 6; }
constexpr int secondHandPosition(int second, int millisecond) { return (second * 1000 + millisecond) / 10; }

}  // namespace hl
