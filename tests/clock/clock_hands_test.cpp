// What a tick draws: erasing and drawing the hands, their layering and pacing.
#include <gtest/gtest.h>

#include "tests/clock/clock_rig.h"
#include "tests/clock/saver_clock.h"

namespace hl {
namespace {

// The colours differ from one another because the tests below tell the hands apart by pen colour
// alone. Two hands of one colour would be merged by segments().
constexpr TColor hourColor = RGB(200, 0, 0), minuteColor = RGB(0, 200, 0), secondColor = RGB(0, 0, 200),
                 discColor = RGB(9, 9, 9);

// A fresh clock whose hands and disc are told apart by colour.
void colourHands(TAnalogClock& c) {
    c.SetColorHandHr(hourColor);
    c.SetColorHandMin(minuteColor);
    c.SetColorHandSec(secondColor);
    c.SetCenterCol(discColor);
}

// Freezes the clock at a time of day and returns what the frozen tick drew.
std::vector<RecordedOp> frozenAt(ClockRig& rig, int h, int m, int s, int ms = 0) {
    rig.clock->SetClockEnabled(false);
    // Clearing comes after the freeze and before the time change, so the result holds just what
    // setting the time made the clock draw.
    rig.surface().clear();
    rig.clock->SetTimeSet(encodeDateTime(SystemTime{2004, 5, 4, h, m, s, ms}));
    return rig.surface().drawing();
}

// A hand is two strokes that leave a gap around the centre. At 15 seconds the front runs from 68 +
// 4 = 72 to 68 + 51 = 119, and the tail runs the other way from 68 - 4 = 64 to 68 - 15 = 53.
TEST(ClockHandsTest, SecondHandStrokes) {
    struct Case {
        const char* name;
        int widthHr, second;
        std::vector<LineSegment> expected;
    } cases[] = {
        // Fresh clock: centre (68, 68), HandLength 51.
        {"15 s", 2, 15, {{{72, 68}, {119, 68}}, {{64, 68}, {53, 68}}}},
        // WidthHr 0 gives HandLength 53; sin(500 K) x 53 is a hair above 26.5.
        {"5 s, HandLength 53", 0, 5, {{{70, 65}, {95, 22}}, {{66, 71}, {60, 81}}}},
    };
    for (const Case& c : cases) {
        ClockRig rig;
        colourHands(*rig.clock);
        // The width is set before the face is drawn because the hand length comes from the layout
        // of the last face: 53 - 2 = 51 or 53 - 0 = 53.
        rig.clock->SetWidthHr(std::uint8_t(c.widthHr));
        rig.drawFace();
        EXPECT_EQ(segments(frozenAt(rig, 4, 0, c.second), plainRgb(secondColor)), c.expected) << c.name;
    }
}

// Hours 10 and 22 must give identical strokes, since their angles differ by 6000 units, which is
// one full turn.
TEST(ClockHandsTest, HourAndMinuteAngles) {
    for (int hour : {10, 22}) {
        ClockRig rig;
        colourHands(*rig.clock);
        rig.drawFace();
        const std::vector<RecordedOp> ops = frozenAt(rig, hour, 10, 0);
        const FaceLayout& f = rig.clock->layout();
        // 10:10 and 22:10 (angles 5083 and 11083) point the same way.
        EXPECT_EQ(segments(ops, plainRgb(hourColor)), strokeSegments(handStroke(f, 5083, 3, 51 - 17, 10))) << hour;
        // The minute hand is shorter than HandLength by its own width, 51 - 3 = 48. The hour hand
        // is shorter by the cut in the layout, 51 - 17 = 34.
        EXPECT_EQ(segments(ops, plainRgb(minuteColor)), strokeSegments(handStroke(f, 1000, 3, 51 - 3, 10))) << hour;
    }
}

// The offset is in minutes and may cross midnight: 00:30 less 90 minutes shows 23:00 of the day
// before. The tick comes 100 ms later, still within second 0, so the minute hand stands at exactly
// 0.
TEST(ClockHandsTest, TimeOffsetShiftsTheShownTime) {
    ClockRig rig(SystemTime{2004, 5, 4, 0, 30, 0, 0});
    colourHands(*rig.clock);
    rig.drawFace();
    rig.clock->SetTimeOffset(-90);
    const std::vector<RecordedOp> ops = rig.advance(100);
    const FaceLayout& f = rig.clock->layout();
    EXPECT_EQ(segments(ops, plainRgb(hourColor)),
              strokeSegments(handStroke(f, hourHandPosition(23, 0), 3, 51 - 17, 10)));
    EXPECT_EQ(segments(ops, plainRgb(minuteColor)), strokeSegments(handStroke(f, 0, 3, 51 - 3, 10)));
}

// One drawn line or ellipse, by what distinguishes the steps of a tick.
struct Step {
    // Width and pen colour tell which hand a step belongs to and whether it draws or erases; the
    // position tells where the hand points.
    OpKind kind;
    Rgb pen;
    int width;
    int position;  // the stroke's angle; -1 for the disc
    friend bool operator==(const Step&, const Step&) = default;
};
// Lets a failed comparison print its steps in readable form.
std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << (s.kind == OpKind::Line ? "line " : "ellipse ") << s.pen << " width " << s.width << " at "
               << s.position;
}

// Names each stroke of a tick's drawing by the angle whose stroke it is.
std::vector<Step> steps(const std::vector<RecordedOp>& ops, const FaceLayout& f, std::initializer_list<int> angles,
                        const TAnalogClock& c) {
    // Folds the two strokes of a hand into one step, so that a test can list a tick as a short
    // sequence. The layout passed in must be the one the strokes were drawn with, or no angle will
    // match.
    std::vector<Step> r;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const RecordedOp& op = ops[i];
        if (op.kind == OpKind::Ellipse) {
            r.push_back(Step{op.kind, *op.pen, op.penWidth, -1});
            continue;
        }
        // Stays -2 if no listed angle fits, which equals neither an expected angle nor the disc's
        // -1, so a stray stroke fails the comparison. The candidates below try the second, minute
        // and hour hand lengths in turn. If several angles give the same front, the last one
        // listed wins.
        int found = -2;
        for (int p : angles)
            for (auto [a, t, e] : {std::tuple{4, f.HandLength, 15}, std::tuple{3, f.HandLength - c.WidthHandMin(), 10},
                                   std::tuple{3, f.HandLength - f.HrHandCut, 10}})
                if (handStroke(f, p, a, t, e).front == LineSegment{op.from, op.to}) found = p;
        r.push_back(Step{op.kind, *op.pen, op.penWidth, found});
        // Together with the loop's own increment this moves on by two operations. The tail is
        // skipped without being compared, and the check below catches a front that ends the list.
        ++i;  // the tail follows its front
        EXPECT_LT(i, ops.size());
    }
    return r;
}

