// horalune.scr under Wine at 144 and 192 pixels per inch (LogPixels), on a
// screen of 1920 x 1080 logical pixels at that density: the saver, reduced
// to 1920 x 1080 by a box filter, looks like the saver at 96 ppi, and the
// about window is its design size x S and looks like its design reduced;
// told of twice the resolution as dragging it onto a monitor of 192 ppi
// tells it, the about window at 96 takes the suggested place at twice its
// size.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "gfx/png_writer.h"
#include "tests/e2e_wine/wine_session.h"
#include "tests/support/density_comparison.h"
#include "tests/support/test_printers.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

constexpr const char* kScreensaver = HL_HORALUNE_SCR;
constexpr const char* kAboutDpiProbe = HL_ABOUT_DPI_PROBE;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;
constexpr Size kLogical{1920, 1080};
constexpr Size kAbout{388, 203};
constexpr Rgb kSaverGround{255, 234, 245};
// Wine starts its desktop process with the first program, which takes seconds.
constexpr auto kStart = 90s;
constexpr int kExitMs = 15000;

/// The about window, past its first paint, once it shows, if it does.
std::optional<XWindowInfo> aboutWindow(XTestClient& x) {
    std::optional<XWindowInfo> window;
    waitUntil(
        [&] {
            window = x.findWindow("Horalune");
            return window && window->bounds.width() > 0;
        },
        kStart);
    if (!window) return std::nullopt;
    std::this_thread::sleep_for(1000ms);
    return x.findWindow("Horalune");
}

/// What the program showed at one density.
struct Pictures {
    Image saver;
    int second = 0;  // of the minute, when the saver was captured
    Image about;     // the client area
};

/// The second of the minute it is now.
int secondOfMinute() {
    return int(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count() %
               60);
}

/// Waits into the given second of the minute (a quarter of it in), or for
/// a second and a half when none is given.
void waitForSecond(std::optional<int> second) {
    if (!second) return std::this_thread::sleep_for(1500ms);
    std::this_thread::sleep_for(1000ms);  // past the first paint
    while (secondOfMinute() != *second) std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(250ms);
}

/// Runs the saver and then the about window in a Wine session at `ppi` on
/// a screen of kLogical x S, and captures each; the saver in `second` of
/// the minute where one is given, so that its hands stand where they stood
/// in another capture.
Pictures capture(int ppi, std::optional<int> second = std::nullopt) {
    const double scale = ppi / 96.0;
    const Size screen{int(std::lround(kLogical.width * scale)), int(std::lround(kLogical.height * scale))};
    WineSession wine(screen.width, screen.height, ppi);
    EXPECT_EQ(wine.error(), "");
    XTestClient x(wine.display());
    EXPECT_TRUE(x.connected());
    x.moveTo({screen.width / 2, screen.height / 2});  // over the clock, which ignores the pointer
    Pictures out;
    {
        auto saver = wine.start(kScreensaver, {"/s"});
        const bool covered = waitUntil(
            [&] {
                const std::optional<XWindowInfo> w = x.findWindow("Merivane Clock");
                return w && w->bounds == Rect{0, 0, screen.width, screen.height} &&
                       x.pixel({screen.width / 2, 4}) == kSaverGround &&
                       x.pixel({screen.width - 30, screen.height / 2}) == kSaverGround;
            },
            kStart);
        EXPECT_TRUE(covered) << "the saver did not cover the screen at " << ppi << " ppi";
        waitForSecond(second);
        out.second = secondOfMinute();
        out.saver = x.capture(Rect{0, 0, screen.width, screen.height});
        x.keys({XK_a});
        EXPECT_EQ(saver->wait(kExitMs), std::optional<int>(0));
    }
    {
        auto about = wine.start(kScreensaver, {"/c"});
        const std::optional<XWindowInfo> window = aboutWindow(x);
        EXPECT_TRUE(window) << "the about window did not appear at " << ppi << " ppi";
        if (!window) return out;
        out.about = x.capture(window->bounds);
        x.sendDeleteWindow(window->id);
        EXPECT_EQ(about->wait(kExitMs), std::optional<int>(0));
    }
    return out;
}

TEST(DensityUnderWine, TheSaverAndTheAboutWindowLookLikeTheirDesignAt144And192PixelsPerInch) {
    if (const std::string missing = WineSession::missingTools(); !missing.empty()) FAIL() << missing;
    ASSERT_TRUE(std::filesystem::exists(kScreensaver)) << kScreensaver << " is missing: build the " HL_WINE_PRESET " preset";
    const Pictures design = capture(96);
    ASSERT_EQ(design.saver.size(), kLogical);
    ASSERT_EQ(design.about.size(), kAbout);
    for (int ppi : {144, 192}) {
        SCOPED_TRACE(std::to_string(ppi) + " ppi");
        const Pictures shown = capture(ppi, design.second);
        ASSERT_FALSE(shown.saver.pixels.empty());
        std::string figures;
        // GDI under Wine draws the 31-pixel bold "7" of the design thinner
        // than at any larger height (79 pixels of ink, 88 on the raster
        // canvas; 103 at 144 ppi, reduced): its numerals are held to 35 %.
        EXPECT_EQ(compareWithDesign(design.saver, reduceTo(shown.saver, kLogical), &figures, 0.35), "") << figures;
        if (std::getenv("HL_DENSITY_FIGURES")) std::printf("%d ppi\n%s", ppi, figures.c_str());
        const double scale = ppi / 96.0;
        EXPECT_NEAR(shown.about.width, kAbout.width * scale, 1);
        EXPECT_NEAR(shown.about.height, kAbout.height * scale, 1);
        ASSERT_FALSE(shown.about.pixels.empty());
        EXPECT_EQ(compareAboutWithDesign(design.about, reduceTo(shown.about, kAbout)), "");
    }
}

/// The rectangles about_dpi_probe wrote, by key.
std::map<std::string, Rect> readRectangles(const std::string& path) {
    std::map<std::string, Rect> out;
    std::ifstream in(path);
    std::string key;
    Rect r;
    while (in >> key >> r.left >> r.top >> r.right >> r.bottom) out[key] = r;
    return out;
}

TEST(DensityUnderWine, TheAboutWindowToldOfTwiceTheResolutionTakesTheSuggestedPlaceAtTwiceItsSize) {
    if (const std::string missing = WineSession::missingTools(); !missing.empty()) FAIL() << missing;
    ASSERT_TRUE(std::filesystem::exists(kAboutDpiProbe))
        << kAboutDpiProbe << " is missing: build the " HL_WINE_PRESET " preset";
    WineSession wine(kLogical.width, kLogical.height, 96);
    ASSERT_EQ(wine.error(), "");
    const std::string dir = std::string(kScratchDir) + "/about-dpi";
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir + "/about_dpi.txt");
    ASSERT_EQ(wine.run(kAboutDpiProbe, {}, dir, 60000), std::optional<int>(0));
    std::map<std::string, Rect> seen = readRectangles(dir + "/about_dpi.txt");
    ASSERT_EQ(seen["before"].size(), kAbout);
    const Rect& suggested = seen["suggested"];
    const Rect& after = seen["after"];
    EXPECT_EQ(after.size(), (Size{2 * kAbout.width, 2 * kAbout.height}));
    // At S = 2 a logical corner lands on every other device pixel: the
    // suggested one, or the one after it.
    EXPECT_NEAR(after.left, suggested.left, 1);
    EXPECT_NEAR(after.top, suggested.top, 1);
}

}  // namespace
}  // namespace hl
