/*
 * Renders the saver in-process at a given size and density, and counts where a captured picture
 * departs from it. The rectangles headlessSaver returns beside the picture are the ones
 * differingPixels skips, so both must be in device pixels.
 */
#include "tests/e2e_wayland/headless_saver.h"

#include "core/device_scale.h"
#include "saver/main_u.h"
#include "tests/support/program_window.h"

namespace hl::e2e {

HeadlessSaver headlessSaver(Size display, int pixelsPerInch) {
    HeadlessOptions options;
    options.display = display;
    options.pixelsPerInch = pixelsPerInch;
    test::ProgramWindow<Tmain> window(options);
    HeadlessSaver saver;
    window.run([&] {
        window.platform.advance(1000);
        // The controls' bounds are logical; the picture has the display's device pixels.
        const DeviceScale scale = DeviceScale::forPixelsPerInch(pixelsPerInch);
        saver = HeadlessSaver{window.platform.screenshot(), scale.toDevice(window.form->ClockStatus1->BoundsRect()),
                              scale.toDevice(window.form->Panel2->BoundsRect())};
    });
    return saver;
}

int differingPixels(const Image& shown, const HeadlessSaver& expected) {
    // Another size counts as every expected pixel differing, so an empty picture against 1920 x
    // 1080 gives 2073600 and not 0. It also keeps shown.at below within the picture's bounds.
    if (shown.size() != expected.image.size()) return expected.image.width * expected.image.height;
    int differing = 0;
    for (int y = 0; y < expected.image.height; ++y) {
        for (int x = 0; x < expected.image.width; ++x) {
            const Point p{x, y};
            if (expected.dateLine.contains(p) || expected.clockPanel.contains(p)) continue;
            if (shown.at(x, y) != expected.image.at(x, y)) ++differing;
        }
    }
    return differing;
}

}  // namespace hl::e2e
