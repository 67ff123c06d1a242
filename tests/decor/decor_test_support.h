#pragma once
// What the decoration tests share: a backend whose bitmaps record their
// operations, and pixel reads of headless bitmaps and windows.
#include <vector>

#include "gfx/raster_surface.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_surface.h"
#include "ui/bitmap.h"

namespace hl {

/// The headless backend, except that the screen and every bitmap made from
/// it are RecordingSurfaces: a TBitmap made on it logs what is drawn on it.
class BitmapRecordingPlatform : public HeadlessPlatform {
public:
    Surface& screenSurface() override { return m_screen; }

private:
    RecordingSurface m_screen{Size{1024, 768}};
};

/// The log of a bitmap made on a BitmapRecordingPlatform.
inline RecordingSurface& recording(TBitmap& bitmap) { return dynamic_cast<RecordingSurface&>(bitmap.surface()); }

/// One pixel of a bitmap made on the plain headless backend.
inline Rgb pixelAt(TBitmap& bitmap, int x, int y) {
    return dynamic_cast<RasterSurface&>(bitmap.surface()).pixel(Point{x, y});
}

/// The pixels of one row of an image.
inline std::vector<Rgb> rowOf(const Image& image, int y) {
    return std::vector<Rgb>(image.pixels.begin() + long(y) * image.width,
                            image.pixels.begin() + long(y + 1) * image.width);
}

}  // namespace hl
