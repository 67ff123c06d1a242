// The native program on a real Xorg with three RandR monitors (the dummy
// video driver): the saver covers each monitor at its size, input on any of
// them ends it, it follows the primary and monitors switched off, and a
// small host window shows the miniature of its monitor's layout; under
// XScreenSaver each monitor gets a saver of its own.
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "gfx/area_average.h"
#include "platform/posix/posix_local_time.h"
#include "tests/e2e_x11/daemon_home.h"
#include "tests/support/child_process.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"
#include "tests/support/xorg_server.h"
#include "tools/snapshot/snapshot.h"

namespace hl::e2e {
namespace {

using namespace std::chrono_literals;

// Drives the saver on a live X server and checks it from a second client, which reads windows and
// pixels and injects input. Expected pictures come from takeSnapshot, drawn without a display, so
// a match means that layout and drawing on the server agree with the headless path. The suite
// shares one server, and SetUp switches its monitors back on before each test, because tests
// change outputs. A typical test calls start, polls with waitForSavers, pauses for the drawing to
// finish, compares pixels, then ends the run and checks its exit code.
constexpr Rgb kGround{255, 234, 245};

/// The pixels of a monitor's picture that differ from the headless snapshot
/// of that size, leaving out the date line and the clock panel, which show
/// the time.
int differingFromSnapshot(const Image& shown) {
    // Drawn at the captured picture's own size, so both images can be indexed with the same x and
    // y.
    const Image expected = takeSnapshot(false, shown.size(), readPosixLocalTime());
    const Rect dateLine{0, 19, shown.width, 51};
    // The panel's margins are fixed and its size is not: on a 1920 x 1080 picture the edges are
    // 189, 88, 1761 and 989. A change to the layout's margins has to be made here too.
    const Rect clockPanel{189, 88, shown.width - 159, shown.height - 91};
    int differing = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const Point p{x, y};
            if (!dateLine.contains(p) && !clockPanel.contains(p) && shown.at(x, y) != expected.at(x, y)) ++differing;
        }
    return differing;
}

/// One Xorg for the suite; each test starts with the three monitors on.
class XorgMonitorsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<XorgServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a client that was never made.
        ASSERT_TRUE(s_server->running()) << "the multi-monitor tests need a real Xorg: " << s_server->failure();
        // Needed before each test, not once: a test that switches an output off leaves it off for
        // the next one.
        ASSERT_TRUE(s_server->useThreeMonitors()) << "xrandr could not switch the three monitors on";
        m_client = std::make_unique<XTestClient>(s_server->name());
        ASSERT_TRUE(m_client->connected());
    }

    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{HORALUNE_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return std::make_unique<ChildProcess>(argv, std::map<std::string, std::string>{{"DISPLAY", s_server->name()}},
                                              "", "");
    }
    /// The shown top-level windows' rectangles, left to right.
    std::vector<Rect> windowRects() {
        std::vector<Rect> rects;
        for (const XWindowInfo& w : m_client->topLevelWindows()) rects.push_back(w.bounds);
        std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
        return rects;
    }
    /// Waits until the windows cover exactly these rectangles, each showing
    /// the ground at its top corners.
    bool waitForSavers(const std::vector<Rect>& expected) {
        return waitUntil(
            [&] {
                if (windowRects() != expected) return false;
                for (const Rect& r : expected)
                    if (m_client->pixel({r.left, r.top}) != kGround || m_client->pixel({r.right - 1, r.top}) != kGround)
                        return false;
                return true;
            },
            30s);
    }
    /// True when one of the shown top-level windows holds the keyboard focus.
    bool focusOnAWindow() {
        const unsigned long focus = m_client->focus();
        const std::vector<XWindowInfo> windows = m_client->topLevelWindows();
        return std::any_of(windows.begin(), windows.end(), [focus](const XWindowInfo& w) { return w.id == focus; });
    }
    std::vector<Rect> allMonitors() const { return {kXorgMonitors[0], kXorgMonitors[1], kXorgMonitors[2]}; }

    // Static because GoogleTest builds a new fixture object for each test, while the server has to
    // outlive them all.
    static std::unique_ptr<XorgServer> s_server;
    std::unique_ptr<XTestClient> m_client;
};

std::unique_ptr<XorgServer> XorgMonitorsTest::s_server;

