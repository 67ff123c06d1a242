/*
 * Checks the clock's geometry as plain numbers, with no window or canvas. A FaceMetrics is turned
 * into a FaceLayout, and that layout then feeds the functions that place line marks, box marks and
 * hand strokes. Angles are whole numbers with 6000 units to a turn, clockwise from 12 o'clock, so
 * a minute is 100 units and an hour mark 500. The expected values are exact pixels, so a change in
 * rounding or in the order of integer divisions shows up as a failure.
 */
#include "clock/clock_math.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A fresh clock: 137 x 137, raised inside lowered bevels of width 1.
FaceLayout freshFace(int width = 137, int height = 137) {
    // The metrics repeat the fresh clock's settings by hand, so they have to be kept in step with
    // the control's defaults. The bevels cost 2 pixels of radius here: 68 - 12 - 1 - 2 = 53.
    return layOutFace(FaceMetrics{.width = width, .height = height, .hrSize = 12,
                                  .bevelInner = true, .bevelOuter = true, .bevelWidth = 1, .widthHr = 2});
}

// The saver window's clock at its design size: no bevels, HrSize 28.
FaceLayout saverFace(bool date = false, int fontHeight = 0) {
    // With no bevels the radii are 222 - 28 - 1 = 193 and 197 - 28 - 1 = 168. The font height has
    // an effect in the cases below that also set the date.
    return layOutFace(FaceMetrics{.width = 444, .height = 395, .date = date, .fontHeight = fontHeight,
                                  .hrSize = 28, .widthHr = 2});
}

