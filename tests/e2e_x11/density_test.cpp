// The saver on a 3840 x 2160 screen whose desktop asks for 192 pixels per
// inch (Xft.dpi) looks, reduced to 1920 x 1080 by a box filter, like the
// saver on a 1920 x 1080 screen at 96: both run at once, each on its own
// Xvfb, and are captured within the same second.
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/density_comparison.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"
#include "tests/support/xvfb_server.h"

namespace hl::e2e {
namespace {

using namespace std::chrono_literals;

/// One screen with the saver running on it.
struct ScreenWithSaver {
    ScreenWithSaver(Size size, const std::string& resources) : server(size.width, size.height), screen(size) {
        if (!server.running()) return;
        client = std::make_unique<XTestClient>(server.name());
        if (!resources.empty()) client->setResources(resources);
        client->moveTo({60, 60});
        saver = std::make_unique<ChildProcess>(std::vector<std::string>{HORALUNE_PATH, "/s"},
                                               std::map<std::string, std::string>{{"DISPLAY", server.name()}}, "", "");
    }
    bool covered() {
        const auto& mapped = client->mappedWindows();
        return !mapped.empty() && client->bounds(mapped.front()) == Rect{0, 0, screen.width, screen.height};
    }
    Image capture() { return client->capture(Rect{0, 0, screen.width, screen.height}); }

    XvfbServer server;
    Size screen;
    std::unique_ptr<XTestClient> client;
    std::unique_ptr<ChildProcess> saver;
};

TEST(SaverDensityOnX11, AtXftDpi192TheSaverLooksLikeItsDesign) {
    ScreenWithSaver design({1920, 1080}, ""), dense({3840, 2160}, "Xft.dpi: 192\n");
    ASSERT_TRUE(design.server.running() && dense.server.running()) << "Xvfb could not be started";
    ASSERT_TRUE(waitUntil([&] { return design.covered() && dense.covered(); }, 10s))
        << "the savers did not cover their screens";
    // Past the first paint, and just after a whole second, so that both
    // captures show the same time.
    std::this_thread::sleep_for(1500ms);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::this_thread::sleep_for(1000ms - std::chrono::duration_cast<std::chrono::milliseconds>(now) % 1000ms + 150ms);
    const Image wanted = design.capture(), shown = dense.capture();
    std::string figures;
    EXPECT_EQ(compareWithDesign(wanted, reduceTo(shown, {1920, 1080}), &figures), "") << figures;
    if (std::getenv("HL_DENSITY_FIGURES")) std::printf("%s", figures.c_str());
    for (ScreenWithSaver* s : {&design, &dense}) {
        s->client->keys({XK_a});
        EXPECT_EQ(s->saver->wait(2000), std::optional<int>(0));
    }
}

}  // namespace
}  // namespace hl::e2e
