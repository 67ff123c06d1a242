#pragma once
// The styles of the analog clock's marks.

namespace hl {

/// How a mark is drawn: a radial line, a small circle, a numeral, or a numeral in a circle.
enum THourStyle { hsLine, hsCircle, hsNumber, hsNumInCir };

/// Which hours get a mark: none, 3-6-9-12, or all twelve.
enum THourMarks { hmNone, hmFour, hmAll };

}  // namespace hl
