#pragma once
// The pixels of a picture stretched onto another size.
#include <cstdint>
#include <optional>

#include "core/geometry.h"

namespace hl {

/// A block of 0x00RRGGBB pixels stretched to a target size: nearest
/// neighbour where the target is a whole multiple of the source on both
/// axes, bilinear otherwise. Pixels of the key colour are holes: a target
/// pixel whose nearest source pixel is one is transparent, and the filter
/// mixes only the others, so no key colour bleeds into an edge.
class PictureStretch {
public:
    /// `pixels` is the source's top-left pixel, `stride` the pixels from
    /// one row to the next.
    PictureStretch(const std::uint32_t* pixels, int stride, Size source, Size target,
                   std::optional<std::uint32_t> key);

    /// The target pixel (x, y), nullopt where it is transparent.
    std::optional<std::uint32_t> at(int x, int y) const;

private:
    std::uint32_t source(int x, int y) const { return m_pixels[std::int64_t(y) * m_stride + x]; }
    int nearest(int v, int from, int to) const;
    std::uint32_t filtered(int x, int y, std::uint32_t near) const;

    const std::uint32_t* m_pixels;
    int m_stride;
    Size m_source, m_target;
    std::optional<std::uint32_t> m_key;
    bool m_whole;
};

}  // namespace hl
