// The saver on a display of several monitors: one window on each, all ended
// by input to any, following monitors that come, go or change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "startup/run_program.h"

namespace hl {
namespace {

// The primary in the middle, one monitor to its right and one left of and
// above it.
const Monitor primary{Rect::fromBounds(0, 0, 1024, 768)};
const Monitor right{Rect::fromBounds(1024, 0, 800, 600)};
const Monitor leftAbove{Rect::fromBounds(-640, -100, 640, 480)};

// A saver run (/s) on the given monitors; the script runs inside its
// message loop once the windows are shown.
struct SaverRun {
    explicit SaverRun(std::vector<Monitor> monitors) : platform(options(std::move(monitors))) {}

    int run(std::function<void()> script) {
        platform.setMessageLoopScript(std::move(script));
        return runProgram(platform, {"/s"});
    }
    /// The screen rectangle of each shown top-level window, in any order.
    std::vector<Rect> windowBounds() const {
        std::vector<Rect> bounds;
        for (NativeWindow* w : platform.shownWindows()) bounds.push_back(platform.screenBounds(*w));
        std::sort(bounds.begin(), bounds.end(),
                  [](const Rect& a, const Rect& b) { return a.left != b.left ? a.left < b.left : a.top < b.top; });
        return bounds;
    }
    static HeadlessOptions options(std::vector<Monitor> monitors) {
        HeadlessOptions o;
        o.monitors = std::move(monitors);
        return o;
    }

