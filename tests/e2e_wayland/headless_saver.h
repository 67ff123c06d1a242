#pragma once
// The saver as the headless backend shows it, to compare a compositor's capture with.
#include "core/geometry.h"
#include "gfx/image.h"

namespace hl::e2e {

/// The saver as the headless backend shows it on a display of a size and
/// resolution, and where it shows the time there (device pixels): the
/// date line and the clock panel.
struct HeadlessSaver {
    Image image;
    Rect dateLine;
    Rect clockPanel;
};

HeadlessSaver headlessSaver(Size display, int pixelsPerInch = 96);

/// The number of pixels outside the time areas where the capture differs
/// from the headless saver.
int differingPixels(const Image& shown, const HeadlessSaver& expected);

}  // namespace hl::e2e
