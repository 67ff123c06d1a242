#pragma once
// The saver as the raster canvas draws it, with the places of its parts.
#include <vector>

#include "clock/clock_math.h"
#include "core/date_time.h"
#include "core/device_scale.h"
#include "gfx/image.h"

namespace hl {

/// The saver window's screen drawn headless by the raster canvas, with
/// where its parts lie on the screen (device pixels) and the clock settings
/// that place the marks and colour the hands (logical pixels: `scale` takes
/// them to the screen's).
struct SaverPicture {
    Image screen;
    DeviceScale scale;
    Rect dateLine;               // ClockStatus1
    Rect panel;                  // Panel2, which AnalogClock1 fills
    Rect band;                   // GradientBand3
    std::vector<Rect> pictures;  // Image5 and Image1
    Rgb windowColor, dateLineColor, faceColor;
    FaceLayout face;  // in the clock's own coordinates
    Point clockOrigin;
    int hrSize = 0, minSize = 0, centerSize = 0;
    Rgb centerColor, numeralColor;
    std::vector<Rgb> handColors;  // hour, minute and second hands
};

/// Runs the saver headless on a display of the given size and resolution,
/// its clock starting at `start`; lets two seconds pass and takes the
/// picture then.
SaverPicture drawSaverHeadless(Size display, const SystemTime& start, int pixelsPerInch = 96);

}  // namespace hl
