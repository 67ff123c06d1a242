// The Windows archive of the release as a user gets it: unpacked, the
// screensaver in it runs under Wine, covering the screen with /s until the
// pointer moves and showing the about window with /c. Where this machine
// runs no 32-bit programs, the archive's 64-bit horalune64.scr runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "tests/e2e_wine/wine_session.h"
#include "tests/support/child_process.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"

namespace hl {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Set by the build: the archive the package_release test makes, the kind of
// Windows the Wine tests run and a scratch directory.
constexpr const char* kArchive = HL_RELEASE_ZIP;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;
const std::string kScreensaver = std::string(HL_WINE_ARCH) == "win64" ? "horalune64.scr" : "horalune.scr";

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr Rgb kSaverGround{255, 234, 245};
// Wine starts its desktop process with the first program, which takes seconds.
constexpr auto kStart = 60s;
constexpr int kExitMs = 15000;
constexpr auto kSettle = 800ms;

class ReleaseArchive : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = fs::path(kScratchDir) / "release";
        fs::remove_all(s_folder);
        fs::create_directories(s_folder);
        ChildProcess unzip({"unzip", "-q", kArchive, "-d", s_folder.string()}, {}, "", "");
        s_unpacked = unzip.wait(60000) == 0;
        if (WineSession::missingTools().empty()) s_wine = std::make_unique<WineSession>(kScreenWidth, kScreenHeight);
        if (s_wine && s_wine->error().empty()) s_x = std::make_unique<XTestClient>(s_wine->display());
    }
    static void TearDownTestSuite() {
        s_x.reset();
        s_wine.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(s_unpacked) << "cannot unpack " << kArchive << " (the package_release test makes it)";
        ASSERT_TRUE(fs::exists(s_folder / kScreensaver)) << kScreensaver << " is not in the archive";
        ASSERT_EQ(WineSession::missingTools(), "");
        ASSERT_EQ(s_wine->error(), "");
        ASSERT_TRUE(s_x->connected());
    }

    /// Starts the archive's screensaver from the folder it was unpacked in.
    std::unique_ptr<ChildProcess> launch(const std::string& request) {
        return s_wine->start((s_folder / kScreensaver).string(), {request}, s_folder.string());
    }
    /// Waits for a window of that name for which the condition holds.
    template <typename Condition>
    std::optional<XWindowInfo> waitForWindow(const std::string& name, Condition condition) {
        std::optional<XWindowInfo> window;
        waitUntil([&] { return (window = s_x->findWindow(name)) && condition(*window); }, kStart, 50ms);
        return window && condition(*window) ? window : std::nullopt;
    }

    inline static fs::path s_folder;
    inline static bool s_unpacked = false;
    inline static std::unique_ptr<WineSession> s_wine;
    inline static std::unique_ptr<XTestClient> s_x;
};

TEST_F(ReleaseArchive, TheSaverCoversTheScreenAndEndsOnAMove) {
    s_x->moveTo({kScreenWidth / 2, kScreenHeight / 2});
    auto saver = launch("/s");
    const auto saverWindow = waitForWindow("Merivane Clock", [](const XWindowInfo& w) {
        return w.bounds == Rect{0, 0, kScreenWidth, kScreenHeight} && s_x->pixel({kScreenWidth / 2, 5}) == kSaverGround;
    });
    ASSERT_TRUE(saverWindow) << "the saver did not cover the screen";
    // Beside the clock: the first report records the place, the next ends it.
    s_x->moveTo({990, 290});
    pause(kSettle);
    EXPECT_TRUE(saver->running());
    s_x->moveTo({1000, 300});
    EXPECT_EQ(saver->wait(kExitMs), 0) << "the saver did not end on a move";
}

TEST_F(ReleaseArchive, TheAboutWindowShowsAndClosesWithItsCloseBox) {
    auto about = launch("/c");
    const auto window = waitForWindow("Horalune", [](const XWindowInfo& w) {
        return w.bounds.width() == 388 && w.bounds.height() == 203;
    });
    ASSERT_TRUE(window) << "the about window did not appear";
    pause(kSettle);
    s_x->sendDeleteWindow(window->id);
    EXPECT_EQ(about->wait(kExitMs), 0) << "the about window did not close";
}

}  // namespace
}  // namespace hl
