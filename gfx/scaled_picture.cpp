/*
 * Keeps the small picture as one block of pixels, rows end to end, which update() has the scaler
 * rewrite in part and readPixels() copies from.
 */
#include "gfx/scaled_picture.h"

#include <algorithm>

namespace hl {

// A negative side counts as 0, as the cast would turn it into a huge size.
ScaledPicture::ScaledPicture(Size source, Size target)
    : m_scaler(source, target),
      m_pixels(std::size_t(std::max(0, target.width)) * std::size_t(std::max(0, target.height))) {}

void ScaledPicture::update(const PixelBlock& source, const Rect& part) {
    m_scaler.scale(source, pixels(), part);
}

void ScaledPicture::readPixels(const Rect& r, std::uint32_t* to, int stride) const {
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* from = m_pixels.data() + std::size_t(y) * std::size_t(size().width) + std::size_t(r.left);
        std::copy(from, from + r.width(), to + std::size_t(y - r.top) * std::size_t(stride));
    }
}

}  // namespace hl
