// The saver on a real Wayland compositor (headless sway, run as an
// unprivileged user with no X display about): it covers every output as
// the headless snapshot shows it, and closes on the input that should
// close it, and only on that. A test that cannot start sway fails.
#include <signal.h>

#include <chrono>
#include <ctime>
#include <thread>

#include <gtest/gtest.h>

#include "saver/main_u.h"
#include "tests/e2e_wayland/sway_session.h"
#include "tests/support/program_window.h"
#include "tools/snapshot/snapshot.h"

namespace hl::e2e {
namespace {

using namespace std::chrono_literals;

constexpr Rgb kGround{255, 234, 245};
constexpr Size kPrimary{1920, 1080};
constexpr Size kSecond{1280, 1024};

template <class Predicate>
bool waitUntil(Predicate done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

SystemTime localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return SystemTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec, 0};
}

/// Where the saver shows the time at a display size: the date line and
/// the clock panel, as the window lays them out headless.
struct TimeAreas {
    Rect dateLine;
    Rect clockPanel;
};

TimeAreas timeAreasAt(Size display) {
    HeadlessOptions options;
    options.display = display;
    test::ProgramWindow<Tmain> window(options);
    TimeAreas areas;
    window.run([&] {
        window.platform.processPending();
        areas = TimeAreas{window.form->ClockStatus1->BoundsRect(), window.form->Panel2->BoundsRect()};
    });
    return areas;
}

/// The number of pixels outside the time areas where the capture differs
/// from the headless snapshot at the same size.
int differingPixels(const Image& shown, Size size) {
    const Image expected = takeSnapshot(false, size, localNow());
    const TimeAreas areas = timeAreasAt(size);
    int differing = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Point p{x, y};
            if (areas.dateLine.contains(p) || areas.clockPanel.contains(p)) continue;
            if (shown.at(x, y) != expected.at(x, y)) ++differing;
        }
    }
    return differing;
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
    /// ground, and waits (ten seconds at most: the machine may be busy)
    /// until the primary output shows the saver's ground.
    void start(const std::vector<std::string>& arguments) {
        ASSERT_TRUE(sway().movePointer({60, 60}));
        std::vector<std::string> command{sway().program()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        m_run = sway().start(command, "horalune.log");
        const bool shown = waitUntil([this] { return showsGround("HEADLESS-1", {{5, 5}, {1915, 5}, {100, 400}}); }, 10s);
        ASSERT_TRUE(shown) << "the saver did not cover the primary output within ten seconds";
    }

    /// Lets the saver take what was sent.
    void settle() { std::this_thread::sleep_for(500ms); }

    void expectStillOpen(const char* after) {
        settle();
        EXPECT_TRUE(run().running()) << "the saver closed after " << after;
    }

    void expectClosed(const char* after) {
        const std::optional<int> code = run().wait(3000);
        ASSERT_TRUE(code.has_value()) << "the saver did not close within three seconds after " << after;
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
    EXPECT_EQ(differingPixels(shown, kPrimary), 0)
        << "pixels outside the date line and the clock differ from the snapshot";
}

TEST_F(WaylandSaverTest, EndsOnAKey) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    ASSERT_TRUE(sway().type("a"));
    expectClosed("a key");
}

TEST_F(WaylandSaverTest, EndsOnAPointerMoveButNotOverTheClockPanelNorOnTheWheel) {
    ASSERT_NO_FATAL_FAILURE(start({"/s"}));
    const Rect panel = timeAreasAt(kPrimary).clockPanel;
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

}  // namespace
}  // namespace hl::e2e