// The remembered angles start at 0, so the first tick erases all three hands there before drawing
// them at the real time. Later strokes cover earlier ones, which makes the order of the list part
// of what is tested.
TEST(ClockHandsTest, FirstTickAfterCreationRepositionsTheHands) {
    ClockRig rig;  // created at 01:44:45.705
    colourHands(*rig.clock);
    rig.drawFace();
    const std::vector<RecordedOp> ops = rig.advance(100);  // 01:44:45.805
    const Rgb face = rig.clock->resolve(rig.clock->Color());
    // At 01:44:45.805 the minute angle is 4400 + 45 * 100 / 60 = 4475, the hour angle is 500 + 44
    // * 500 / 60 = 866, and the second angle is 4500 + 80 = 4580, with fractions dropped.
    const int minute = minuteHandPosition(44, 45), hour = hourHandPosition(1, 44), second = 4580;
    EXPECT_EQ(steps(ops, rig.clock->layout(), {0, minute, hour, second}, *rig.clock),
              (std::vector<Step>{
                  {OpKind::Line, face, 1, 0},                       // second hand erased where none was
                  {OpKind::Line, face, 5, 0},                       // hour hand erased at angle 0
                  {OpKind::Line, face, 3, 0},                       // minute hand erased at angle 0
                  {OpKind::Line, plainRgb(minuteColor), 3, minute}, // minute hand
                  {OpKind::Line, plainRgb(hourColor), 5, hour},     // hour hand over it
                  {OpKind::Line, plainRgb(secondColor), 1, second}, // second hand over both
                  {OpKind::Ellipse, plainRgb(hourColor), 1, -1},    // centre disc over all
              }));
    // The disc reaches 5 pixels to each side of the centre (68, 68). It is outlined in the hour
    // hand's colour but filled with its own.
    EXPECT_EQ(ops.back().rect, (Rect{63, 63, 73, 73}));
    EXPECT_EQ(ops.back().brush, plainRgb(discColor));
}

