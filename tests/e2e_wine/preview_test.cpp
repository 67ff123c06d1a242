// The saver's preview in the screensaver settings dialog, under Wine on a
// 1024 x 768 virtual display: preview_host.exe plays the dialog with a
// 152 x 112 window and starts horalune.scr /p <handle> (and /p:<handle>) in
// it. The screen shows the miniature there (the saver laid out at the
// display's size and shrunk by area averaging: the ground at the top, the
// band and the pictures at the foot as the headless saver shrunk shows
// them); input over it does not end the saver; destroying the host's window
// does, with exit code 0 within 3 s.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "gfx/area_average.h"
#include "tests/e2e_wine/headless_saver_picture.h"
#include "tests/e2e_wine/wine_session.h"
#include "tests/support/x_test_client.h"

namespace hl {
namespace {

// Set by the build: the program under test, the host and a scratch directory.
constexpr const char* kScreensaver = HL_HORALUNE_SCR;
constexpr const char* kPreviewHost = HL_PREVIEW_HOST;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;

constexpr Size kScreen{1024, 768};
constexpr Size kPreview{152, 112};
constexpr Rgb kSaverGround{255, 234, 245};
// Wine starts its desktop process with the first program, which takes seconds.
constexpr int kStartMs = 60000;
// The preview refreshes once a second; input has had time to act after this.
constexpr int kSettleMs = 1500;
constexpr int kExitLimitMs = 3000;
// Shrinking averages the same pixels on both canvases; a rounding step apart at most.
constexpr int kChannelTolerance = 2;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

/// The "key value" lines of a file the host writes.
std::map<std::string, std::string> readReport(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::size_t space = line.find(' ');
        values[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return values;
}

/// The picture shrunk to the size by area averaging.
Image shrink(const Image& picture, Size size) {
    std::vector<std::uint32_t> from(picture.pixels.size()), to(std::size_t(size.width) * std::size_t(size.height));
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Rgb c = picture.pixels[i];
        from[i] = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    }
    scaleAreaAverage(PixelBlock{from.data(), picture.size(), picture.width}, PixelBlock{to.data(), size, size.width});
    Image out(size.width, size.height);
    for (std::size_t i = 0; i < to.size(); ++i)
        out.pixels[i] = Rgb{std::uint8_t(to[i] >> 16), std::uint8_t(to[i] >> 8), std::uint8_t(to[i])};
    return out;
}

bool rowIs(const Image& image, int y, Rgb color) {
    for (int x = 0; x < image.width; ++x)
        if (image.at(x, y) != color) return false;
    return true;
}

/// Where the row differs from the expected one by more than the tolerance.
std::string rowFaults(const Image& actual, const Image& expected, int y) {
    std::ostringstream faults;
    for (int x = 0; x < actual.width; ++x) {
        const Rgb a = actual.at(x, y), e = expected.at(x, y);
        if (std::abs(a.r - e.r) > kChannelTolerance || std::abs(a.g - e.g) > kChannelTolerance ||
            std::abs(a.b - e.b) > kChannelTolerance)
            faults << " x=" << x << " (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") not (" << int(e.r)
                   << "," << int(e.g) << "," << int(e.b) << ")";
    }
    return faults.str();
}

class WinePreview : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        skipReason = WineSession::missingTools();
        if (!skipReason.empty()) return;
        wine = std::make_unique<WineSession>(kScreen.width, kScreen.height);
        if (wine->error().empty()) x = std::make_unique<XTestClient>(wine->display());
        // The band and the pictures do not depend on the time.
        expected = shrink(drawSaverHeadless(kScreen, SystemTime{2026, 3, 14, 10, 9, 30, 0}).screen, kPreview);
    }
    static void TearDownTestSuite() {
        x.reset();
        wine.reset();
    }
    void SetUp() override {
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_EQ(wine->error(), "");
        ASSERT_TRUE(x->connected());
        ASSERT_TRUE(std::filesystem::exists(kScreensaver)) << kScreensaver << " is missing: build the mingw preset";
        ASSERT_TRUE(std::filesystem::exists(kPreviewHost)) << kPreviewHost << " is missing: build the mingw preset";
    }

    /// Waits for the host's report to hold the key.
    static std::map<std::string, std::string> waitForReport(const std::string& path, const std::string& key,
                                                            ChildProcess& host, int ms) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::map<std::string, std::string> report = readReport(path);
        while (!report.count(key) && host.running() && std::chrono::steady_clock::now() < deadline) {
            pause(50);
            report = readReport(path);
        }
        return report;
    }

    static std::string skipReason;
    static std::unique_ptr<WineSession> wine;
    static std::unique_ptr<XTestClient> x;
    static Image expected;
};
std::string WinePreview::skipReason;
std::unique_ptr<WineSession> WinePreview::wine;
std::unique_ptr<XTestClient> WinePreview::x;
Image WinePreview::expected;

TEST_P(WinePreview, ShowsTheMiniatureUntilTheHostDestroysItsWindow) {
    const std::string dir = std::string(kScratchDir) + "/preview-" + GetParam();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string reportPath = dir + "/host.txt";
    x->moveTo({kScreen.width - 5, kScreen.height - 5});
    auto host = wine->start(kPreviewHost, {WineSession::windowsPath(kScreensaver), GetParam()}, dir);

    std::map<std::string, std::string> report = waitForReport(reportPath, "childOfScreensaver", *host, kStartMs);
    ASSERT_TRUE(report.count("childOfScreensaver")) << "the host did not report";
    EXPECT_EQ(report["child"], "1 152 112") << "no child window filling the host's client area";
    EXPECT_EQ(report["childOfScreensaver"], "1");
    int left = 0, top = 0;
    std::istringstream(report["client"]) >> left >> top;
    const Rect client = Rect::fromBounds(left, top, kPreview.width, kPreview.height);

    Image shown;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (!rowIs(shown = x->capture(client), 0, kSaverGround) && std::chrono::steady_clock::now() < deadline)
        pause(100);
    ASSERT_TRUE(rowIs(shown, 0, kSaverGround)) << "no ground at the top of the preview";
    pause(kSettleMs);
    shown = x->capture(client);
    EXPECT_TRUE(rowIs(shown, 0, kSaverGround));
    const int foot = kPreview.height - 1;
    EXPECT_FALSE(rowIs(shown, foot, kSaverGround)) << "no band at the foot";
    EXPECT_EQ(rowFaults(shown, expected, foot), "") << "the foot is not the saver's shrunk at the display's size";

    // Input over the preview: a move of more than 3 on both axes, a click and a key.
    const Point middle{client.left + kPreview.width / 2, client.top + kPreview.height / 2};
    x->moveTo(middle);
    x->moveTo({middle.x + 20, middle.y + 20});
    x->click(1);
    x->keys({XK_a});
    pause(kSettleMs);
    EXPECT_TRUE(rowIs(x->capture(client), 0, kSaverGround)) << "input ended the preview";

    std::ofstream(dir + "/destroy") << "now";
    ASSERT_EQ(host->wait(kStartMs), 0) << "the host did not finish";
    report = readReport(reportPath);
    EXPECT_EQ(report["runningBeforeDestroy"], "1");
    int exitCode = -1, ms = -1;
    std::istringstream(report["exit"]) >> exitCode >> ms;
    EXPECT_EQ(exitCode, 0) << "exit " << report["exit"];
    EXPECT_LE(ms, kExitLimitMs) << "exit " << report["exit"];
}

INSTANTIATE_TEST_SUITE_P(Switch, WinePreview, ::testing::Values("space", "colon"));

}  // namespace
}  // namespace hl