    HeadlessPlatform platform;
};

Point centreOf(const Rect& r) { return Point{r.left + r.width() / 2, r.top + 40}; }

TEST(SaverMonitors, EveryMonitorGetsAWindowAtItsRectangleAndTheCursorHidesOnce) {
    SaverRun saver({primary, right, leftAbove});
    const int exitCode = saver.run([&] {
        EXPECT_EQ(saver.windowBounds(), (std::vector<Rect>{leftAbove.bounds, primary.bounds, right.bounds}));
        for (NativeWindow* w : saver.platform.shownWindows()) EXPECT_TRUE(saver.platform.isTopMost(*w));
        EXPECT_EQ(saver.platform.cursorCount(), -1);
        EXPECT_EQ(saver.platform.screenBounds(*saver.platform.focusedWindow()), primary.bounds);
        // The primary's window is shown last, so it holds the keyboard.
        ASSERT_NE(saver.platform.focusedWindow(), nullptr);
        EXPECT_EQ(saver.platform.screenBounds(*saver.platform.focusedWindow()), primary.bounds);
        saver.platform.keyDown(VK_TAB);
        EXPECT_FALSE(saver.platform.quitPosted());
        saver.platform.keyDown('A');
        EXPECT_TRUE(saver.platform.quitPosted());
        EXPECT_EQ(saver.platform.cursorCount(), 0);
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(SaverMonitors, InputOnAnyMonitorEndsAllCountingMovesInTheWindowThatGotThem) {
    struct Input {
        Point at;
        bool press;
    };
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        bool closed;
    };
    // Window coordinates (100, 100) on each monitor.
    const Point onPrimary{100, 100}, onRight{1124, 100}, onLeftAbove{-540, 0};
    const Case cases[] = {
        {"a press on the monitor left of and above the primary", {{onLeftAbove, true}}, true},
        {"a press on the monitor right of it", {{onRight, true}}, true},
        {"a move on the right monitor", {{onRight, false}, {{onRight.x + 3, onRight.y + 3}, false}}, true},
        {"each window records its own reference point",
         {{onPrimary, false}, {{onRight.x + 3, onRight.y + 3}, false}, {{onPrimary.x + 2, 100}, false}},
         false},
        {"then a move of 3 on both axes in either window closes",
         {{onPrimary, false}, {onRight, false}, {{onRight.x - 3, onRight.y + 3}, false}},
         true},
        {"the clock panel on another monitor ignores the pointer",
         {{onRight, false}, {centreOf(Rect{1024 + 189, 88 + 200, 1824, 600}), true}},
         false},
    };
    for (const Case& c : cases) {
        SaverRun saver({primary, right, leftAbove});
        saver.run([&] {
            for (const Input& input : c.inputs) {
                if (input.press)
                    saver.platform.mouseDown(MouseButton::Left, input.at);
                else
                    saver.platform.mouseMove(input.at);
            }
            EXPECT_EQ(saver.platform.quitPosted(), c.closed) << c.name;
            EXPECT_EQ(saver.platform.cursorCount(), c.closed ? 0 : -1) << c.name;
        });
    }
}

TEST(SaverMonitors, ThePrimaryNeedNotBeAtTheOrigin) {
    SaverRun saver({right, primary});
    saver.run([&] {
        EXPECT_EQ(saver.windowBounds(), (std::vector<Rect>{primary.bounds, right.bounds}));
        EXPECT_EQ(saver.platform.screenBounds(*saver.platform.focusedWindow()), right.bounds);
    });

    // The about window is centred on the primary monitor.
    HeadlessOptions options = SaverRun::options({right, primary});
    HeadlessPlatform platform(options);
    platform.setMessageLoopScript([&] {
        ASSERT_EQ(platform.shownWindows().size(), 1u);
        EXPECT_EQ(platform.screenBounds(*platform.shownWindows().front()),
                  Rect::fromBounds(1024 + (800 - 388) / 2, (600 - 203) / 2, 388, 203));
    });
    runProgram(platform, {"/c"});
}

TEST(SaverMonitors, MonitorsThatComeGoOrChangeGetOrLoseTheirWindows) {
    SaverRun saver({primary, right});
    saver.run([&] {
        // Switched off: its window goes, and the primary's shows what it showed.
        const Image primaryBefore = saver.platform.monitorImage(primary);
        saver.platform.changeMonitors({primary});
        EXPECT_EQ(saver.windowBounds(), (std::vector<Rect>{primary.bounds}));
        EXPECT_TRUE(saver.platform.monitorImage(primary).pixels == primaryBefore.pixels);

        saver.platform.changeMonitors({primary, leftAbove, right});
        EXPECT_EQ(saver.windowBounds(), (std::vector<Rect>{leftAbove.bounds, primary.bounds, right.bounds}));
        for (NativeWindow* w : saver.platform.shownWindows()) EXPECT_TRUE(saver.platform.isTopMost(*w));
        EXPECT_EQ(saver.platform.cursorCount(), -1);
        EXPECT_EQ(saver.platform.screenBounds(*saver.platform.focusedWindow()), primary.bounds);

        // Another monitor made primary: the main window moves there, and the
        // one that stood there covers the old primary.
        saver.platform.changeMonitors({right, primary, leftAbove});
        EXPECT_EQ(saver.windowBounds(), (std::vector<Rect>{leftAbove.bounds, primary.bounds, right.bounds}));
        EXPECT_FALSE(saver.platform.quitPosted());

        // A monitor that changes its mode is a new monitor.
        const Monitor smaller{Rect::fromBounds(1024, 0, 640, 480)};
        saver.platform.changeMonitors({smaller, primary});
        EXPECT_EQ(saver.windowBounds(), (std::vector<Rect>{primary.bounds, smaller.bounds}));

        saver.platform.mouseDown(MouseButton::Left, Point{1100, 10});
        EXPECT_TRUE(saver.platform.quitPosted());
        EXPECT_EQ(saver.platform.cursorCount(), 0);
    });
}

TEST(SaverMonitors, AWindowWhoseMonitorChangesItsPixelsPerInchIsScaledAsAFreshOne) {
    // Two monitors of one size: after each change the main window, scaled
    // anew, shows what the other monitor's window shows.
    const Rect a = Rect::fromBounds(0, 0, 1024, 768), b = Rect::fromBounds(1024, 0, 1024, 768);
    SaverRun saver({{a, 96}, {b, 144}});
    saver.run([&] {
        const auto same = [&](const char* step) {
            saver.platform.advance(200);
            EXPECT_TRUE(saver.platform.monitorImage({a}).pixels == saver.platform.monitorImage({b}).pixels) << step;
        };
        saver.platform.changeMonitors({{a, 144}, {b, 144}});
        same("both at 144");
        saver.platform.changeMonitors({{a, 96}, {b, 96}});
        same("both back at 96");
        saver.platform.changeMonitors({{a, 120}, {b, 120}});
        same("both at 120");
    });
}

}  // namespace
}  // namespace hl