// Just the second hand is erased on an ordinary tick. Its erasing stroke can cut through the other
// two hands, so they are drawn again at their old angles before the new second hand goes on top.
TEST(ClockHandsTest, SweepingTickRedrawsHandsInPlace) {
    ClockRig rig;
    colourHands(*rig.clock);
    rig.drawFace();
    // Uses up the first tick, which would also erase and move the hour and minute hands.
    rig.advance(100);
    const std::vector<RecordedOp> ops = rig.advance(100);  // 01:44:45.905
    const Rgb face = rig.clock->resolve(rig.clock->Color());
    const int minute = minuteHandPosition(44, 45), hour = hourHandPosition(1, 44);
    EXPECT_EQ(steps(ops, rig.clock->layout(), {4580, 4590, minute, hour}, *rig.clock),
              (std::vector<Step>{
                  {OpKind::Line, face, 1, 4580},
                  {OpKind::Line, plainRgb(minuteColor), 3, minute},
                  {OpKind::Line, plainRgb(hourColor), 5, hour},
                  {OpKind::Line, plainRgb(secondColor), 1, 4590},
                  {OpKind::Ellipse, plainRgb(hourColor), 1, -1},
              }));
}

TEST(ClockHandsTest, AfterANewLayoutEveryStrokeFollowsIt) {
    // The hands drawn in place by every tick follow the layout of the last
    // face, not the strokes drawn on the old one, even at the same length.
    ClockRig rig;
    colourHands(*rig.clock);
    rig.drawFace();
    rig.advance(100);
    rig.advance(100);  // 01:44:45.905, second hand at 4590
    rig.clock->SetBounds(0, 0, 201, 137);  // the centre moves, the hands keep their length
    // Lets the pending repaint run, so that the face and its layout are renewed before the next
    // tick.
    rig.platform.processPending();
    const FaceLayout& f = rig.clock->layout();
    // These two checks keep the test meaningful: with an unmoved centre, strokes from the old
    // layout would look just like new ones.
    ASSERT_EQ(f.HandLength, 51);
    ASSERT_NE(f.CenterX, 68);
    const std::vector<RecordedOp> ops = rig.advance(100);  // 01:44:46.005
    const Rgb face = rig.clock->resolve(rig.clock->Color());
    // The time is now 44:46, which would give 4476, but the minute hand was last moved at 44:45
    // and is still drawn at 4475.
    const int minute = minuteHandPosition(44, 45), hour = hourHandPosition(1, 44);
    EXPECT_EQ(segments(ops, face), strokeSegments(handStroke(f, 4590, 4, f.HandLength, 15)));
    EXPECT_EQ(segments(ops, plainRgb(minuteColor)), strokeSegments(handStroke(f, minute, 3, f.HandLength - 3, 10)));
    EXPECT_EQ(segments(ops, plainRgb(hourColor)),
              strokeSegments(handStroke(f, hour, 3, f.HandLength - f.HrHandCut, 10)));
    EXPECT_EQ(segments(ops, plainRgb(secondColor)), strokeSegments(handStroke(f, 4600, 4, f.HandLength, 15)));
}

// The hour and minute hands move when the count has passed 50, not when it reaches it. After 25
// sweeping ticks the count is 50 and nothing moves; the 26th makes it 52.
TEST(ClockHandsTest, HandsRepositionEveryFiftyOneCounts) {
    ClockRig rig;
    colourHands(*rig.clock);
    rig.drawFace();
    rig.advance(100);  // RefreshCount reset to 0
    const Rgb face = rig.clock->resolve(rig.clock->Color());
    // Sweeping: 2 counts a tick, so the 26th tick passes 50.
    for (int tick = 1; tick <= 26; ++tick) {
        const std::vector<RecordedOp> ops = rig.advance(100);
        // A hand is erased in two strokes, front and tail, so 2 means the second hand alone and 6
        // means all three.
        const std::size_t erased = segments(ops, face).size();
        EXPECT_EQ(erased, tick == 26 ? 6u : 2u) << "tick " << tick;
    }
}

