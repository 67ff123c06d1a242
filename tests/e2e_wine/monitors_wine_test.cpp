// horalune.scr under Wine on several monitors and at another resolution.
// On a real Xorg server with three monitors (dummy video driver), Wine lists
// the monitors with the primary first at 0,0, the saver covers every
// monitor, each window laid out for its own monitor's size, a move over any
// of them ends it, and a monitor switched off loses its window. At 192
// pixels per inch on one monitor, the saver is drawn as the raster canvas
// draws it at that resolution.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "gfx/png_writer.h"
#include "tests/e2e_wine/headless_saver_picture.h"
#include "tests/e2e_wine/wine_session.h"
#include "tests/support/test_printers.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"
#include "tests/support/xorg_server.h"

namespace hl {
namespace {

// Set by the build: the program under test, the backend's probe, the
// display settings' stand-in and a scratch directory.
constexpr const char* kScreensaver = HL_HORALUNE_SCR;
constexpr const char* kProbe = HL_WIN32_PROBE;
constexpr const char* kDetachMonitor = HL_DETACH_MONITOR;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;

// The monitors XorgServer::useThreeMonitors switches on, the primary first.
const std::vector<Rect> kThreeMonitors(std::begin(e2e::kXorgMonitors), std::end(e2e::kXorgMonitors));

// Wine starts its desktop process with the first program, which takes seconds.
constexpr int kStartMs = 90000;
constexpr int kExitMs = 15000;
// Long enough for Wine to hand an input event to the program and for it to react.
constexpr int kSettleMs = 800;
// From every face first shown complete to the pictures taken: the date line
// catches up within half a second.
constexpr int kPictureSettleMs = 1500;

using Clock = std::chrono::system_clock;

SystemTime localNow() {
    const std::time_t seconds = Clock::to_time_t(Clock::now());
    std::tm t{};
    localtime_r(&seconds, &t);
    return SystemTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

/// The saver's picture on a monitor drawn headless at that monitor's size
/// and resolution; the time does not matter, as the date line and the clock
/// are not compared.
SaverPicture expectedPicture(Size size, int pixelsPerInch) {
    return drawSaverHeadless(size, localNow(), pixelsPerInch);
}

/// The saver on the monitor at `monitor` shows its ground above the date
/// line and beside the clock, and the clock's centre disc.
bool showsItsFace(XTestClient& x, const Rect& monitor, const SaverPicture& expected) {
    const Point centre = expected.scale.pixelCentre(
        Point{expected.clockOrigin.x + expected.face.CenterX, expected.clockOrigin.y + expected.face.CenterY});
    const Point beside{expected.panel.right + 10, expected.panel.top + 10};
    return x.pixel({monitor.left + monitor.width() / 2, monitor.top + 5}) == expected.windowColor &&
           x.pixel({monitor.left + beside.x, monitor.top + beside.y}) == expected.windowColor &&
           x.pixel({monitor.left + centre.x, monitor.top + centre.y}) == expected.centerColor;
}

/// Where the screen's picture of a monitor differs from the headless one
/// outside the clock panel and the date line (whose text and hands depend
/// on the time and on the text engine): empty when nowhere. Both pictures
/// go to the scratch directory when they differ.
std::string differencesBesideClockAndDateLine(const Image& screen, const SaverPicture& expected,
                                              const std::string& name) {
    if (screen.size() != expected.screen.size()) return "the screen's picture has another size";
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const Point p{x, y};
            if (expected.panel.contains(p) || expected.dateLine.contains(p)) continue;
            if (screen.at(x, y) == expected.screen.at(x, y)) continue;
            if (++count <= 5)
                out << " " << p << " Wine " << screen.at(x, y) << " raster " << expected.screen.at(x, y) << ";";
        }
    }
    if (count == 0) return "";
    std::filesystem::create_directories(kScratchDir);
    std::string ignored;
    writePng(screen, std::string(kScratchDir) + "/" + name + "_wine.png", ignored);
    writePng(expected.screen, std::string(kScratchDir) + "/" + name + "_raster.png", ignored);
    return std::to_string(count) + " pixels differ (pictures in " + kScratchDir + "):" + out.str();
}

/// One Wine session on a real Xorg server with three monitors.
class SaverOnThreeMonitors : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unavailableReason = WineSession::missingTools();
        if (!unavailableReason.empty()) return;
        xorg = std::make_unique<e2e::XorgServer>();
        if (!xorg->running()) {
            error = xorg->failure();
            return;
        }
        if (!xorg->useThreeMonitors()) {
            error = "xrandr did not make the three monitors";
            return;
        }
        wine = std::make_unique<WineSession>(xorg->name());
        error = wine->error();
        if (error.empty()) x = std::make_unique<XTestClient>(xorg->name());
    }
    static void TearDownTestSuite() {
        x.reset();
        wine.reset();
        xorg.reset();
    }
    void SetUp() override {
        if (!unavailableReason.empty()) FAIL() << unavailableReason;
        ASSERT_EQ(error, "");
        ASSERT_TRUE(x->connected());
        ASSERT_TRUE(std::filesystem::exists(kScreensaver))
            << kScreensaver << " is missing: build the " HL_WINE_PRESET " preset";
    }

    static inline std::string unavailableReason, error;
    static inline std::unique_ptr<e2e::XorgServer> xorg;
    static inline std::unique_ptr<WineSession> wine;
    static inline std::unique_ptr<XTestClient> x;
};