TEST_F(XorgMonitorsTest, TheSaverCoversEachMonitorAtItsSizeAndAMoveOnTheThirdEndsAll) {
    auto run = start({"/s"});
    ASSERT_TRUE(waitForSavers(allMonitors())) << "windows: " << windowRects().size();
    // waitForSavers has looked only at the top corners; the pause lets the rest of each picture
    // arrive before it is compared.
    std::this_thread::sleep_for(500ms);
    for (const Rect& monitor : kXorgMonitors)
        EXPECT_EQ(differingFromSnapshot(m_client->capture(monitor)), 0)
            << "the monitor at " << monitor.left << "," << monitor.top << " differs from the snapshot of its size";
    EXPECT_TRUE(m_client->cursorHidden());

    const Rect third = kXorgMonitors[2];
    m_client->moveTo({third.left + 100, third.top + 10});
    // Without this pause the check below could pass merely because the program had not yet handled
    // the first move.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(run->wait(0), std::nullopt) << "the first report only records the reference point";
    m_client->moveTo({third.left + 110, third.top + 20});
    // Comparing the optional with 0 fails both when the run is still going after 3 s and when it
    // ended with another code.
    EXPECT_EQ(run->wait(3000), 0);
    EXPECT_FALSE(m_client->cursorHidden());
    EXPECT_TRUE(waitUntil([&] { return windowRects().empty(); }, 3s));
}

TEST_F(XorgMonitorsTest, TheSaverAndTheAboutWindowFollowThePrimary) {
    ASSERT_TRUE(s_server->xrandr({"--output", kXorgOutputs[1], "--primary"}));
    auto run = start({"/s"});
    ASSERT_TRUE(waitForSavers(allMonitors()));
    // The primary's window holds the keyboard, laid out at its monitor's size.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(differingFromSnapshot(m_client->capture(kXorgMonitors[1])), 0);
    // Latin-1 keysyms equal their character codes, so 'a' serves as XK_a.
    m_client->keys({'a'});
    EXPECT_EQ(run->wait(3000), 0);

    auto about = start({"/c"});
    ASSERT_TRUE(waitUntil([&] { return m_client->findWindow("Horalune").has_value(); }, 30s));
    const Rect second = kXorgMonitors[1];
    // Centred on the second monitor: x starts from that monitor's left edge, while y assumes its
    // top is at 0. On a 1920 x 1080 monitor the offsets would be 766 and 438, the halves rounded
    // down.
    EXPECT_EQ(m_client->findWindow("Horalune")->bounds,
              Rect::fromBounds(second.left + (second.width() - 388) / 2, (second.height() - 203) / 2, 388, 203));
    about->kill();
}

TEST_F(XorgMonitorsTest, AMonitorSwitchedOffLosesItsWindowAndNothingElseChanges) {
    auto run = start({"/s"});
    ASSERT_TRUE(waitForSavers(allMonitors()));
    ASSERT_TRUE(s_server->xrandr({"--output", kXorgOutputs[2], "--off"}));
    EXPECT_TRUE(waitUntil([&] { return windowRects() == std::vector<Rect>{kXorgMonitors[0], kXorgMonitors[1]}; },
                          5s))
        << "windows: " << windowRects().size();
    // Time for a wrong exit or a wrong redraw to show itself, since the window list alone can
    // settle sooner.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(run->wait(0), std::nullopt);
    for (const Rect& monitor : {kXorgMonitors[0], kXorgMonitors[1]})
        EXPECT_EQ(differingFromSnapshot(m_client->capture(monitor)), 0);
    EXPECT_TRUE(m_client->cursorHidden());
    m_client->keys({'a'});
    EXPECT_EQ(run->wait(3000), 0);
}

