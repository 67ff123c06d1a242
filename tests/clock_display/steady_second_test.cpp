// What the X11 backend sends the server while the saver runs on a 1920 x 1080
// screen: after the first full picture, a second of clock ticks carries only
// the rectangles the ticks drew (the hands and the status line's caption),
// never the face.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "saver/main_u.h"
#include "tests/clock_display/x11_saver_run.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

constexpr Size kScreen{1920, 1080};
// Past activation, layout and the first full paint.
constexpr auto kSettle = 2000ms;

// The most a steady second may carry: the status line's caption (1920 x 32
// at most) and what the clock's tick changed: the second hand erased and
// drawn anew, each as the box of the pixels it changed, or as a few boxes
// along it (the minute and hour hands drawn again in place change nothing;
// now and then they move on). A second so carries a few percent of the
// window, the clock face over two thirds.
std::uint64_t mostForASteadySecond(std::uint64_t windowBytes) { return windowBytes / 5; }

struct ServerCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

class SteadySecondOnX11 : public ::testing::TestWithParam<ServerCase> {};

TEST_P(SteadySecondOnX11, CarriesTheTicksRectanglesNotTheFace) {
    X11SaverRun run(kScreen, GetParam().arguments);
    if (!run.started()) FAIL() << "Xvfb could not be started; this test needs it";
    ASSERT_TRUE(run.runFor(kSettle)) << "the saver ended by itself";
    ASSERT_EQ(run.saver()->ClientWidth(), kScreen.width);
    ASSERT_EQ(run.saver()->ClientHeight(), kScreen.height);
    const std::uint64_t window = run.windowBytes();
    ASSERT_EQ(window, std::uint64_t(kScreen.width) * kScreen.height * 4) << "a 24-bit screen has 32-bit pixels";
    // Coming up, the whole window went out at least once.
    EXPECT_GE(run.bytesPushed(), window);

    for (int second = 1; second <= 2; ++second) {
        const std::uint64_t before = run.bytesPushed();
        ASSERT_TRUE(run.runFor(1000ms));
        const std::uint64_t pushed = run.bytesPushed() - before;
        RecordProperty("second" + std::to_string(second) + "_bytes", std::to_string(pushed));
        EXPECT_GT(pushed, 0u) << "second " << second << ": the hands moved, so something must go out";
        EXPECT_LT(pushed, mostForASteadySecond(window))
            << "second " << second << ": " << pushed << " bytes of a " << window << "-byte window";
    }
}

INSTANTIATE_TEST_SUITE_P(, SteadySecondOnX11,
                         ::testing::Values(ServerCase{"SharedMemory", {}},
                                           ServerCase{"PlainPuts", {"-extension", "MIT-SHM"}}),
                         [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hl