TEST_F(SaverOnThreeMonitors, CoversEveryMonitorEachLaidOutForItsSizeAndEndsOnAMoveOverTheThird) {
    std::vector<SaverPicture> expected;
    for (const Rect& monitor : kThreeMonitors) expected.push_back(expectedPicture(monitor.size(), 96));
    // The pointer rests over the primary's clock, which reports no movement.
    const Rect& primaryPanel = expected[0].panel;
    x->moveTo({(primaryPanel.left + primaryPanel.right) / 2, (primaryPanel.top + primaryPanel.bottom) / 2});

    auto saver = wine->start(kScreensaver, {"/s"});
    const bool shown = waitUntil(
        [&] {
            for (std::size_t i = 0; i < kThreeMonitors.size(); ++i)
                if (!showsItsFace(*x, kThreeMonitors[i], expected[i])) return false;
            return true;
        },
        std::chrono::milliseconds(kStartMs));
    ASSERT_TRUE(shown) << "the saver did not show its face on every monitor";
    pause(std::chrono::milliseconds(kPictureSettleMs));
    for (std::size_t i = 0; i < kThreeMonitors.size(); ++i) {
        SCOPED_TRACE("monitor " + std::to_string(i) + " at " + ::testing::PrintToString(kThreeMonitors[i]));
        EXPECT_EQ(differencesBesideClockAndDateLine(x->capture(kThreeMonitors[i]), expected[i],
                                                    "monitor" + std::to_string(i)),
                  "");
    }

    // Beside the third monitor's clock: the first report there only sets
    // that window's reference point; 3 right and 3 down from it ends the saver.
    const Rect& third = kThreeMonitors[2];
    const Point reference{third.left + expected[2].panel.right + 60, third.top + 300};
    x->moveTo(reference);
    EXPECT_FALSE(saver->wait(kSettleMs)) << "the first movement report on the third monitor ended the saver";
    EXPECT_TRUE(x->cursorHidden()) << "the pointer shows over the third monitor";
    x->moveTo({reference.x + 3, reference.y + 3});
    const std::optional<int> exit = saver->wait(kExitMs);
    ASSERT_TRUE(exit.has_value()) << "a move of 3 right and 3 down on the third monitor did not end the saver";
    EXPECT_EQ(*exit, 0);
    EXPECT_TRUE(waitUntil([] { return !x->cursorHidden(); }, std::chrono::milliseconds(kSettleMs)))
        << "the pointer did not come back";
}

// With the second monitor primary, Windows' virtual screen has its origin
// there: the first monitor lies left of it, at negative coordinates.
TEST_F(SaverOnThreeMonitors, ListsTheMonitorsThePrimaryFirstAtTheOrigin) {
    ASSERT_TRUE(xorg->xrandr({"--output", "DUMMY1", "--primary"}));
    const std::string dir = std::string(kScratchDir) + "/probe-monitors";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::optional<int> exit = wine->run(kProbe, {}, dir, 60000);
    EXPECT_TRUE(xorg->xrandr({"--output", "DUMMY0", "--primary"}));
    ASSERT_EQ(exit, std::optional<int>(0)) << "win32_probe.exe failed";

    std::map<std::string, std::string> values;
    std::ifstream in(dir + "/probe.txt");
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
    }
    EXPECT_EQ(values["monitors"], "3");
    EXPECT_EQ(values["monitor0"], "0 0 1280 1024 96");
    EXPECT_EQ(values["monitor1"], "-1920 0 0 1080 96");
    EXPECT_EQ(values["monitor2"], "1280 0 2304 768 96");
}

