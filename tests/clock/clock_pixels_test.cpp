// The saver window's clock drawn by the raster canvas, compared with reference images.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "tests/clock/saver_clock.h"
#include "tests/support/reference_image.h"
#include "ui/application.h"

namespace hl {
namespace {

std::string referencePath(const char* name) { return std::string(HL_TEST_REFERENCE_DIR) + "/" + name; }

// The clock at its design size, shown at 03:00:01.950: its face is painted,
// then the virtual clock runs for `ms`.
Image saverClockAfter(unsigned ms) {
    HeadlessOptions options;
    options.start = SystemTime{2004, 5, 4, 3, 0, 1, 950};
    HeadlessPlatform platform(options);
    TApplication app(platform);
    auto* clock = new TAnalogClock(&app);
    configureSaverClock(*clock);
    clock->HandleNeeded();
    clock->window().show();
    platform.processPending();
    platform.advance(ms);
    return platform.clientImage(clock->window());
}

TEST(ClockPixelsTest, SaverClockMatchesItsReferences) {
    struct Case {
        const char* reference;
        unsigned ms;
    } cases[] = {
        // 03:00:02.050: the first tick that reaches the hands draws them all.
        {"saver_clock_030002.png", 100},
        // 03:00:05: the second hand has been erased and drawn anew three
        // times, the minute and hour hands redrawn in place each time.
        {"saver_clock_030005.png", 3100},
    };
    for (const Case& c : cases) {
        const Image image = saverClockAfter(c.ms);
        EXPECT_EQ(compareWithReference(image, referencePath(c.reference)), "");
    }
}

TEST(ClockPixelsTest, FaceColoursWhereTheRulesFixThem) {
    const Image image = saverClockAfter(100);
    EXPECT_EQ(image.size(), (Size{444, 395}));
    EXPECT_EQ(image.at(0, 0), (Rgb{255, 234, 245})) << "the face colour fills the panel";
    EXPECT_EQ(image.at(222, 197), (Rgb{255, 255, 255})) << "the centre disc";
    EXPECT_EQ(image.at(300, 197), (Rgb{255, 108, 182})) << "the hour hand towards 3";
    EXPECT_EQ(image.at(222, 100), (Rgb{255, 174, 215})) << "the minute hand at 12";
    EXPECT_EQ(image.at(243, 99), (Rgb{255, 128, 192})) << "the second hand at 2 s";
    EXPECT_EQ(image.at(241, 30), (Rgb{0, 0, 0})) << "the minute 1 dot";
}

}  // namespace
}  // namespace hl