TEST(ClockHandsTest, JumpingSecondHandMovesOncePerSecond) {
    ClockRig rig(SystemTime{2004, 5, 4, 1, 44, 45, 0});
    colourHands(*rig.clock);
    rig.clock->SetSecJump(true);
    rig.drawFace();
    // This tick draws because the remembered second, 0, differs from 45. Taking it here keeps it
    // out of the count below.
    rig.advance(100);  // second 45: JumpSec was 0
    int drawingTicks = 0;
    for (int tick = 0; tick < 30; ++tick)
        if (!rig.advance(100).empty()) ++drawingTicks;
    // The thirty ticks run from 45.1 to 48.1 seconds and enter the seconds 46, 47 and 48, so three
    // of them draw and the rest leave the canvas alone.
    EXPECT_EQ(drawingTicks, 3);
    // The next full second ends at 49.1, and the hand goes to 4900 rather than 4910 because the
    // milliseconds are ignored when jumping.
    rig.surface().clear();
    rig.platform.advance(1000);
    EXPECT_EQ(segments(rig.surface().drawing(), plainRgb(secondColor)),
              strokeSegments(handStroke(rig.clock->layout(), 4900, 4, 51, 15)))
        << "whole seconds: 100 units apart";
}

TEST(ClockHandsTest, WithoutSecondHandTheDiscComesWithTheHourHand) {
    ClockRig rig;
    colourHands(*rig.clock);
    rig.clock->SetSeconds(false);
    rig.drawFace();
    const std::vector<RecordedOp> first = rig.advance(100);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().kind, OpKind::Ellipse);
    int drawingTicks = 0;
    // Here a tick adds one count instead of two, so the hands move on the 51st of these ticks. The
    // next move would come on the 102nd, beyond the loop.
    for (int tick = 0; tick < 100; ++tick)
        if (!rig.advance(100).empty()) ++drawingTicks;
    EXPECT_EQ(drawingTicks, 1) << "minute and hour hands only every 51 ticks";
}

TEST(ClockHandsTest, NoDiscWithCenterSizeZero) {
    ClockRig rig;
    rig.clock->SetCenterSize(0);
    rig.drawFace();
    // Proves that the tick drew something, so that the missing ellipse below means more than an
    // idle tick.
    EXPECT_TRUE(rig.advance(100).size() > 0);
    EXPECT_TRUE(rig.surface().ops(OpKind::Ellipse).empty());
}

TEST(ClockHandsTest, SaverClockHandsAtThreeOClock) {
    ClockRig rig;
    configureSaverClock(*rig.clock);
    rig.drawFace();
    const std::vector<RecordedOp> ops = frozenAt(rig, 3, 0, 0);
    const Rgb hour{255, 108, 182}, minute{255, 174, 215}, second{255, 128, 192};
    // The hour hand reaches 222 + 166 - 55 = 333 to the right. The minute hand reaches up to 197 -
    // (166 - 7) = 38 and the second hand to 197 - 166 = 31.
    EXPECT_EQ(segments(ops, hour), (std::vector<LineSegment>{{{225, 197}, {333, 197}}, {{219, 197}, {212, 197}}}));
    EXPECT_EQ(segments(ops, minute), (std::vector<LineSegment>{{{222, 194}, {222, 38}}, {{222, 200}, {222, 207}}}));
    EXPECT_EQ(segments(ops, second), (std::vector<LineSegment>{{{222, 193}, {222, 31}}, {{222, 201}, {222, 212}}}));
    const std::vector<RecordedOp> discs = rig.surface().ops(OpKind::Ellipse);
    ASSERT_FALSE(discs.empty());
    EXPECT_EQ(discs.back().rect, (Rect{212, 187, 232, 207}));
    EXPECT_EQ(discs.back().pen, hour);
    EXPECT_EQ(discs.back().brush, (Rgb{255, 255, 255}));
    for (const RecordedOp& op : ops) {
        if (op.kind != OpKind::Line) continue;
        // Pens in other colours, such as the erasing strokes, are compared with their own width,
        // so this loop puts no demand on them.
        const int expected = op.pen == hour ? 10 : op.pen == minute ? 7 : op.pen == second ? 1 : op.penWidth;
        EXPECT_EQ(op.penWidth, expected) << op;
    }
    EXPECT_FALSE(segments(ops, Rgb{255, 234, 245}).empty()) << "erased in the face colour";
}

}  // namespace
}  // namespace hl
