// The damage counter idle.sh reads: on a private Xvfb, it counts the pixels
// drawn while it runs and nothing else, not the whole screen the server
// reports damaged as the counter starts watching.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <X11/Xlib.h>

#include "tests/support/child_process.h"
#include "tests/support/xvfb_server.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

namespace fs = std::filesystem;

constexpr int kSeconds = 2;
constexpr int kSide = 10;  // each fill is kSide x kSide pixels

TEST(DamageCount, CountsOnlyWhatIsDrawnWhileItRuns) {
    e2e::XvfbServer server(640, 480);
    ASSERT_TRUE(server.running()) << "Xvfb could not be started; this test needs it";
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const Window root = DefaultRootWindow(display);
    const GC gc = XCreateGC(display, root, 0, nullptr);

    const fs::path log = fs::temp_directory_path() / ("horalune-damage-count-" + std::to_string(::getpid()));
    ChildProcess counter({HL_DAMAGE_COUNT_PATH, std::to_string(kSeconds)}, {{"DISPLAY", server.name()}}, "",
                         log.string());
    // Small fills on the root window until the counter ends: whatever part
    // of them it saw, it reports no more than all of them.
    int fills = 0;
    std::optional<int> exit;
    while (!(exit = counter.wait(0))) {
        XSetForeground(display, gc, (fills % 2) ? 0xFF0000 : 0x0000FF);
        XFillRectangle(display, root, gc, 5, 5, kSide, kSide);
        XSync(display, False);
        ++fills;
        std::this_thread::sleep_for(20ms);
    }
    XFreeGC(display, gc);
    XCloseDisplay(display);
    ASSERT_EQ(exit, 0);

    std::ifstream in(log);
    double pixelsPerSecond = -1, rectanglesPerSecond = -1;
    in >> pixelsPerSecond >> rectanglesPerSecond;
    fs::remove(log);
    ASSERT_TRUE(in) << "the counter printed no figures";
    const double pixels = pixelsPerSecond * kSeconds, rectangles = rectanglesPerSecond * kSeconds;
    EXPECT_GT(pixels, 0) << "fills were drawn all through the count";
    EXPECT_LE(pixels, double(fills) * kSide * kSide) << "more pixels than were drawn in " << fills << " fills";
    EXPECT_LE(rectangles, double(fills));
}

}  // namespace
}  // namespace hl
