// The saver on a real Wayland compositor (headless sway, run as an
// unprivileged user with no X display about): it covers every output as
// the headless snapshot shows it, and closes on the input that should
// close it, and only on that. A test that cannot start sway fails.
#include <signal.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e_wayland/headless_saver.h"
#include "tests/e2e_wayland/sway_session.h"
#include "tests/support/density_comparison.h"
#include "tests/support/wait_until.h"
#include "tools/snapshot/snapshot.h"

namespace hl::e2e {
namespace {

using namespace std::chrono_literals;

constexpr Rgb kGround{255, 234, 245};
constexpr Size kPrimary{1920, 1080};
constexpr Size kSecond{1280, 1024};

// Between two captures while waiting for the screen: each is a run of grim.
constexpr auto kCaptureStep = 100ms;

/// The local time in the middle of the second that began at `t`.
SystemTime localTimeAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return SystemTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec, 500};
}

/// True when the two images show a colour at the same pixels within the rectangle.
bool sameWhere(const Image& a, const Image& b, Rgb color, const Rect& within) {
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if ((a.at(x, y) == color) != (b.at(x, y) == color)) return false;
        }
    }
    return true;
}

class WaylandSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sway = std::make_unique<SwaySession>(std::vector<SwayOutput>{{kPrimary, {0, 0}}, {kSecond, {1920, 0}}});
        ASSERT_EQ(m_sway->failure(), "");
    }

    SwaySession& sway() { return *m_sway; }
    ChildProcess& run() { return *m_run; }

    /// True when the output shows the saver's ground at the points.
    bool showsGround(const std::string& output, std::initializer_list<Point> points) {
        const Image shown = sway().capture(output);
        for (const Point& p : points) {
            if (p.x >= shown.width || p.y >= shown.height || shown.at(p.x, p.y) != kGround) return false;
        }
        return true;
    }

    /// Starts the program with the pointer at rest on the primary output's
    /// ground, and waits (twenty seconds at most: the machine may be busy)
    /// until the primary output shows the saver's ground.
    void start(const std::vector<std::string>& arguments) {
        ASSERT_TRUE(sway().movePointer({60, 60}));
        std::vector<std::string> command{sway().program()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        m_run = sway().start(command, "horalune.log");
        const bool shown = waitUntil(
            [this] { return showsGround("HEADLESS-1", {{5, 5}, {1915, 5}, {100, 400}}); }, 20s, kCaptureStep);
        ASSERT_TRUE(shown) << "the saver did not cover the primary output within twenty seconds";
    }

    /// Lets the saver take what was sent.
    void settle() { std::this_thread::sleep_for(500ms); }

    void expectStillOpen(const char* after) {
        settle();
        EXPECT_TRUE(run().running()) << "the saver closed after " << after;
    }

    void expectClosed(const char* after) {
        const std::optional<int> code = run().wait(5000);
        ASSERT_TRUE(code.has_value()) << "the saver did not close within five seconds after " << after;
        EXPECT_EQ(*code, 0);
    }

private:
    std::unique_ptr<SwaySession> m_sway;
    std::unique_ptr<ChildProcess> m_run;
};

TEST_F(WaylandSaverTest, CoversThePrimaryOutputAsTheSnapshotShows) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    settle();
    const Image shown = sway().capture("HEADLESS-1");
    ASSERT_EQ(shown.size(), kPrimary);
    EXPECT_EQ(differingPixels(shown, headlessSaver(kPrimary)), 0)
        << "pixels outside the date line and the clock differ from the headless saver";
}

// The drawing moves between two buffers while the compositor holds one,
// each brought up to date where it missed changes. After seconds of ticks
// a second saver covers the first and goes (SIGTERM), so that the
// compositor shows the first one's whole buffer again: the second hand
// shows once, where the headless saver shows it at one of the seconds
// around the capture. (The other hands move on the clock's own schedule,
// so only the second hand is compared.)
TEST_F(WaylandSaverTest, UncoveredAfterSecondsOfTicksTheSecondHandShowsOnceWhereItShould) {
    constexpr Rgb kSecondHand{255, 128, 192};
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    pause(3500ms);
    auto cover = sway().start({sway().program(), "/s"}, "cover.log");
    pause(1500ms);
    kill(cover->pid(), SIGTERM);
    ASSERT_EQ(cover->wait(5000), std::optional<int>(0));
    const std::time_t before = std::time(nullptr);
    const Image shown = sway().capture("HEADLESS-1");
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(shown.size(), kPrimary);
    const Rect panel = headlessSaver(kPrimary).clockPanel;
    bool matched = false;
    for (std::time_t t = before - 1; t <= after && !matched; ++t) {
        matched = sameWhere(shown, takeSnapshot(false, kPrimary, localTimeAt(t)), kSecondHand, panel);
    }
    EXPECT_TRUE(matched) << "the second hand is not the headless saver's at any second around the capture";
}

TEST_F(WaylandSaverTest, CoversTheSecondOutputToo) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    ASSERT_TRUE(
        waitUntil([this] { return showsGround("HEADLESS-2", {{5, 5}, {1275, 5}, {100, 400}}); }, 10s, kCaptureStep))
        << "the saver did not cover the second output";
    settle();
    const Image shown = sway().capture("HEADLESS-2");
    ASSERT_EQ(shown.size(), kSecond);
    EXPECT_EQ(differingPixels(shown, headlessSaver(kSecond)), 0)
        << "pixels outside the date line and the clock differ from the headless saver";
}