// HandLength follows the smaller radius, so 300 x 150 gives 60 - 2 = 58 although the horizontal
// radius is 135. The cut is a third with the fraction dropped: 58 / 3 = 19.
TEST(FaceLayoutTest, LayoutValuesOfKnownFaces) {
    struct Case {
        const char* name;
        FaceLayout face, expected;
    } cases[] = {
        {"fresh 137x137", freshFace(), {68, 68, 53, 53, 51, 17}},
        {"saver 444x395", saverFace(), {222, 197, 193, 168, 166, 55}},
        {"fresh 300x150", freshFace(300, 150), {150, 75, 135, 60, 58, 19}},
        {"date with character height -31", saverFace(true, -31), {222, 211, 193, 182, 180, 60}},
        {"date with cell height 20", saverFace(true, 20), {222, 185, 193, 156, 154, 51}},
        // Nothing is clamped: a small control gets negative radii.
        {"fresh 10x10", freshFace(10, 10), {5, 5, -10, -10, -12, -4}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.face, c.expected) << c.name;
}

TEST(FaceLayoutTest, OverflowingSizesWrapInsteadOfFailing) {
    FaceLayout f = layOutFace(FaceMetrics{.width = 100, .height = 100, .hrSize = 2147483647, .widthHr = 2});
    EXPECT_EQ(f.RadiusX, -2147483598);  // 50 - 2^31, wrapped
}

// The inner end uses the smaller radius less one, and the outer end is held within the radius plus
// the mark size on each axis. For 300 x 150 and size 12 the limits are 75 - 72 = 3 at the top and
// 150 + 147 = 297 at the right. In the 10 x 10 case radius plus size is -3, so the lower limit 5 +
// 3 = 8 exceeds the upper limit 2, and both coordinates of the outer end become 8.
TEST(LineMarkTest, EndPoints) {
    struct Case {
        const char* name;
        FaceLayout face;
        int position, size;
        bool spider;
        LineSegment expected;
    } cases[] = {
        {"fresh 3 o'clock hour line", freshFace(), hourMarkPosition(3), 12, true, {{120, 68}, {133, 68}}},
        {"fresh minute 1 line", freshFace(), minuteMarkPosition(1), 7, true, {{73, 16}, {74, 8}}},
        // sin(500 K) x 97 lies a hair above 48.5 in extended precision and
        // rounds up to 49; the end at y -9 is clamped to the top limit 3.
        {"spider 1 o'clock, clamped", freshFace(300, 150), hourMarkPosition(1), 12, true, {{180, 24}, {199, 3}}},
        {"spider 3 o'clock, on the limit", freshFace(300, 150), hourMarkPosition(3), 12, true, {{209, 75}, {297, 75}}},
        {"circle 1 o'clock", freshFace(300, 150), hourMarkPosition(1), 12, false, {{180, 24}, {186, 13}}},
        // Negative radii: the clamp limits cross and the lower one wins.
        {"crossed limits", freshFace(10, 10), hourMarkPosition(3), 7, true, {{-6, 5}, {8, 8}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineMark(c.face, c.position, c.size, c.spider), c.expected) << c.name;
}

// Half the size is taken with the fraction dropped and then applied to both sides, so sizes 3, 7
// and 1 give boxes 2, 6 and 0 pixels wide.
TEST(BoxMarkTest, SaverFaceBoxes) {
    struct Case {
        const char* name;
        int position, size;
        Rect expected;
    } cases[] = {
        {"12", hourMarkPosition(12), 28, {209, 2, 237, 30}},
        {"3", hourMarkPosition(3), 28, {391, 184, 419, 212}},
        {"1", hourMarkPosition(1), 28, {300, 26, 328, 54}},
        {"minute 1", minuteMarkPosition(1), 3, {240, 29, 242, 31}},
        {"odd size 7 gives a 6x6 box", minuteMarkPosition(1), 7, {238, 25, 244, 31}},
        {"size 1 gives an empty box", minuteMarkPosition(1), 1, {241, 31, 241, 31}},
    };
    for (const Case& c : cases) EXPECT_EQ(boxMark(saverFace(), c.position, c.size).box, c.expected) << c.name;
}

TEST(BoxMarkTest, NumeralIsCentredOneUpAndLeftOfTheBoxCentre) {
    // Both halves drop their fraction before the extra pixel is taken off: 223 - 15 - 1 = 207 and
    // 16 - 17 - 1 = -2. A negative origin is allowed.
    EXPECT_EQ(numeralOrigin(Point{223, 16}, Size{31, 35}), (Point{207, -2}));
}

TEST(MarkSkipTest, MinutePositionsGivingWayToHourMarks) {
    // Collects the skipped minutes from 0 to 59, so one comparison shows both the minutes that
    // give way and those that must not.
    auto skipped = [](THourMarks marks, THourStyle hr, THourStyle min) {
        std::vector<int> r;
        for (int i = 0; i < 60; ++i)
            if (minuteMarkSkipped(i, marks, hr, min)) r.push_back(i);
        return r;
    };
    std::vector<int> fives;
    for (int i = 0; i < 60; i += 5) fives.push_back(i);
    EXPECT_EQ(skipped(hmNone, hsLine, hsLine), std::vector<int>{});
    EXPECT_EQ(skipped(hmFour, hsLine, hsLine), (std::vector<int>{0, 15, 30, 45}));
    EXPECT_EQ(skipped(hmAll, hsLine, hsLine), fives);
    EXPECT_EQ(skipped(hmAll, hsNumber, hsCircle), fives);
    // Numerals in circles are the exception: line minute marks stay everywhere beneath them, while
    // the circle marks of the next case still give way at the twelve hours.
    EXPECT_EQ(skipped(hmAll, hsNumInCir, hsLine), std::vector<int>{});
    EXPECT_EQ(skipped(hmAll, hsNumInCir, hsCircle), fives);
}

TEST(MarkSkipTest, HourMarksDrawn) {
    std::vector<int> four;
    // Hours count from 1 to 12 here, so the top mark is 12, whereas the minute positions above
    // call it 0.
    for (int i = 1; i <= 12; ++i)
        if (hourMarkDrawn(i, hmFour)) four.push_back(i);
    EXPECT_EQ(four, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_FALSE(hourMarkDrawn(12, hmNone));
    EXPECT_TRUE(hourMarkDrawn(1, hmAll));
}

TEST(HandStrokeTest, SecondHandAtFifteenSeconds) {
    FaceLayout f = freshFace();
    HandStroke s = handStroke(f, secondHandPosition(15, 0), 4, f.HandLength, 15);
    EXPECT_EQ(s.front, (LineSegment{{72, 68}, {119, 68}}));
    EXPECT_EQ(s.tail, (LineSegment{{64, 68}, {53, 68}}));
}

TEST(HandStrokeTest, FiveSecondsTipRoundsUpInExtendedPrecision) {
    FaceLayout f = freshFace();  // HandLength 53 needs a face one bevel smaller
    // Replaces just the length and leaves the centre alone, to reach a tip where half of 53 is
    // 26.5 and the rounding direction decides the pixel.
    f.HandLength = 53;
    HandStroke s = handStroke(f, secondHandPosition(5, 0), 4, f.HandLength, 15);
    EXPECT_EQ(s.front.to.x, f.CenterX + 27);
    EXPECT_EQ(s.tail.to.x, f.CenterX - 8);  // 7.5 plus the excess rounds up as well
}

TEST(HandAngleTest, HourAndMinutePositions) {
    // Ten hours are 5000 units and ten minutes add 10 * 500 / 60 = 83. The hour is not reduced to
    // twelve, so 22:10 gives 11083, past a full turn.
    EXPECT_EQ(hourHandPosition(10, 10), 5083);
    EXPECT_EQ(minuteHandPosition(10, 0), 1000);
    EXPECT_EQ(hourHandPosition(22, 10), 11083);
    // Fractions are dropped, not rounded: 59 seconds add 98 to 5900, and 999 ms add 99. Both hands
    // therefore stay below 6000 until the minute or hour is over.
    EXPECT_EQ(minuteHandPosition(59, 59), 5998);
    EXPECT_EQ(secondHandPosition(59, 999), 5999);
    // 22:10 points the same way as 10:10.
    EXPECT_EQ(handStroke(freshFace(), 11083, 3, 34, 10).front, handStroke(freshFace(), 5083, 3, 34, 10).front);
}

}  // namespace
}  // namespace hl
