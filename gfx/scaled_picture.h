#pragma once
// A picture kept scaled down from a larger one, for a miniature of a window.
#include <cstdint>
#include <vector>

#include "core/geometry.h"
#include "gfx/area_average.h"

namespace hl {

/// The pixels of a large picture (a window laid out at the screen's size)
/// scaled down to a small one (the host that shows it) by area averaging,
/// and kept: as parts of the large picture change, only the parts of the
/// small one they touch are scaled anew.
class ScaledPicture {
public:
    /// A black picture of `target` pixels showing one of `source` pixels.
    ScaledPicture(Size source, Size target);

    Size sourceSize() const { return m_scaler.sourceSize(); }
    Size size() const { return m_scaler.targetSize(); }
    /// The part of the small picture that the source pixels in `r` have a share in.
    Rect partOf(const Rect& r) const { return m_scaler.targetOf(r); }
    /// The source pixels that the part `r` of the small picture is made from.
    Rect sourceOf(const Rect& r) const { return m_scaler.sourceOf(r); }
    /// Scales `part` (clipped to the small picture) anew from `source`, a
    /// block of sourceSize().
    void update(const PixelBlock& source, const Rect& part);
    /// The small picture's pixels, rows of size().width.
    PixelBlock pixels() { return PixelBlock{m_pixels.data(), size(), size().width}; }
    /// Copies the pixels of `r` (within the picture) into rows `stride`
    /// pixels apart from `to` on.
    void readPixels(const Rect& r, std::uint32_t* to, int stride) const;

private:
    AreaAverageScaler m_scaler;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace hl