TEST_F(WaylandSaverTest, FollowsOutputsThatGoAndCome) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    ASSERT_TRUE(waitUntil([this] { return showsGround("HEADLESS-2", {{5, 5}, {1275, 5}}); }, 10s, kCaptureStep));
    ASSERT_TRUE(sway().swaymsg({"output", "HEADLESS-2", "disable"}));
    expectStillOpen("an output went");
    EXPECT_TRUE(showsGround("HEADLESS-1", {{5, 5}, {1915, 5}, {100, 400}}));
    ASSERT_TRUE(sway().swaymsg({"create_output"}));
    EXPECT_TRUE(waitUntil([this] { return showsGround("HEADLESS-3", {{5, 5}, {100, 400}}); }, 10s, kCaptureStep))
        << "the saver did not cover an output that came";
    ASSERT_TRUE(sway().type("a"));
    expectClosed("a key");
}

TEST_F(WaylandSaverTest, DrawsAtTheDevicePixelsOfAnOutputOfScaleTwo) {
    ASSERT_TRUE(sway().swaymsg({"output", "HEADLESS-1", "scale", "2"}));
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    settle();
    const Image shown = sway().capture("HEADLESS-1");
    ASSERT_EQ(shown.size(), kPrimary);
    // Twice the pixels per inch: the window is laid out at 960 x 540 logical
    // pixels and drawn at twice that, as on a display of 192 pixels per inch.
    EXPECT_EQ(differingPixels(shown, headlessSaver(kPrimary, 192)), 0)
        << "pixels outside the date line and the clock differ from the headless saver at 192 pixels per inch";
}

TEST_F(WaylandSaverTest, AnOutputOfScaleTwoBesideOneOfScaleOneShowsTheSameDesign) {
    // 3840 x 2160 at scale 2 is 1920 x 1080 logical pixels, as the first
    // output at scale 1: each drawn at its own scale, the second reduced
    // by a box filter looks like the first.
    ASSERT_TRUE(sway().swaymsg({"output", "HEADLESS-2", "mode", "3840x2160", "scale", "2"}));
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    ASSERT_TRUE(
        waitUntil([this] { return showsGround("HEADLESS-2", {{10, 10}, {3830, 10}, {200, 800}}); }, 10s, kCaptureStep))
        << "the saver did not cover the output of scale 2";
    settle();
    const Image design = sway().capture("HEADLESS-1"), dense = sway().capture("HEADLESS-2");
    ASSERT_EQ(design.size(), kPrimary);
    ASSERT_EQ(dense.size(), (Size{3840, 2160}));
    std::string figures;
    EXPECT_EQ(compareWithDesign(design, reduceTo(dense, kPrimary), &figures), "") << figures;
}

TEST_F(WaylandSaverTest, EndsOnAKey) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    ASSERT_TRUE(sway().type("a"));
    expectClosed("a key");
}

TEST_F(WaylandSaverTest, EndsOnAPointerMoveButNotOverTheClockPanelNorOnTheWheel) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    const Rect panel = headlessSaver(kPrimary).clockPanel;
    const Point centre{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2};
    ASSERT_TRUE(sway().movePointer(centre));
    ASSERT_TRUE(sway().movePointer({centre.x + 20, centre.y + 20}));
    expectStillOpen("a move over the clock panel");
    sway().wheel();
    expectStillOpen("a turn of the wheel");
    ASSERT_TRUE(sway().movePointer({60, 60}));
    ASSERT_TRUE(sway().movePointer({80, 80}));
    expectClosed("a move of 20 pixels");
}

TEST_F(WaylandSaverTest, EndsOnAClick) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    sway().click();
    expectClosed("a click");
}

TEST_F(WaylandSaverTest, AsWallpaperSurvivesInputAndEndsOnSigterm) {
    ASSERT_NO_FATAL_FAILURE(start({"-root"}));
    ASSERT_TRUE(sway().type("a"));
    ASSERT_TRUE(sway().movePointer({200, 200}));
    sway().click();
    expectStillOpen("input over a wallpaper");
    kill(run().pid(), SIGTERM);
    expectClosed("SIGTERM");
}

// As the README gives it, without -w: a later timeout (the lock) runs while
// the saver still shows.
TEST_F(WaylandSaverTest, SwayidleStartsItAfterTwoSecondsWithoutInputAndTheLockStillComes) {
    const auto started = std::chrono::steady_clock::now();
    const std::string locked = (sway().folder() / "locked").string();
    auto idle = sway().start({"swayidle", "timeout", "2", sway().program() + " /s", "timeout", "4", "touch " + locked},
                             "swayidle.log");
    const bool shown =
        waitUntil([this] { return showsGround("HEADLESS-1", {{5, 5}, {1915, 5}, {100, 400}}); }, 15s, kCaptureStep);
    ASSERT_TRUE(shown) << "swayidle did not start the saver";
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_TRUE(waitUntil([&] { return std::filesystem::exists(locked); }, 10s))
        << "the lock's timeout did not run while the saver showed";
    EXPECT_TRUE(showsGround("HEADLESS-1", {{5, 5}, {1915, 5}}));
    ASSERT_TRUE(sway().type("a"));
    EXPECT_TRUE(waitUntil([this] { return !showsGround("HEADLESS-1", {{5, 5}, {1915, 5}}); }, 5s, kCaptureStep))
        << "the saver swayidle started did not end on a key";
}

}  // namespace
}  // namespace hl::e2e
