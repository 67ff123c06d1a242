// The face as drawn on the clock's canvas: layout, marks, styles and their order.
#include <gtest/gtest.h>

#include "tests/clock/clock_rig.h"
#include "tests/clock/saver_clock.h"

namespace hl {
namespace {

const Rgb black{0, 0, 0};

// Pins the default clock down to single pixels. The minute lines are checked before the hour lines
// because the recorded order is the drawing order, and the indexes below depend on it.
TEST(ClockFaceTest, FreshClockLayoutAndLines) {
    ClockRig rig;
    const std::vector<RecordedOp> ops = rig.drawFace();
    // The centre is 137 / 2 = 68 both ways. The radius of 53 leaves room outside it for the
    // 12-pixel hour lines and the bevels. HandLength 51 is that radius less the hour line width of
    // 2, and the last value, 17, is a third of 51.
    EXPECT_EQ(rig.clock->layout(), (FaceLayout{68, 68, 53, 53, 51, 17}));

    const std::vector<RecordedOp> lines = rig.surface().ops(OpKind::Line);
    // This has to be an ASSERT, since the lines below index as far as lines[50] and a shorter list
    // would be read past its end.
    ASSERT_EQ(lines.size(), 48u + 12u) << "no minute line at the twelve hour positions";
    // Minute lines 1-4 come first, in the minute pen.
    EXPECT_EQ((LineSegment{lines[0].from, lines[0].to}), (LineSegment{{73, 16}, {74, 8}}));
    EXPECT_EQ(lines[0].pen, black);
    EXPECT_EQ(lines[0].penWidth, 1);
    // Then the hour lines from 1 o'clock: the third is 3 o'clock.
    const RecordedOp& three = lines[48 + 2];
    // A line mark starts one pixel inside the radius, 68 + 53 - 1 = 120, and ends at the radius
    // plus the mark's size, 68 + 53 + 12 = 133.
    EXPECT_EQ((LineSegment{three.from, three.to}), (LineSegment{{120, 68}, {133, 68}}));
    EXPECT_EQ(three.penWidth, 2);
    EXPECT_EQ(ops.size(), lines.size()) << "a face of line marks draws nothing else";
}

TEST(ClockFaceTest, SaverClockBoxesAndNumerals) {
    ClockRig rig;
    configureSaverClock(*rig.clock);
    rig.drawFace();
    EXPECT_EQ(rig.clock->layout(), (FaceLayout{222, 197, 193, 168, 166, 55}));

    const std::vector<RecordedOp> circles = rig.surface().ops(OpKind::Ellipse);
    ASSERT_EQ(circles.size(), 48u);
    EXPECT_EQ(circles[0].rect, (Rect{240, 29, 242, 31})) << "minute 1";
    EXPECT_EQ(circles[0].pen, black);
    EXPECT_EQ(circles[0].penWidth, 1);
    EXPECT_EQ(circles[0].brush, black);

    const std::vector<RecordedOp> texts = rig.surface().ops(OpKind::Text);
    ASSERT_EQ(texts.size(), 12u);
    struct Case {
        int hour;
        Rect box;
    } cases[] = {{12, {209, 2, 237, 30}}, {3, {391, 184, 419, 212}}, {1, {300, 26, 328, 54}}};
    for (const Case& c : cases) {
        // Numerals are drawn from 1 to 12, so hour h sits at index h - 1 and "12" comes last.
        const RecordedOp& t = texts[std::size_t(c.hour - 1)];
        SCOPED_TRACE(t.describe());
        EXPECT_EQ(t.text, std::to_string(c.hour));
        // The box is centred half its size beyond the radius, then moved one pixel right and down.
        // For "12" that is 168 + 14 = 182 above the centre (222, 197), giving (223, 16) and a box
        // of 14 pixels to each side.
        EXPECT_EQ(t.rect, c.box);
        EXPECT_EQ(t.font.name, "Times New Roman");
        EXPECT_EQ(t.font.height, -31);
        EXPECT_TRUE(t.font.bold);
        EXPECT_EQ(t.fontColor, (Rgb{185, 0, 92}));
        EXPECT_EQ(t.brush, std::nullopt) << "numerals leave the ground beneath them";
        EXPECT_EQ(t.anchor, TextAnchor::Left);
    }
    // The numeral is never moved into its box: "12" measures 30 x 31 on the
    // recording surface and stands out of its 28-pixel box on every side.
    EXPECT_EQ(texts[11].from, (Point{223 - 15 - 1, 16 - 15 - 1}));
}

TEST(ClockFaceTest, SpiderClockStretchesAndClampsLineMarks) {
    ClockRig rig;
    rig.clock->SetBounds(0, 0, 300, 150);
    rig.drawFace();
    EXPECT_EQ(rig.clock->layout(), (FaceLayout{150, 75, 135, 60, 58, 19}));
    std::vector<LineSegment> hours = segments(rig.surface().ops(OpKind::Line));
    // Drops the 48 minute lines, so that index 0 is 1 o'clock and index 2 is 3 o'clock.
    hours.erase(hours.begin(), hours.begin() + 48);
    EXPECT_EQ(hours[0], (LineSegment{{180, 24}, {199, 3}})) << "1 o'clock, clamped from y -9";
    EXPECT_EQ(hours[2].to, (Point{297, 75})) << "3 o'clock, on the clamp limit";

    // Without the stretch, the outer end lies on a circle of the smaller radius plus the mark
    // size, 60 + 12 = 72. The inner end (180, 24) is the same in both modes. The new list keeps
    // its minute lines, so 1 o'clock is now at index 48.
    rig.clock->SetSpiderClock(false);
    hours = segments(rig.drawFace());
    EXPECT_EQ(hours[48], (LineSegment{{180, 24}, {186, 13}})) << "1 o'clock on the circle";
}

// The sign of the font height decides the direction. From the undated centre 197 and radius 168, a
// height of -31 moves both up by 14, to 211 and 182, while a height of 20 takes 12 from both,
// giving 185 and 156.
TEST(ClockFaceTest, DateMovesTheCentreByTheFontHeight) {
    struct Case {
        int fontHeight;
        int centerY, radiusY;
    } cases[] = {{-31, 211, 182}, {20, 185, 156}};
    for (const Case& c : cases) {
        ClockRig rig;
        configureSaverClock(*rig.clock);
        rig.clock->Font()->SetHeight(c.fontHeight);
        rig.clock->SetDate(true);
        rig.drawFace();
        EXPECT_EQ(rig.clock->layout().CenterY, c.centerY) << c.fontHeight;
        EXPECT_EQ(rig.clock->layout().RadiusY, c.radiusY) << c.fontHeight;
        EXPECT_EQ(rig.surface().ops(OpKind::Text).size(), 12u) << "the clock writes no date";
    }
}

TEST(ClockFaceTest, FourHourMarksLeaveMinuteLinesEverywhereElse) {
    ClockRig rig;
    rig.clock->SetHrMarks(hmFour);
    const std::vector<RecordedOp> lines = rig.drawFace();
    ASSERT_EQ(lines.size(), 56u + 4u);
    const FaceLayout& f = rig.clock->layout();
    // Minute 0 gives way to the 12 o'clock mark, so the list starts at minute 1 and index 4 is
    // minute 5. That minute is drawn at the minute size 7, not the hour size 12.
    EXPECT_EQ(segments(lines)[4], lineMark(f, minuteMarkPosition(5), 7, true)) << "a minute line at 1 o'clock";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[56 + std::size_t(i)].penWidth, 2);
        EXPECT_EQ(segments(lines)[56 + std::size_t(i)], lineMark(f, hourMarkPosition(3 * (i + 1)), 12, true));
    }
}

