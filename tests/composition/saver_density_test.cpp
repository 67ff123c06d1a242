// The saver on monitors of 120 to 288 pixels per inch, 1920 x 1080 logical
// pixels each: every picture compared exactly with its reference, and,
// reduced to the logical size by a box filter, with the saver at 96 ppi;
// and at 1.5 and 2 times 96 ppi, what the seconds' ticks drew is what a whole
// repaint draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/device_scale.h"
#include "saver/main_u.h"
#include "tests/support/density_comparison.h"
#include "tests/support/program_window.h"
#include "tests/support/reference_image.h"
#include "tools/snapshot/snapshot.h"

namespace hl {
namespace {

TEST(SaverDensity, AtEveryDensityTheSaverLooksLikeItsDesign) {
    const SystemTime moment{2004, 5, 4, 13, 5, 9, 0};
    const Size logical{1920, 1080};
    const Image design = takeSnapshot(false, logical, moment);
    for (int ppi : {120, 144, 192, 288}) {
        SCOPED_TRACE(std::to_string(ppi) + " ppi");
        const Rect device = DeviceScale::forPixelsPerInch(ppi).toDevice(Rect{0, 0, logical.width, logical.height});
        const Image image = takeSnapshot(false, {Monitor{device, ppi, {}}}, moment);
        ASSERT_EQ(image.size(), device.size());
        const std::string reference = "saver_1920x1080_at_" + std::to_string(ppi) + "ppi.png";
        EXPECT_EQ(compareWithReference(image, std::string(HL_TEST_REFERENCE_DIR) + "/" + reference), "");
        std::string figures;
        EXPECT_EQ(compareWithDesign(design, reduceTo(image, logical), &figures), "") << figures;
        if (std::getenv("HL_DENSITY_FIGURES")) std::printf("%d ppi\n%s", ppi, figures.c_str());
    }
}

TEST(SaverDensity, AtEveryDensityTheAboutWindowIsItsDesignTimesS) {
    const SystemTime moment{2004, 5, 4, 13, 5, 9, 0};
    const Image design = takeSnapshot(true, Size{1920, 1080}, moment);
    for (int ppi : {120, 144, 192, 288}) {
        SCOPED_TRACE(std::to_string(ppi) + " ppi");
        const DeviceScale scale = DeviceScale::forPixelsPerInch(ppi);
        const Image about = takeSnapshot(true, {Monitor{scale.toDevice(Rect{0, 0, 1920, 1080}), ppi, {}}}, moment);
        // Its edges are rounded where it stands: its size is within a pixel of S times the design's.
        ASSERT_NEAR(about.width, design.width * scale.factor(), 1);
        ASSERT_NEAR(about.height, design.height * scale.factor(), 1);
        EXPECT_EQ(compareAboutWithDesign(design, reduceTo(about, design.size())), "");
    }
}

TEST(SaverDensity, WhatTheTicksDrewIsWhatAWholeRepaintDraws) {
    for (int ppi : {96, 144, 192}) {
        SCOPED_TRACE(std::to_string(ppi) + " ppi");
        HeadlessOptions options;
        const Rect device = DeviceScale::forPixelsPerInch(ppi).toDevice(Rect{0, 0, 1920, 1080});
        options.monitors = {Monitor{device, ppi, MonitorId{1}}};
        test::ProgramWindow<Tmain> saver(options);
        saver.run([&] {
            // Past activation, then seconds whose date line changes in one
            // digit, in two, and at a change of minute.
            saver.platform.advance(6000);
            for (int second = 0; second < 60; ++second) {
                saver.platform.advance(1000);
                if (second % 20 != 0) continue;
                SCOPED_TRACE(second);
                const Image ticked = saver.platform.clientImage(saver.form->window());
                saver.form->Repaint();
                EXPECT_EQ(saver.platform.clientImage(saver.form->window()).pixels, ticked.pixels);
            }
            saver.platform.postQuit();
        });
    }
}

}  // namespace
}  // namespace hl
