// horalune.scr under Wine on a virtual display, driven as a user drives it:
// the saver's take-over of the screen and its exit on input, the switches
// that end at once, and the about window with its two ways to close.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>

#include "tests/e2e_wine/about_picture_comparison.h"
#include "tests/e2e_wine/wine_suite.h"
#include "tests/support/reference_image.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

// Set by the build: the program under test, the snapshot tool and a scratch directory.
constexpr const char* kScreensaver = HL_HORALUNE_SCR;
constexpr const char* kSnapshotTool = HL_SNAPSHOT_TOOL;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr Rgb kSaverGround{255, 234, 245};
constexpr int kAboutWidth = 388, kAboutHeight = 203;
// The CLOSE button's centre and a point off it, in client coordinates.
constexpr Point kCloseButton{280 + 89 / 2, 168 + 22 / 2};
constexpr Point kOffButton{200, 195};

// Wine starts its desktop process with the first program, which takes seconds.
constexpr int kStartMs = 60000;
constexpr int kExitMs = 15000;
// Long enough for Wine to hand an input event to the program and for it to react.
constexpr int kSettleMs = 800;

/// Every pixel of the rectangle has the colour.
bool allOf(const Image& image, Rgb color) {
    for (Rgb c : image.pixels)
        if (c != color) return false;
    return true;
}

class WineEndToEnd : public WineSuite<kScreenWidth, kScreenHeight> {
protected:
    std::unique_ptr<ChildProcess> launch(const std::vector<std::string>& args) {
        return wine->start(kScreensaver, args);
    }

    /// Waits for a viewable top-level window of that name to satisfy the condition.
    template <typename Condition>
    std::optional<XWindowInfo> waitForWindow(const std::string& name, ChildProcess& program, Condition condition) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
        while (std::chrono::steady_clock::now() < deadline && program.running()) {
            std::optional<XWindowInfo> window = x->findWindow(name);
            if (window && condition(*window)) return window;
            pause(50ms);
        }
        return std::nullopt;
    }

    /// Waits for the saver window to cover the screen in its ground colour.
    std::optional<XWindowInfo> waitForSaver(ChildProcess& program) {
        return waitForWindow("Merivane Clock", program, [this](const XWindowInfo& w) {
            return w.bounds == Rect{0, 0, kScreenWidth, kScreenHeight} && x->pixel({kScreenWidth / 2, 5}) == kSaverGround &&
                   x->pixel({kScreenWidth - 30, kScreenHeight / 2}) == kSaverGround;
        });
    }

    std::optional<XWindowInfo> waitForAbout(ChildProcess& program) {
        return waitForWindow("Horalune", program, [this](const XWindowInfo& w) {
            return x->pixel({w.bounds.right - 10, w.bounds.top + 100}) == Rgb{236, 255, 245} &&
                   x->pixel({w.bounds.left + 20, w.bounds.top + 100}) == Rgb{162, 230, 167};
        });
    }

    /// The program is still running after the events sent so far have had time to act.
    static bool staysOpen(ChildProcess& program) { return !program.wait(kSettleMs); }

    static void expectEndsWithZero(ChildProcess& program, const char* after) {
        std::optional<int> exit = program.wait(kExitMs);
        ASSERT_TRUE(exit.has_value()) << "the program did not end after " << after;
        EXPECT_EQ(*exit, 0) << "after " << after;
    }
};

TEST_F(WineEndToEnd, SaverCoversTheScreenAndClosesOnlyOnAMoveOfThreeOnBothAxes) {
    // The pointer rests over the clock panel, which reports no movement to the window.
    x->moveTo({kScreenWidth / 2, kScreenHeight / 2});
    auto saver = launch({"/s"});
    ASSERT_TRUE(waitForSaver(*saver)) << "the saver did not cover the screen";

    // The ground strip above the date line and beside the clock panel.
    EXPECT_TRUE(allOf(x->capture({0, 0, kScreenWidth, 19}), kSaverGround));
    EXPECT_TRUE(allOf(x->capture({kScreenWidth - 158, 88, kScreenWidth, kScreenHeight - 91}), kSaverGround));
    EXPECT_TRUE(waitUntil([] { return x->cursorHidden(); }, std::chrono::milliseconds(kSettleMs)))
        << "the pointer is visible over the saver";

    const Point reference{990, 290};
    x->moveTo(reference);
    EXPECT_TRUE(staysOpen(*saver)) << "the first movement report closed the saver";
    x->moveTo({reference.x + 2, reference.y + 10});
    EXPECT_TRUE(staysOpen(*saver)) << "2 right and 10 down closed the saver";
    x->moveTo({reference.x + 1, reference.y + 300});
    EXPECT_TRUE(staysOpen(*saver)) << "300 down and 1 right closed the saver";
    // Shift+Tab cannot be tried: Shift goes down first, and a key alone closes the saver.
    x->keys({XK_Tab});
    EXPECT_TRUE(staysOpen(*saver)) << "Tab closed the saver";
    x->click(4);
    x->click(5);
    EXPECT_TRUE(staysOpen(*saver)) << "the wheel closed the saver";
    EXPECT_TRUE(x->cursorHidden());

    x->moveTo({reference.x + 3, reference.y + 3});
    expectEndsWithZero(*saver, "a move of 3 right and 3 down");
    EXPECT_TRUE(waitUntil([] { return !x->cursorHidden(); }, std::chrono::milliseconds(kSettleMs)))
        << "the pointer did not come back";
}

