// The saver on a display of several monitors: one window on each, all ended
// by input to any, following monitors that come, go or change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "startup/run_program.h"

namespace hl {
namespace {

// The primary in the middle, one monitor to its right and one left of and
// above it.
const Monitor primary{Rect::fromBounds(0, 0, 1024, 768), 96, MonitorId{1}};
const Monitor right{Rect::fromBounds(1024, 0, 800, 600), 96, MonitorId{2}};
const Monitor leftAbove{Rect::fromBounds(-640, -100, 640, 480), 96, MonitorId{3}};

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

TEST(SaverMonitors, LayoutChangesAreFollowedByIdentity) {
    // Each monitor with an identity of its own; a moved or resized one keeps it.
    const Monitor p{primary.bounds, 96, MonitorId{1}}, r{right.bounds, 96, MonitorId{2}},
        l{leftAbove.bounds, 96, MonitorId{3}};
    const Monitor rMoved{Rect::fromBounds(1024, 100, 800, 600), 96, r.id};
    const Monitor rLarger{Rect::fromBounds(1024, 0, 1280, 1024), 96, r.id};
    const Monitor mirror{primary.bounds, 96, MonitorId{4}};
    const Monitor inside{Rect::fromBounds(100, 100, 640, 480), 96, MonitorId{5}};
    const Monitor other{Rect::fromBounds(0, 0, 1280, 1024), 96, MonitorId{6}};
    struct Case {
        const char* name;
        std::vector<Monitor> before, after;
        MonitorId main;  // the monitor the main form stands on after the change
    };
    const Case cases[] = {
        {"a monitor switched off loses its form", {p, r, l}, {p, l}, p.id},
        {"a monitor switched on gets one", {p, r}, {p, l, r}, p.id},
        {"a moved monitor keeps its form, placed anew", {p, r}, {p, rMoved}, p.id},
        {"a monitor of another mode keeps its form", {p, r}, {p, rLarger}, p.id},
        {"another monitor made primary: no form moves", {p, r, l}, {r, p, l}, p.id},
        {"the primary gone: the main form takes the new primary's place", {p, r, l}, {r, l}, r.id},
        {"mirrored monitors get a form each", {p}, {p, mirror}, p.id},
        {"a monitor inside another gets a form of its own", {p, r}, {p, inside, r}, p.id},
        {"every monitor replaced", {p, r}, {other}, other.id},
    };
    for (const Case& c : cases) {
        SaverRun saver(c.before);
        saver.run([&] {
            std::map<std::uint64_t, NativeWindow*> before;
            for (NativeWindow* w : saver.platform.shownWindows()) before[saver.platform.monitorOf(*w).value] = w;
            saver.platform.changeMonitors(c.after);
            // One window on each monitor, at its rectangle; the windows of
            // the monitors that stayed are the ones they had.
            std::vector<NativeWindow*> shown = saver.platform.shownWindows();
            ASSERT_EQ(shown.size(), c.after.size()) << c.name;
            for (const Monitor& m : c.after) {
                const auto on = std::find_if(shown.begin(), shown.end(), [&](NativeWindow* w) {
                    return saver.platform.monitorOf(*w) == m.id;
                });
                ASSERT_NE(on, shown.end()) << c.name << ": no window on monitor " << m.id.value;
                EXPECT_EQ(saver.platform.screenBounds(**on), m.bounds) << c.name << ", monitor " << m.id.value;
                EXPECT_TRUE(saver.platform.isTopMost(**on)) << c.name << ", monitor " << m.id.value;
                if (before.count(m.id.value) && m.id != c.main) {
                    EXPECT_EQ(*on, before[m.id.value]) << c.name << ": monitor " << m.id.value << " has a new window";
                }
            }
            // The keyboard is the main form's, and input ends the run.
            ASSERT_NE(saver.platform.focusedWindow(), nullptr) << c.name;
            EXPECT_EQ(saver.platform.monitorOf(*saver.platform.focusedWindow()), c.main) << c.name;
            EXPECT_EQ(saver.platform.focusedWindow(), before[c.before.front().id.value]) << c.name;
            EXPECT_EQ(saver.platform.cursorCount(), -1) << c.name;
            EXPECT_FALSE(saver.platform.quitPosted()) << c.name;
            saver.platform.keyDown('A');
            EXPECT_TRUE(saver.platform.quitPosted()) << c.name;
            EXPECT_EQ(saver.platform.cursorCount(), 0) << c.name;
        });
    }
}

TEST(SaverMonitors, AWindowPlacedAnewIsDrawnWhole) {
    // Two monitors of one size, one of them then larger, moved, or moved
    // back: it shows exactly what a window of that size shows.
    const Monitor a{Rect::fromBounds(0, 0, 1024, 768), 96, MonitorId{1}};
    const Monitor b{Rect::fromBounds(1024, 0, 800, 600), 96, MonitorId{2}};
    const Monitor c{Rect::fromBounds(2048, 0, 1024, 768), 96, MonitorId{3}};
    const Monitor bSteps[] = {{Rect::fromBounds(1024, 0, 1024, 768), 96, b.id},
                              {Rect::fromBounds(3072, 0, 1024, 768), 96, b.id},
                              {Rect::fromBounds(1024, 0, 1024, 768), 96, b.id}};
    SaverRun saver({a, b, c});
    saver.run([&] {
        for (const Monitor& step : bSteps) {
            saver.platform.changeMonitors({a, step, c});
            // A clock laid out anew shows its hands from the next second on.
            saver.platform.advance(1100);
            const Image shown = saver.platform.monitorImage(step), expected = saver.platform.monitorImage(a);
            Rect differs;
            for (int y = 0; y < shown.height; ++y)
                for (int x = 0; x < shown.width; ++x)
                    if (shown.at(x, y) != expected.at(x, y)) differs = differs.unite(Rect::fromBounds(x, y, 1, 1));
            EXPECT_TRUE(differs.isEmpty()) << "at " << step.bounds.left << ": differs in " << differs.left << ","
                                           << differs.top << " - " << differs.right << "," << differs.bottom;
            EXPECT_TRUE(saver.platform.monitorImage(c).pixels == saver.platform.monitorImage(a).pixels)
                << step.bounds.left;
        }
    });
}

TEST(SaverMonitors, APlaceOrSizeChangedIsNoMoveOfThePointer) {
    // The pointer rests at one place of the screen, on the ground, while its
    // monitor moves under it: the position it then reports only records the
    // reference point; a real move of 3 on both axes after that closes (3
    // logical pixels: 5 device pixels from there at 144 ppi).
    const Monitor a{Rect::fromBounds(0, 0, 1024, 768), 96, MonitorId{1}};
    const Monitor b{Rect::fromBounds(1024, 0, 800, 600), 96, MonitorId{2}};
    struct Case {
        const char* name;
        Monitor changed;
        Point resting;
        int closingStep = 3;  // device pixels
    };
    const Case cases[] = {
        {"the primary moved", {Rect::fromBounds(50, 40, 1024, 768), 96, a.id}, {100, 75}},
        {"the primary larger", {Rect::fromBounds(0, 0, 1280, 1024), 96, a.id}, {100, 75}},
        {"the primary at another resolution", {a.bounds, 144, a.id}, {100, 75}, 5},
        {"the other moved", {Rect::fromBounds(1024, 30, 800, 600), 96, b.id}, {1124, 75}},
    };
    for (const Case& c : cases) {
        SaverRun saver({a, b});
        saver.run([&] {
            saver.platform.mouseMove(c.resting);
            saver.platform.changeMonitors({c.changed.id == a.id ? c.changed : a, c.changed.id == b.id ? c.changed : b});
            saver.platform.mouseMove(c.resting);
            saver.platform.mouseMove(Point{c.resting.x + 2, c.resting.y + 2});
            EXPECT_FALSE(saver.platform.quitPosted()) << c.name;
            saver.platform.mouseMove(Point{c.resting.x + c.closingStep, c.resting.y + c.closingStep});
            EXPECT_TRUE(saver.platform.quitPosted()) << c.name;
        });
    }
}

TEST(SaverMonitors, AWindowWhoseMonitorChangesItsPixelsPerInchIsScaledAsAFreshOne) {
    // Two monitors of one size: after each change the main window, scaled
    // anew, shows what the other monitor's window shows.
    const Rect a = Rect::fromBounds(0, 0, 1024, 768), b = Rect::fromBounds(1024, 0, 1024, 768);
    SaverRun saver({{a, 96, {}}, {b, 144, {}}});
    saver.run([&] {
        const auto same = [&](const char* step) {
            saver.platform.advance(200);
            EXPECT_TRUE(saver.platform.monitorImage({a, 96, {}}).pixels == saver.platform.monitorImage({b, 96, {}}).pixels) << step;
        };
        saver.platform.changeMonitors({{a, 144, {}}, {b, 144, {}}});
        same("both at 144");
        saver.platform.changeMonitors({{a, 96, {}}, {b, 96, {}}});
        same("both back at 96");
        saver.platform.changeMonitors({{a, 120, {}}, {b, 120, {}}});
        same("both at 120");
    });
}

}  // namespace
}  // namespace hl
