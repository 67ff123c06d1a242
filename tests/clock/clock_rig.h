#pragma once
// A clock on the headless backend whose window records what is drawn on it.
#include <vector>

#include "clock/analog_clock.h"
#include "clock/clock_math.h"
#include "tests/support/recording_platform.h"
#include "tests/support/test_printers.h"
#include "ui/application.h"

namespace hl {

/// An application on a recording headless backend starting at a given local
/// time, holding one fresh clock.
class ClockRig {
public:
    explicit ClockRig(SystemTime start = SystemTime{2004, 5, 4, 1, 44, 45, 705})
        : platform(options(start)), app(platform), clock(new TAnalogClock(&app)) {}

    /// The clock's window log (on first use the window is made and shown,
    /// and its first paint served).
    RecordingSurface& surface() {
        if (!clock->HandleAllocated()) {
            clock->HandleNeeded();
            clock->window().show();
            platform.processPending();
        }
        return RecordingPlatform::recording(clock->window());
    }
    /// Clears the log, lays out and draws the face, and returns the drawing.
    std::vector<RecordedOp> drawFace() {
        surface().clear();
        clock->DrawFace();
        return surface().drawing();
    }
    /// Clears the log, moves the clock by ms and returns what the ticks drew.
    std::vector<RecordedOp> advance(unsigned ms) {
        surface().clear();
        platform.advance(ms);
        return surface().drawing();
    }

    static HeadlessOptions options(SystemTime start) {
        HeadlessOptions o;
        o.start = start;
        return o;
    }

    RecordingPlatform platform;
    TApplication app;
    TAnalogClock* clock;
};

/// The segments of the lines among ops, optionally only those in one pen colour.
inline std::vector<LineSegment> segments(const std::vector<RecordedOp>& ops) {
    std::vector<LineSegment> r;
    for (const RecordedOp& op : ops)
        if (op.kind == OpKind::Line) r.push_back(LineSegment{op.from, op.to});
    return r;
}
inline std::vector<LineSegment> segments(const std::vector<RecordedOp>& ops, Rgb pen) {
    std::vector<LineSegment> r;
    for (const RecordedOp& op : ops)
        if (op.kind == OpKind::Line && op.pen == pen) r.push_back(LineSegment{op.from, op.to});
    return r;
}
/// The two segments of a hand stroke, front first.
inline std::vector<LineSegment> strokeSegments(const HandStroke& s) { return {s.front, s.tail}; }

inline std::ostream& operator<<(std::ostream& out, const LineSegment& s) { return out << s.from << "->" << s.to; }
inline std::ostream& operator<<(std::ostream& out, const FaceLayout& f) {
    return out << "centre (" << f.CenterX << ", " << f.CenterY << ") radii " << f.RadiusX << ", " << f.RadiusY
               << " hand " << f.HandLength << " cut " << f.HrHandCut;
}

}  // namespace hl
