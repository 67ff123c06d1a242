/*
 * Checks the saver's main window from its loaded settings through activation to closing, with
 * input simulated on a headless display. Apart from the settings test, the checks run inside the
 * callback given to run, where the form is already activated. Input goes in through the platform
 * object, and results are read from closed(), the cursor count, the reference point in FRefX and
 * FRefY, and a screenshot. That state carries over from one input to the next, so each table case
 * builds a window of its own. The pointer positions rely on where the controls lie at 1024 x 768
 * logical pixels.
 */
#include "saver/main_u.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/device_scale.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/program_window.h"
#include "tests/support/recording_platform.h"

namespace hl {
namespace {

// Windows virtual-key codes, which keyDown and keyUp take on the headless platform too. VK_TAB,
// used in the input table, comes from an included header instead.
constexpr int VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_ESCAPE = 27, VK_LEFT = 37,
              VK_DOWN = 40, VK_F1 = 112;

// The form's Color, 16116479, as separate channels: red is the lowest byte, so 245 * 65536 + 234 *
// 256 + 255 gives red 255, green 234, blue 245. The two must change together.
constexpr Rgb ground{255, 234, 245};

// The saver window on a headless display (1024 x 768 unless told otherwise).
using SaverWindow = test::ProgramWindow<Tmain>;

// Reads the properties without calling run, so these are the design values, before activation
// stretches the form over the display. The activation test's expected bounds are derived from the
// sizes here.
TEST(SaverDefinition, BuildsTheWindowWithItsSettingsAndControls) {
    SaverWindow saver;
    Tmain& f = *saver.form;
    EXPECT_EQ(f.Caption(), "Merivane Clock");
    EXPECT_EQ(f.BorderStyle(), bsNone);
    // A set is held as one bit per member, so this also fails if a further icon is switched on.
    EXPECT_EQ(f.BorderIcons(), (1u << biSystemMenu) | (1u << biMinimize));
    EXPECT_EQ(f.Position(), poScreenCenter);
    EXPECT_EQ(f.Color(), 16116479);
    EXPECT_EQ(f.ClientWidth(), 792);
    EXPECT_EQ(f.ClientHeight(), 574);
    EXPECT_EQ(f.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(f.Font()->Height(), -11);
    EXPECT_EQ(f.Font()->Color(), clWindowText);
    // An assertion rather than an expectation, because the lines after it dereference several of
    // these pointers.
    ASSERT_TRUE(f.ClockStatus1 && f.GradientBand3 && f.Panel2 && f.AnalogClock1 && f.Image5 && f.Image1 && f.Label2);
    EXPECT_EQ(f.AnalogClock1->Parent(), f.Panel2);
    EXPECT_EQ(f.Panel2->BoundsRect(), Rect::fromBounds(189, 88, 444, 395));
    EXPECT_EQ(f.Panel2->BevelOuter(), bvNone);
    EXPECT_EQ(f.Panel2->Color(), 14862079);
    EXPECT_EQ(f.Panel2->TabOrder(), 0);
    EXPECT_FALSE(f.Panel2->TabStop());
    // The top, 619, already lies below the design client height of 574, so the label is out of
    // view even before the form grows.
    EXPECT_EQ(f.Label2->BoundsRect(), Rect::fromBounds(683, 619, 307, 69));
    EXPECT_EQ(f.Label2->Caption(), "Merivane");
    EXPECT_TRUE(f.Label2->Transparent());
    EXPECT_FALSE(f.Label2->AutoSize());
    EXPECT_EQ(f.Label2->Font()->Name(), "Black Chancery");
    EXPECT_EQ(f.Label2->Font()->Height(), -68);
    EXPECT_EQ(f.Label2->Font()->Style(), 1u << fsItalic);
    EXPECT_EQ(f.Label2->Font()->Color(), 14332159);
    EXPECT_EQ(f.Label2->Font()->CharsetValue(), Charset::Ansi);
}

// Takes the state straight after activation, before any input: position, topmost state, reference
// point, ground colour and layout.
TEST(SaverActivation, CoversTheDisplayInTheTopmostBand) {
    SaverWindow saver;
    saver.run([&] {
        EXPECT_EQ(saver.platform.screenBounds(saver.form->window()), (Rect{0, 0, 1024, 768}));
        EXPECT_TRUE(saver.platform.isTopMost(saver.form->window()));
        // -1 in both fields stands for no reference point yet; the first pointer report on the
        // form fills them in without closing.
        EXPECT_EQ(saver.form->FRefX, -1);
        EXPECT_EQ(saver.form->FRefY, -1);
        EXPECT_FALSE(saver.closed());
        const Image screen = saver.platform.screenshot();
        // Ground where no control lies: above the date line, between it and
        // the clock, beside the clock, above the band at the left.
        for (Point p : {Point{5, 5}, Point{512, 70}, Point{1000, 300}, Point{100, 200}})
            EXPECT_EQ(screen.at(p.x, p.y), ground) << p.x << "," << p.y;
        // The layout follows the display: the clock panel keeps its distances
        // to all four edges, the label stays below the bottom edge.
        EXPECT_EQ(saver.form->Panel2->BoundsRect(), Rect::fromBounds(189, 88, 676, 589));
        // The client area grew from 792 x 574 by 232 and 194. The panel takes that as size (444 +
        // 232 = 676, 395 + 194 = 589), the label as an offset (683 + 232 = 915, 619 + 194 = 813),
        // which puts its top past the display's 768.
        EXPECT_EQ(saver.form->Label2->BoundsRect(), Rect::fromBounds(915, 813, 307, 69));
    });
}

// The cursor is hidden while its count is below zero. Activation must end below zero from whatever
// count it finds, and closing must bring the count back to 0.
TEST(SaverActivation, HidesTheCursorAndClosingShowsItAgain) {
    struct Case {
        int start, afterActivation, afterClose;
    };
    // Counts of 0 and 2 are lowered to -1 and -1 stays, while -3 rises by one to -2. Closing from
    // -2 has to raise the count twice to reach 0, so a single raise would not pass the first case.
    for (const Case c : {Case{-3, -2, 0}, Case{-1, -1, 0}, Case{0, -1, 0}, Case{2, -1, 0}}) {
        HeadlessOptions options;
        options.cursorCount = c.start;
        SaverWindow saver(options);
        saver.run([&] {
            EXPECT_EQ(saver.platform.cursorCount(), c.afterActivation) << "from " << c.start;
            saver.platform.mouseDown(MouseButton::Left, Point{50, 50});
            EXPECT_TRUE(saver.closed());
            EXPECT_EQ(saver.platform.cursorCount(), c.afterClose) << "from " << c.start;
        });
    }
}

// Pointer reports on the window ground (or the clock panel), in order,
// each with whether the window is closed after it.
struct Move {
    // A position on the display in device pixels, not relative to the control under it.
    Point at;
    bool closed;
};

// Both distances from the reference point must reach 3 in the same report. With the reference at
// 100,100, a move to 103,98 is 3 and 2 away and keeps the window open, while 97,103 is 3 and 3
// away and closes it.
TEST(SaverMovement, ClosesAfterThreePixelsOnBothAxesFromTheReferencePoint) {
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    // In the first date line case the reference is 100,10 on the ground. Display position 100,22
    // arrives as 100,3, which is 7 away vertically but 0 horizontally, and 103,22 then adds the 3
    // missing on the other axis.
    const Case cases[] = {
        {"the first report only records the reference point", {{{100, 100}, false}, {{100, 100}, false}}},
        {"3 right and 3 down", {{{100, 100}, false}, {{103, 103}, true}}},
        {"3 left and 3 up", {{{100, 100}, false}, {{97, 97}, true}}},
        {"2 right and 10 down", {{{100, 100}, false}, {{102, 110}, false}}},
        {"300 along one axis", {{{100, 100}, false}, {{100, 400}, false}, {{150, 102}, false}}},
        {"slow diagonal drift",
         {{{100, 100}, false}, {{101, 101}, false}, {{102, 102}, false}, {{103, 103}, true}}},
        {"smaller moves do not shift the reference point",
         {{{100, 100}, false}, {{102, 140}, false}, {{140, 102}, false}, {{103, 98}, false}, {{97, 103}, true}}},
        {"over the clock panel nothing happens",
         {{{100, 100}, false}, {{500, 400}, false}, {{800, 600}, false}, {{104, 104}, true}}},
        {"the clock panel first: the ground records the reference point",
         {{{500, 400}, false}, {{100, 100}, false}, {{103, 103}, true}}},
        {"over the pictures nothing happens",
         {{{100, 100}, false}, {{150, 500}, false}, {{30, 720}, false}, {{700, 700}, false}, {{980, 740}, false},
          {{104, 104}, true}}},
        {"the band outside the pictures reports in window coordinates",
         {{{100, 100}, false}, {{500, 720}, true}}},
        {"the band first", {{{400, 760}, false}, {{600, 700}, true}}},
        // The date line (top 19) reports in its own coordinates, compared with
        // the same reference point.
        {"into the date line: its Y is 19 less", {{{100, 10}, false}, {{100, 22}, false}, {{103, 22}, true}}},
        {"within the date line", {{{500, 30}, false}, {{502, 45}, false}, {{503, 33}, true}}},
        {"out of the date line", {{{500, 48}, false}, {{501, 53}, false}, {{503, 53}, true}}},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that the reference point starts unset and an earlier
        // close cannot show through.
        SaverWindow saver;
        saver.run([&] {
            for (const Move& m : c.moves) {
                saver.platform.mouseMove(m.at);
                // Checked after every report, so a window that closes too early fails as well as
                // one that closes too late.
                EXPECT_EQ(saver.closed(), m.closed) << c.name << ", at " << m.at.x << "," << m.at.y;
            }
        });
    }
}

// Device positions are divided by the scale and rounded down before the distances are taken. At
// 1.5, 150 becomes 100, 154 becomes 102 (from 102.67) and 155 becomes 103 (from 103.33), so the
// fifth device pixel is the first to close.
TEST(SaverMovement, OnADenserMonitorTheRuleIsInLogicalPixels) {
    // The window covers the monitor's device pixels (2048 x 1536 at 192
    // ppi, 1536 x 1152 at 144); the pointer reports device positions.
    struct Case {
        const char* name;
        int ppi;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"3 device pixels at S = 2 are 1.5 logical", 192, {{{200, 200}, false}, {{203, 203}, false}}},
        {"6 device pixels at S = 2 are 3 logical", 192, {{{200, 200}, false}, {{206, 206}, true}}},
        {"over the clock panel at S = 2 nothing happens",
         192, {{{200, 200}, false}, {{1000, 800}, false}, {{1600, 1200}, false}, {{206, 206}, true}}},
        {"4 device pixels at S = 1.5 are 2 logical", 144, {{{150, 150}, false}, {{154, 154}, false}}},
        {"5 device pixels at S = 1.5 reach the third logical pixel", 144, {{{150, 150}, false}, {{155, 155}, true}}},
    };
    for (const Case& c : cases) {
        HeadlessOptions options;
        // Scales the display so that it still measures 1024 x 768 logical pixels, which keeps the
        // control layout of the other tests: the clock panel at 500,400 is found at 1000,800 for a
        // scale of 2.
        options.display = DeviceScale::forPixelsPerInch(c.ppi).toDevice(Rect{0, 0, 1024, 768}).size();
        options.pixelsPerInch = c.ppi;
        SaverWindow saver(options);
        saver.run([&] {
            // The form counts in logical pixels while the platform's screen bounds are in device
            // pixels, so the two checks use different units for the same window.
            EXPECT_EQ(saver.form->ClientWidth(), 1024) << c.name;
            EXPECT_EQ(saver.platform.screenBounds(saver.form->window()), Rect({0, 0, options.display.width,
                                                                                options.display.height}))
                << c.name;
            for (const Move& m : c.moves) {
                saver.platform.mouseMove(m.at);
                EXPECT_EQ(saver.closed(), m.closed) << c.name << ", at " << m.at.x << "," << m.at.y;
            }
        });
    }
}

// The pressed control receives the moves until the release, even those over the ground, so the
// form neither closes nor records a reference point during the drag.
TEST(SaverMovement, APressOnTheClockOrAPictureHoldsThePointerUntilReleased) {
    for (Point pressed : {Point{500, 400}, Point{100, 500}, Point{800, 700}}) {
        SaverWindow saver;
        saver.run([&] {
            HeadlessPlatform& p = saver.platform;
            p.mouseDown(MouseButton::Left, pressed);
            p.mouseMove(Point{100, 100});
            // Had the form received the move before this one, 100,100 would be its reference point
            // and this move, 50 away on both axes, would close it.
            p.mouseMove(Point{50, 50});
            p.mouseMove(Point{500, 720});
            p.mouseUp(MouseButton::Left, Point{50, 50});
            EXPECT_FALSE(saver.closed()) << "pressed at " << pressed.x << "," << pressed.y;
            p.mouseMove(Point{52, 52});  // the reference point
            EXPECT_FALSE(saver.closed());
            p.mouseMove(Point{55, 55});
            EXPECT_TRUE(saver.closed()) << "pressed at " << pressed.x << "," << pressed.y;
        });
    }
}

// Key presses close the saver except Tab and Shift+Tab, and button presses close it on the ground,
// the date line and the band. Releases, the wheel, and clicks on the clock panel or the pictures
// leave it open.
TEST(SaverInput, KeysButtonsAndTheWheelCloseOrNotAsTheTableSays) {
    struct Case {
        const char* name;
        // Sends the whole input of the case; the closed state is compared once, after it returns.
        std::function<void(HeadlessPlatform&)> input;
        bool closes;
    };
    const Case cases[] = {
        {"a letter", [](HeadlessPlatform& p) { p.keyDown('A', 0, u'a'); }, true},
        {"Shift alone", [](HeadlessPlatform& p) { p.keyDown(VK_SHIFT, ssShift); }, true},
        {"Ctrl alone", [](HeadlessPlatform& p) { p.keyDown(VK_CONTROL, ssCtrl); }, true},
        {"Alt alone", [](HeadlessPlatform& p) { p.keyDown(VK_MENU, ssAlt); }, true},
        {"Alt+F1", [](HeadlessPlatform& p) { p.keyDown(VK_F1, ssAlt); }, true},
        {"an arrow key", [](HeadlessPlatform& p) { p.keyDown(VK_LEFT); }, true},
        {"Return", [](HeadlessPlatform& p) { p.keyDown(VK_RETURN, 0, u'\r'); }, true},
        {"Escape", [](HeadlessPlatform& p) { p.keyDown(VK_ESCAPE, 0, u'\x1b'); }, true},
        {"Ctrl+Tab", [](HeadlessPlatform& p) { p.keyDown(VK_TAB, ssCtrl); }, true},
        {"Tab", [](HeadlessPlatform& p) { p.keyDown(VK_TAB, 0, u'\t'), p.keyUp(VK_TAB); }, false},
        {"Shift+Tab", [](HeadlessPlatform& p) { p.keyDown(VK_TAB, ssShift, u'\t'), p.keyUp(VK_TAB, ssShift); }, false},
        {"a key released alone", [](HeadlessPlatform& p) { p.keyUp(VK_DOWN); }, false},
        {"the wheel", [](HeadlessPlatform& p) { p.wheel(Point{100, 100}, 120), p.wheel(Point{100, 100}, -120); }, false},
        {"left button on the ground", [](HeadlessPlatform& p) { p.mouseDown(MouseButton::Left, Point{10, 10}); }, true},
        {"right button on the ground", [](HeadlessPlatform& p) { p.mouseDown(MouseButton::Right, Point{1000, 300}); }, true},
        {"middle button on the ground", [](HeadlessPlatform& p) { p.mouseDown(MouseButton::Middle, Point{10, 700}); }, true},
        {"a click on the clock panel",
         [](HeadlessPlatform& p) {
             p.mouseDown(MouseButton::Left, Point{500, 400});
             // The release completes the click, so the case covers the click as well as the press.
             p.mouseUp(MouseButton::Left, Point{500, 400});
         },
         false},
        {"right and middle buttons on the clock panel",
         [](HeadlessPlatform& p) {
             p.mouseDown(MouseButton::Right, Point{500, 400});
             p.mouseUp(MouseButton::Right, Point{500, 400});
             p.mouseDown(MouseButton::Middle, Point{500, 400});
             p.mouseUp(MouseButton::Middle, Point{500, 400});
         },
         false},
        {"left button on the date line", [](HeadlessPlatform& p) { p.mouseDown(MouseButton::Left, Point{300, 30}); }, true},
        {"right button on the date line", [](HeadlessPlatform& p) { p.mouseDown(MouseButton::Right, Point{900, 50}); }, true},
        {"left button on the band", [](HeadlessPlatform& p) { p.mouseDown(MouseButton::Left, Point{500, 720}); }, true},
        {"right button on the band", [](HeadlessPlatform& p) { p.mouseDown(MouseButton::Right, Point{300, 760}); }, true},
        {"buttons on the pictures",
         [](HeadlessPlatform& p) {
             // Four points on pictures with three buttons each, twelve clicks in all, sent to the
             // same window.
             for (Point at : {Point{100, 500}, Point{25, 730}, Point{700, 690}, Point{985, 745}})
                 for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
                     p.mouseDown(b, at);
                     p.mouseUp(b, at);
                 }
         },
         false},
        {"a button released on the ground", [](HeadlessPlatform& p) { p.mouseUp(MouseButton::Left, Point{10, 10}); }, false},
    };
    for (const Case& c : cases) {
        SaverWindow saver;
        saver.run([&] {
            c.input(saver.platform);
            EXPECT_EQ(saver.closed(), c.closes) << c.name;
        });
    }
}

// Closing does not stop the form from handling further events, and each one that closes raises the
// cursor count again. The count therefore tells how many times the closing steps ran.
TEST(SaverInput, EventsQueuedAfterTheFirstCloseRunTheClosingStepsAgain) {
    SaverWindow saver;
    saver.run([&] {
        HeadlessPlatform& p = saver.platform;
        // The counts below build on this start: the key raises it to 0, its character to 1, the
        // press to 2 and the click to 3.
        ASSERT_EQ(p.cursorCount(), -1);
        p.keyDown('A', 0, u'a');  // the key closes, its character closes again
        EXPECT_TRUE(saver.closed());
        EXPECT_EQ(p.cursorCount(), 1);
        p.mouseDown(MouseButton::Left, Point{10, 10});
        p.mouseUp(MouseButton::Left, Point{10, 10});  // the press and its click
        EXPECT_EQ(p.cursorCount(), 3);
        p.mouseMove(Point{10, 60});  // the first report after activation
        // 10 away from 10,60 on both axes, so it closes once more. The closing report also becomes
        // the new reference point, unlike smaller moves, which leave the old one in place.
        p.mouseMove(Point{20, 70});
        EXPECT_EQ(p.cursorCount(), 4);
        EXPECT_EQ(saver.form->FRefX, 20);
        EXPECT_EQ(saver.form->FRefY, 70);
    });
}

TEST(SaverInput, NoWindowAsksToBeToldOfThePointerLeaving) {
    // Nothing on the saver follows the pointer coming and going, so where
    // the window system watches for the leaving only on request (Windows
    // polls the pointer meanwhile), none of its windows asks.
    test::ProgramWindow<Tmain, RecordingPlatform> saver;
    // The recording platform stands in for the headless one here because it counts the requests
    // made by each window.
    saver.run([&] {
        Tmain& f = *saver.form;
        const Size screen = saver.platform.primaryDisplaySize();
        // A grid of 36 by 34 positions crosses the form and its controls. The distance rule is met
        // early in the second row, so most of the sweep reaches a saver that has already closed.
        for (int y = 1; y < screen.height; y += 23)
            for (int x = 1; x < screen.width; x += 29) saver.platform.mouseMove(Point{x, y});
        for (NativeWindow* window : {&f.window(), &f.Panel2->window(), &f.AnalogClock1->window()})
            EXPECT_EQ(RecordingPlatform::pointerLeaveRequests(*window), 0u);
    });
}

// A close message must run the same closing steps as input does, whether it is sent to the window
// or to the application.
TEST(SaverInput, CloseMessagesCloseTheWindow) {
    for (bool toApplication : {false, true}) {
        SaverWindow saver;
        saver.run([&] {
            if (toApplication)
                saver.platform.applicationCloseMessage();
            else
                saver.platform.closeMessage(saver.form->window());
            EXPECT_TRUE(saver.closed()) << (toApplication ? "to the application" : "to the window");
            // Activation left the count at -1, so 0 means the closing steps ran once; a second run
            // would give 1.
            EXPECT_EQ(saver.platform.cursorCount(), 0);
        });
    }
}

}  // namespace
}  // namespace hl
