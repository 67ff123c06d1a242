#pragma once
// Memory that holds a raster surface's pixels.
#include <cstddef>
#include <cstdint>

namespace hl {

/// Where a raster surface keeps its pixels when they must live somewhere
/// particular, such as memory a window system reads them from.
class PixelStore {
public:
    virtual ~PixelStore() = default;
    /// A block of `count` pixels in place of the previous one, which is
    /// released first (its content is lost); null for none.
    virtual std::uint32_t* allocate(std::size_t count) = 0;
};

}  // namespace hl