/// The saver's windows on the screen, by their rectangles.
std::vector<Rect> saverWindows(XTestClient& x) {
    std::vector<Rect> found;
    for (const XWindowInfo& w : x.topLevelWindows())
        if (w.name == "Merivane Clock") found.push_back(w.bounds);
    std::sort(found.begin(), found.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
    return found;
}

// The third monitor switched off in the display settings: Windows announces
// the change, the monitor's window goes, the others stay as they are and the
// saver runs on. (Wine announces a change only when it makes it itself, not
// when the X server's monitors change under it.)
TEST_F(SaverOnThreeMonitors, AMonitorSwitchedOffLosesItsWindowAndNothingElseChanges) {
    const std::vector<Rect> everyMonitor(kThreeMonitors.begin(), kThreeMonitors.end());
    const std::vector<Rect> firstTwo(kThreeMonitors.begin(), kThreeMonitors.begin() + 2);
    x->moveTo({960, 540});
    auto saver = wine->start(kScreensaver, {"/s"});
    ASSERT_TRUE(waitUntil([&] { return saverWindows(*x) == everyMonitor; }, std::chrono::milliseconds(kStartMs)))
        << "the saver did not cover the three monitors: " << ::testing::PrintToString(saverWindows(*x));

    const bool switchedOff =
        wine->run(kDetachMonitor, {std::to_string(kThreeMonitors[2].left), std::to_string(kThreeMonitors[2].top)},
                  "", 60000) == std::optional<int>(0);
    const bool followed =
        switchedOff && waitUntil([&] { return saverWindows(*x) == firstTwo; }, std::chrono::milliseconds(kExitMs));
    const std::vector<Rect> after = saverWindows(*x);
    const bool running = !saver->wait(kSettleMs);
    x->keys({XK_a});
    const std::optional<int> exit = saver->wait(kExitMs);
    const bool restored = xorg->xrandr({"--output", "DUMMY2", "--mode", "1024x768", "--pos", "3200x0"}) &&
                          xorg->xrandr({"-q"});

    ASSERT_TRUE(switchedOff);
    EXPECT_TRUE(followed) << "the windows after the third monitor went: " << ::testing::PrintToString(after);
    EXPECT_TRUE(running) << "the saver ended when a monitor went";
    EXPECT_EQ(exit, std::optional<int>(0));
    EXPECT_TRUE(restored) << "the third monitor did not come back";
}

// One monitor at 192 pixels per inch: the window is laid out in logical
// pixels (half the monitor's) and GDI draws it at twice that, as the raster
// canvas does at that resolution (pictures doubled pixel for pixel).
TEST(SaverAtAnotherResolution, IsDrawnAsTheRasterCanvasDrawsItAt192PixelsPerInch) {
    if (const std::string missing = WineSession::missingTools(); !missing.empty()) FAIL() << missing;
    ASSERT_TRUE(std::filesystem::exists(kScreensaver))
        << kScreensaver << " is missing: build the " HL_WINE_PRESET " preset";
    constexpr Size kScreen{1024, 768};
    constexpr int kPixelsPerInch = 192;
    const SaverPicture expected = expectedPicture(kScreen, kPixelsPerInch);
    ASSERT_EQ(expected.band.height(), 2 * 91) << "the headless saver is not drawn at twice 96 pixels per inch";

    WineSession wine(kScreen.width, kScreen.height, kPixelsPerInch);
    ASSERT_EQ(wine.error(), "");
    XTestClient x(wine.display());
    ASSERT_TRUE(x.connected());
    x.moveTo({(expected.panel.left + expected.panel.right) / 2, (expected.panel.top + expected.panel.bottom) / 2});
    auto saver = wine.start(kScreensaver, {"/s"});
    const Rect screen{0, 0, kScreen.width, kScreen.height};
    ASSERT_TRUE(waitUntil([&] { return showsItsFace(x, screen, expected); }, std::chrono::milliseconds(kStartMs)))
        << "the saver did not show its face";
    pause(std::chrono::milliseconds(kPictureSettleMs));
    EXPECT_EQ(differencesBesideClockAndDateLine(x.capture(screen), expected, "dpi192"), "");
    x.keys({XK_a});
    EXPECT_EQ(saver->wait(kExitMs), std::optional<int>(0));
}

}  // namespace
}  // namespace hl