TEST_F(WineEndToEnd, SaverClosesOnAKey) {
    x->moveTo({kScreenWidth / 2, kScreenHeight / 2});
    auto saver = launch({"/s"});
    ASSERT_TRUE(waitForSaver(*saver)) << "the saver did not cover the screen";
    pause(std::chrono::milliseconds(kSettleMs));
    x->keys({XK_a});
    expectEndsWithZero(*saver, "a key press");
    EXPECT_TRUE(waitUntil([] { return !x->cursorHidden(); }, std::chrono::milliseconds(kSettleMs)))
        << "the pointer did not come back";
}

TEST_F(WineEndToEnd, HostRequestsOtherThanSaverAndConfigureEndAtOnceWithoutAWindow) {
    const std::vector<std::vector<std::string>> requests{{"/p", "1234"}, {"/a", "1234"}, {"/x"}};
    for (const auto& args : requests) {
        SCOPED_TRACE(args.front());
        auto program = launch(args);
        bool windowSeen = false;
        std::optional<int> exit;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
        while (!(exit = program->wait(30)) && std::chrono::steady_clock::now() < deadline) {
            for (const XWindowInfo& w : x->topLevelWindows())
                if (w.bounds.width() > 1 && w.bounds.height() > 1) windowSeen = true;
        }
        ASSERT_TRUE(exit.has_value()) << "the program did not end";
        EXPECT_EQ(*exit, 0);
        EXPECT_FALSE(windowSeen) << "a window was shown";
    }
}

TEST_F(WineEndToEnd, AboutWindowLooksAsTheSnapshotAndClosesOnlyOnAClickOnClose) {
    std::filesystem::create_directories(kScratchDir);
    const std::string snapshot = std::string(kScratchDir) + "/about_snapshot.png";
    ASSERT_EQ(std::system((std::string(kSnapshotTool) + " --about --out " + snapshot).c_str()), 0);
    Image expected;
    ASSERT_TRUE(readPng(snapshot, expected));

    x->moveTo({2, 2});
    auto about = launch({});
    std::optional<XWindowInfo> window = waitForAbout(*about);
    ASSERT_TRUE(window) << "the about window did not appear";
    EXPECT_EQ(window->bounds.width(), kAboutWidth);
    EXPECT_EQ(window->bounds.height(), kAboutHeight);
    pause(std::chrono::milliseconds(kSettleMs));
    for (const std::string& fault : compareAboutPictures(expected, x->capture(window->bounds)))
        ADD_FAILURE() << "about window against " << snapshot << ": " << fault;

    Point origin{window->bounds.left, window->bounds.top};
    x->moveTo({origin.x + kCloseButton.x, origin.y + kCloseButton.y});
    x->press(1);
    x->moveTo({origin.x + kOffButton.x, origin.y + kOffButton.y});
    x->release(1);
    EXPECT_TRUE(staysOpen(*about)) << "a press on CLOSE released off it closed the window";
    x->moveTo({origin.x + kCloseButton.x, origin.y + kCloseButton.y});
    x->click(1);
    expectEndsWithZero(*about, "a click on CLOSE");
}

TEST_F(WineEndToEnd, AboutWindowClosesWithTheCloseBox) {
    auto about = launch({"/c"});
    std::optional<XWindowInfo> window = waitForAbout(*about);
    ASSERT_TRUE(window) << "the about window did not appear";
    EXPECT_EQ((Size{window->bounds.width(), window->bounds.height()}), (Size{kAboutWidth, kAboutHeight}));
    x->sendDeleteWindow(window->id);
    expectEndsWithZero(*about, "the close box");
}

TEST_F(WineEndToEnd, AboutWindowWithAHandleAfterTheSwitchClosesWithAltF4) {
    auto about = launch({"/c:1234"});
    std::optional<XWindowInfo> window = waitForAbout(*about);
    ASSERT_TRUE(window) << "the about window did not appear";
    EXPECT_EQ((Size{window->bounds.width(), window->bounds.height()}), (Size{kAboutWidth, kAboutHeight}));
    x->moveTo({window->bounds.left + 150, window->bounds.top + 100});
    pause(std::chrono::milliseconds(kSettleMs));
    x->keys({XK_Alt_L, XK_F4});
    expectEndsWithZero(*about, "Alt+F4");
}

}  // namespace
}  // namespace hl