TEST_F(XorgMonitorsTest, AMonitorOffBackAndOffAgainLeavesTheKeyboardWithTheSaver) {
    auto run = start({"/s"});
    ASSERT_TRUE(waitForSavers(allMonitors()));
    const std::vector<Rect> withoutSecond{kXorgMonitors[0], kXorgMonitors[2]};
    ASSERT_TRUE(s_server->xrandr({"--output", kXorgOutputs[1], "--off"}));
    ASSERT_TRUE(waitForSavers(withoutSecond)) << "windows: " << windowRects().size();
    ASSERT_TRUE(s_server->xrandr({"--output", kXorgOutputs[1], "--mode", "1280x1024", "--pos", "1920x0"}));
    ASSERT_TRUE(waitForSavers(allMonitors())) << "windows: " << windowRects().size();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(focusOnAWindow()) << "the focus is on " << m_client->focus();
    // The pointer rests where no window will be: keys reach the saver only
    // through the focus.
    m_client->moveTo({2500, 500});
    ASSERT_TRUE(s_server->xrandr({"--output", kXorgOutputs[1], "--off"}));
    ASSERT_TRUE(waitForSavers(withoutSecond)) << "windows: " << windowRects().size();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(focusOnAWindow()) << "the focus is on " << m_client->focus();
    EXPECT_EQ(run->wait(0), std::nullopt);
    m_client->keys({'a'});
    EXPECT_EQ(run->wait(3000), 0) << "a key no longer ends the saver";
}

TEST_F(XorgMonitorsTest, AWindowOnAScreenThatGrowsIsDrawnWhole) {
    // The primary moves back and forth between the right end of a screen
    // 3328 wide and a place that makes it 3584 x 1080.
    const Rect first = kXorgMonitors[0];
    const Rect narrow = Rect::fromBounds(2048, 0, 1280, 1024), wide = Rect::fromBounds(2304, 28, 1280, 1024);
    const auto placeSecond = [&](const Rect& at) {
        return s_server->xrandr({"--output", kXorgOutputs[2], "--off", "--output", kXorgOutputs[1], "--mode",
                                 "1280x1024", "--primary", "--pos",
                                 std::to_string(at.left) + "x" + std::to_string(at.top)});
    };
    ASSERT_TRUE(placeSecond(narrow));
    // The pointer rests on the moving window's ground in either place, at
    // other window coordinates in each.
    const Point resting{2400, 80};
    m_client->moveTo(resting);
    auto run = start({"/s"});
    ASSERT_TRUE(waitForSavers({first, narrow}));
    for (int round = 0; round < 10; ++round) {
        const Rect at = round % 2 == 0 ? wide : narrow;
        ASSERT_TRUE(placeSecond(at));
        // Within 3 s both monitors show the whole picture: the band along
        // the bottom, the pictures, the ground at every corner.
        EXPECT_TRUE(waitUntil(
            [&] {
                return windowRects() == std::vector<Rect>{first, at} && differingFromSnapshot(m_client->capture(at)) == 0 &&
                       differingFromSnapshot(m_client->capture(first)) == 0;
            },
            3s))
            << "round " << round << ": " << differingFromSnapshot(m_client->capture(at))
            << " pixels differ on the moved monitor, " << differingFromSnapshot(m_client->capture(first))
            << " on the other";
    }
    EXPECT_EQ(run->wait(0), std::nullopt) << "the saver ended with the pointer at rest";
    m_client->keys({'a'});
    EXPECT_EQ(run->wait(3000), 0);
}

