// The saver window's date/time line on a headless 1024 x 768 display: how it
// looks at 13:05:09 on 4 May 2004, how it refreshes, and how pointer input
// on it closes the window.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "saver/main_u.h"
#include "status/clock_status.h"
#include "tests/support/program_window.h"
#include "tests/support/reference_image.h"
#include "tests/support/test_printers.h"

namespace hl {
namespace {

// The form's colour above and below the line. Screenshots are compared with these constants
// exactly, without tolerance.
constexpr Rgb ground{255, 234, 245};
constexpr Rgb pink{255, 128, 192};
constexpr Rgb white{255, 255, 255};
// What the caption must be at the start time. The later captions differ from it only in the time.
constexpr const char* line130509 = "May . 04 . 2004        Tuesday       01:05:09 pm";

// The saver window at 13:05:09.000, with its date/time line.
class SaverWindow : public test::ProgramWindow<Tmain> {
public:
    // options() is static because it runs before the base class is built, when no member of this
    // object can be used yet.
    SaverWindow() : ProgramWindow(options()) {
        // Gives null when the form has no such component or it has another type, so the first test
        // asserts the pointer before using it.
        line = dynamic_cast<TClockStatus*>(form->FindComponent("ClockStatus1"));
    }

    TClockStatus* line = nullptr;

private:
    static HeadlessOptions options() {
        HeadlessOptions o;
        // Starting on a whole second makes the refresh times exact: the caption is due to change
        // 1000 ms later.
        o.start = SystemTime{2004, 5, 4, 13, 5, 9, 0};
        return o;
    }
};

// Copies the part of the image inside r, whose right and bottom edges are exclusive. r must lie
// within the image, since nothing is clamped here.
Image crop(const Image& image, const Rect& r) {
    Image part;
    part.width = r.width();
    part.height = r.height();
    part.pixels.resize(std::size_t(part.width) * std::size_t(part.height));
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) part.at(x, y) = image.at(r.left + x, r.top + y);
    return part;
}

TEST(SaverStatusLine, PinkLineWithWhiteOutlineAndCentredText) {
    SaverWindow saver;
    ASSERT_NE(saver.line, nullptr);
    saver.run([&] {
        // A top of 19 and a height of 32 cover rows 19 to 50, so rows 18 and 51 are the first ones
        // outside the line.
        ASSERT_EQ(saver.line->BoundsRect(), Rect::fromBounds(0, 19, 1024, 32));
        EXPECT_EQ(saver.line->Caption(), line130509);
        const Image screen = saver.platform.screenshot();
        for (int x = 0; x < 1024; ++x) {
            EXPECT_EQ(screen.at(x, 18), ground) << x;
            EXPECT_EQ(screen.at(x, 19), pink) << x;
            EXPECT_EQ(screen.at(x, 50), pink) << x;
            EXPECT_EQ(screen.at(x, 51), ground) << x;
            // In the outline rows 20 and 49, columns 0 and 1023 belong to the border, and columns
            // 1 and 1022 are corners, which the rounded outline leaves pink.
            const bool corner = x < 2 || x > 1021;  // border column or corner pixel
            EXPECT_EQ(screen.at(x, 20), corner ? pink : white) << x;
            EXPECT_EQ(screen.at(x, 49), corner ? pink : white) << x;
        }
        for (int y = 21; y < 49; ++y) {
            EXPECT_EQ(screen.at(0, y), pink) << y;
            EXPECT_EQ(screen.at(1, y), white) << y;
            EXPECT_EQ(screen.at(1022, y), white) << y;
            EXPECT_EQ(screen.at(1023, y), pink) << y;
        }
        // The text: white on pink inside (2, 21)-(1022, 49), centred on x = 512.
        int left = 1024, right = -1, top = 768, bottom = -1;
        // The bounds start inverted, so the first inked pixel sets all four. With no ink they
        // would stay inverted and the width check below would fail.
        for (int y = 21; y < 49; ++y)
            for (int x = 2; x < 1022; ++x)
                if (screen.at(x, y) != pink) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        // The expected size is measured with the same platform's screen surface, so it follows the
        // font that is really in use.
        FontSpec verdana{"Verdana", -19};
        const Size extent = saver.platform.screenSurface().textExtent(verdana, line130509);
        // right is the last inked column, hence the + 1 for an exclusive edge. Ink may fall short
        // of the measured extent, so this check and the next allow a few pixels.
        EXPECT_NEAR((left + right + 1) / 2.0, 512, 2.0);
        EXPECT_NEAR(right + 1 - left, extent.width, 4);
        // 28 is the height of the area from row 21 to 49. A text 24 high, for instance, would have
        // to start at 21 + 2 = 23 or lower.
        EXPECT_GE(top, 21 + (28 - extent.height) / 2);
        EXPECT_LE(bottom, 21 + (28 - extent.height) / 2 + extent.height);
        EXPECT_EQ(compareWithReference(crop(screen, Rect{0, 19, 1024, 51}),
                                       std::string(HL_TEST_REFERENCE_DIR) + "/saver_status_line_130509.png"),
                  "");
    });
}

TEST(SaverStatusLine, NewSecondIsShownAtTheFirstPollAfterIt) {
    SaverWindow saver;
    saver.run([&] {
        saver.platform.advance(500);
        EXPECT_EQ(saver.line->Caption(), line130509);
        saver.platform.advance(500);
        EXPECT_EQ(saver.line->Caption(), "May . 04 . 2004        Tuesday       01:05:10 pm");
        const Image before = saver.platform.screenshot();
        // 1000 ms have already passed, so this brings the total to exactly one minute after the
        // start.
        saver.platform.advance(60'000 - 1000);
        EXPECT_EQ(saver.line->Caption(), "May . 04 . 2004        Tuesday       01:06:09 pm");
        // Compares pixels as well, because a changed caption alone would not show that the line
        // was redrawn.
        EXPECT_NE(crop(saver.platform.screenshot(), Rect{0, 19, 1024, 51}).pixels,
                  crop(before, Rect{0, 19, 1024, 51}).pixels);
    });
}

TEST(SaverStatusLine, PointerInputOnTheLineReachesTheWindowsHandlers) {
    struct Case {
        const char* name;
        Point reference;  // on the ground
        Point next;       // on the line
        bool closes;
    };
    // Moves on the line are reported relative to its top at 19, so y = 20 arrives as 1. In the
    // third case y jumps from 17 to 0 and the window still stays open, while a sideways move of 3
    // closes it in the others.
    const Case cases[] = {
        {"3 to the right, reported 9 higher", {100, 10}, {103, 20}, true},
        {"across the top edge, 3 to the right", {100, 17}, {103, 19}, true},
        {"across the top edge, 2 to the right", {100, 17}, {102, 19}, false},
        {"across the bottom edge, 3 to the left", {100, 53}, {97, 50}, true},
    };
    for (const Case& c : cases) {
        // Each case needs a new window, because the last one may be closed and its reference point
        // has been set.
        SaverWindow saver;
        saver.run([&] {
            // The first move only stores the reference point and must not close the window.
            saver.platform.mouseMove(c.reference);
            ASSERT_FALSE(saver.closed()) << c.name;
            EXPECT_EQ(saver.form->FRefX, c.reference.x);
            saver.platform.mouseMove(c.next);
            EXPECT_EQ(saver.closed(), c.closes) << c.name;
            if (c.closes) {
                EXPECT_EQ(saver.form->FRefY, c.next.y - 19) << "line coordinates";
            }
        });
    }
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        SaverWindow saver;
        saver.run([&] {
            // y = 30 lies within the line's rows, so the press reaches the window by way of the
            // line.
            saver.platform.mouseDown(button, Point{600, 30});
            EXPECT_TRUE(saver.closed());
        });
    }
}

}  // namespace
}  // namespace hl