// With line minute marks this hour style suppresses no minute position, so all sixty lines are
// drawn first and the hour circles must come later to cover them.
TEST(ClockFaceTest, NumeralsInCirclesLieOverAllSixtyMinuteLines) {
    ClockRig rig;
    rig.clock->SetHrStyle(hsNumInCir);
    rig.clock->SetColorHrIn(clWhite);
    const std::vector<RecordedOp> ops = rig.drawFace();
    ASSERT_EQ(ops.size(), 60u + 12u * 2u);
    for (std::size_t i = 0; i < 60; ++i) EXPECT_EQ(ops[i].kind, OpKind::Line) << i;
    // Each hour adds a circle and then its numeral, which puts hour h + 1 at indexes 60 + 2h and
    // 61 + 2h. In the reverse order the filled circle would hide the number.
    for (std::size_t h = 0; h < 12; ++h) {
        const RecordedOp& circle = ops[60 + 2 * h];
        const RecordedOp& numeral = ops[61 + 2 * h];
        ASSERT_EQ(circle.kind, OpKind::Ellipse);
        ASSERT_EQ(numeral.kind, OpKind::Text);
        EXPECT_EQ(circle.brush, (Rgb{255, 255, 255}));
        EXPECT_EQ(circle.rect, numeral.rect) << "the numeral is clipped to its circle's box";
        EXPECT_EQ(numeral.text, std::to_string(h + 1));
    }
}

TEST(ClockFaceTest, MinuteNumeralsUseTheMinuteFontSize) {
    ClockRig rig;
    rig.clock->SetMinStyle(hsNumber);
    rig.clock->SetMinFontSize(9);
    // Hour marks are switched off so that no minute position gives way, and index i is then minute
    // i from 0 to 59.
    rig.clock->SetHrMarks(hmNone);
    rig.drawFace();
    const std::vector<RecordedOp> texts = rig.surface().ops(OpKind::Text);
    ASSERT_EQ(texts.size(), 60u);
    EXPECT_EQ(texts[0].text, "0") << "12 o'clock is minute 0 when no hour mark is there";
    EXPECT_EQ(texts[0].font.height, -12) << "9 points at 96 pixels per inch";
    EXPECT_EQ(texts[59].text, "59");
    EXPECT_EQ(texts[1].rect.width(), 6) << "MinSize 7 gives a 6 x 6 box";
}

TEST(ClockFaceTest, MarksOffAndFrozenClockHands) {
    ClockRig rig;
    rig.clock->SetMinMarks(false);
    rig.clock->SetHrMarks(hmNone);
    EXPECT_TRUE(rig.drawFace().empty()) << "a running clock's face leaves the hands to the ticks";

    // A colour of its own lets the hour hand be picked out of the recorded face.
    rig.clock->SetColorHandHr(RGB(200, 0, 0));
    rig.clock->SetClockEnabled(false);
    const std::vector<RecordedOp> frozen = rig.drawFace();
    EXPECT_FALSE(segments(frozen, Rgb{200, 0, 0}).empty()) << "a frozen face draws its hands at once";
}

}  // namespace
}  // namespace hl
