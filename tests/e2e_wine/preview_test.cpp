// The saver's preview in the screensaver settings dialog, under Wine on a
// 1024 x 768 virtual display: preview_host.exe plays the dialog with a
// 152 x 112 window and starts horalune.scr /p <handle> (and /p:<handle>) in
// it. The saver puts a visible child window of its own over the host's whole
// client area; input over it does not end the saver; destroying the host's
// window does, with exit code 0 within 3 s of the window being gone.
//
// Wine (8.0) draws nothing of a child window whose parent belongs to another
// process (its device context has no drawable), so the miniature cannot be
// read back from the screen here.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/e2e_wine/wine_suite.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

// Set by the build: the program under test, the host and a scratch directory.
constexpr const char* kScreensaver = HL_HORALUNE_SCR;
constexpr const char* kPreviewHost = HL_PREVIEW_HOST;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;

constexpr Size kScreen{1024, 768};
constexpr Size kPreview{152, 112};
// Wine starts its desktop process with the first program, which takes seconds.
constexpr int kStartMs = 60000;
// Input has had time to act after this.
constexpr int kSettleMs = 1500;
constexpr int kExitLimitMs = 3000;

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

class WinePreview : public WineSuite<kScreen.width, kScreen.height>,
                    public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WineSuite::SetUp());
        ASSERT_TRUE(std::filesystem::exists(kPreviewHost))
            << kPreviewHost << " is missing: build the " HL_WINE_PRESET " preset";
    }

    /// Waits for the host's report to hold the key.
    static std::map<std::string, std::string> waitForReport(const std::string& path, const std::string& key,
                                                            ChildProcess& host, int ms) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::map<std::string, std::string> report = readReport(path);
        while (!report.count(key) && host.running() && std::chrono::steady_clock::now() < deadline) {
            pause(50ms);
            report = readReport(path);
        }
        return report;
    }
};

TEST_P(WinePreview, CoversTheHostsClientAreaUntilTheHostDestroysItsWindow) {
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
    EXPECT_EQ(report["childVisible"], "1");
    int left = 0, top = 0;
    std::istringstream(report["client"]) >> left >> top;
    pause(std::chrono::milliseconds(kSettleMs));

    // Input over the preview: a move of more than 3 on both axes, a click and a key.
    const Point middle{left + kPreview.width / 2, top + kPreview.height / 2};
    x->moveTo(middle);
    x->moveTo({middle.x + 20, middle.y + 20});
    x->click(1);
    x->keys({XK_a});
    pause(std::chrono::milliseconds(kSettleMs));

    std::ofstream(dir + "/destroy") << "now";
    ASSERT_EQ(host->wait(kStartMs), 0) << "the host did not finish";
    report = readReport(reportPath);
    EXPECT_EQ(report["runningBeforeDestroy"], "1") << "input ended the preview";
    // The exit code, and the time from the return of the host's DestroyWindow
    // (the window is gone then) to the end.
    int exitCode = -1, ms = -1;
    std::istringstream(report["exit"]) >> exitCode >> ms;
    EXPECT_EQ(exitCode, 0) << "exit " << report["exit"];
    EXPECT_LE(ms, kExitLimitMs) << "exit " << report["exit"];
}

INSTANTIATE_TEST_SUITE_P(Switch, WinePreview, ::testing::Values("space", "colon"));

}  // namespace
}  // namespace hl