TEST_F(XorgMonitorsTest, ASmallHostOnTheFirstMonitorShowsTheMiniatureOfThatMonitor) {
    const Size hostSize{320, 200};
    const unsigned long host = m_client->mapBlackWindow(Rect::fromBounds(100, 100, hostSize.width, hostSize.height));
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", host);
    auto run = start({"-window-id", id});
    ASSERT_TRUE(waitUntil([&] { return m_client->pixel({100, 100}) == kGround; }, 30s));
    std::this_thread::sleep_for(1500ms);
    const Image shown = m_client->capture(Rect::fromBounds(100, 100, hostSize.width, hostSize.height));

    // The picture of the first monitor's layout, scaled down by area averaging.
    const Image full = takeSnapshot(false, kXorgMonitors[0].size(), readPosixLocalTime());
    std::vector<std::uint32_t> source, scaled(std::size_t(hostSize.width * hostSize.height));
    // Packs each pixel as 0xRRGGBB, the form the scaler works on; the ground becomes 0xFFEAF5. The
    // comparison below unpacks it with the same shifts.
    for (const Rgb& p : full.pixels) source.push_back(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
    scaleAreaAverage(PixelBlock{source.data(), full.size(), full.width},
                     PixelBlock{scaled.data(), hostSize, hostSize.width});
    // Outside the scaled date line and clock panel every pixel matches (the
    // whole screen's 4224 x 1080 layout would be squashed sideways).
    const Rect dateLine{0, 19 * 200 / 1080, 320, 51 * 200 / 1080 + 1};
    // Works out to 31, 16, 294 and 184. The literals repeat the first monitor's 1920 x 1080 and
    // the host's 320 x 200, and must change with them.
    const Rect clockPanel{189 * 320 / 1920, 88 * 200 / 1080, (1920 - 159) * 320 / 1920 + 1, (1080 - 91) * 200 / 1080 + 1};
    int differing = 0;
    for (int y = 0; y < hostSize.height; ++y)
        for (int x = 0; x < hostSize.width; ++x) {
            if (dateLine.contains({x, y}) || clockPanel.contains({x, y})) continue;
            const std::uint32_t e = scaled[std::size_t(y * hostSize.width + x)];
            if (shown.at(x, y) != Rgb{std::uint8_t(e >> 16), std::uint8_t(e >> 8), std::uint8_t(e)}) ++differing;
        }
    EXPECT_EQ(differing, 0);
    kill(run->pid(), SIGTERM);
    EXPECT_EQ(run->wait(3000), 0);
}

TEST_F(XorgMonitorsTest, XScreenSaverGivesEachMonitorASaverRightForItsSize) {
    // Declared before the daemon so that it is destroyed after it: the daemon's HOME and log lie
    // inside.
    DaemonHome home;
    // The long timeout leaves activation to the command below, and with fading off the colours
    // compared are the final ones. The doubled backslash puts a literal \n in the file, not a line
    // break.
    home.write(".xscreensaver",
               "timeout: 1:00:00\nlock: False\nsplash: False\nfade: False\nunfade: False\nmode: one\n"
               "selected: 0\nprograms: \"Horalune\" " + home.program().string() + " -root \\n\n");
    std::vector<std::string> asUser;
    // Only root can switch user through setpriv; otherwise asUser stays empty and commands run
    // directly as the current user.
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kDaemonUser);
        ASSERT_NE(user, nullptr) << "no user " << kDaemonUser << " to run XScreenSaver as: run scripts/setup";
        ASSERT_TRUE(home.giveTo(*user));
        asUser = {"setpriv", std::string("--reuid=") + kDaemonUser, std::string("--regid=") + kDaemonUser,
                  "--init-groups"};
    }
    const auto startAsUser = [&](const std::vector<std::string>& command) {
        std::vector<std::string> argv = asUser;
        argv.insert(argv.end(), command.begin(), command.end());
        const std::string name = geteuid() == 0 ? kDaemonUser : getpwuid(geteuid())->pw_name;
        return std::make_unique<ChildProcess>(
            argv,
            std::map<std::string, std::string>{
                {"DISPLAY", s_server->name()}, {"HOME", home.path().string()}, {"USER", name}, {"LOGNAME", name}},
            home.path().string(), (home.path() / "daemon.log").string());
    };
    const auto daemon = startAsUser({"xscreensaver", "-no-splash", "-verbose"});
    // Each poll launches a new command, because one sent before the daemon is ready fails and has
    // to be repeated.
    ASSERT_TRUE(waitUntil([&] { return startAsUser({"xscreensaver-command", "-activate"})->wait(10000) == 0; }, 30s))
        << "xscreensaver-command -activate failed for 30 s; the log:\n" << home.read("daemon.log");
    const auto showsTheSaver = [&](const Rect& monitor) {
        return m_client->pixel({monitor.left, monitor.top}) == kGround &&
               m_client->pixel({monitor.right - 1, monitor.top}) == kGround &&
               m_client->pixel({monitor.left + 5, monitor.bottom - 1}) != kGround;
    };
    EXPECT_TRUE(waitUntil([&] { return std::all_of(std::begin(kXorgMonitors), std::end(kXorgMonitors), showsTheSaver); },
                          30s))
        << "not every monitor shows the saver; the log:\n" << home.read("daemon.log");
    std::this_thread::sleep_for(1500ms);
    for (const Rect& monitor : kXorgMonitors)
        EXPECT_EQ(differingFromSnapshot(m_client->capture(monitor)), 0)
            << "the monitor at " << monitor.left << "," << monitor.top << " differs from the snapshot of its size";
    EXPECT_EQ(startAsUser({"xscreensaver-command", "-exit"})->wait(10000), 0);
    // Only the daemon's ending is required here; its exit code is not checked.
    EXPECT_TRUE(daemon->wait(10000).has_value());
}

}  // namespace
}  // namespace hl::e2e
