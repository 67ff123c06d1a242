#pragma once
// Scaling a picture down by area averaging, for a miniature of a window.
#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace hl {

/// A block of 32-bit pixels 0x00RRGGBB in rows, stride pixels apart, that a
/// scaling routine reads or writes.
struct PixelBlock {
    std::uint32_t* pixels = nullptr;
    Size size;
    int stride = 0;
};

/// Scales pictures of one size into another, each target pixel being the
/// mean of the source area it covers (source pixels cut by a target pixel's
/// edge count by the share they cover), a part of the target at a time: a
/// miniature that follows a changing picture scales only what changed.
/// Meant for shrinking.
class AreaAverageScaler {
public:
    AreaAverageScaler(Size source, Size target);

    Size sourceSize() const { return m_source; }
    Size targetSize() const { return m_target; }
    /// The target pixels that the source pixels in `r` have a share in.
    Rect targetOf(const Rect& r) const;
    /// The source pixels that the target pixels in `r` are made from.
    Rect sourceOf(const Rect& r) const;
    /// Computes the target pixels in `part` (clipped to the target) from
    /// the source; blocks of other sizes than the scaler's do nothing.
    void scale(const PixelBlock& source, const PixelBlock& target, const Rect& part);

private:
    /// One source pixel's share of one target pixel along an axis.
    struct Share {
        int source;
        std::uint32_t weight;
    };

    Size m_source, m_target;
    std::vector<std::vector<Share>> m_columns, m_rows;  // by target column and row
    std::vector<std::uint64_t> m_sums;                  // one target row's channel sums
};

/// Scales the whole of source into target; an empty block does nothing.
void scaleAreaAverage(const PixelBlock& source, const PixelBlock& target);

}  // namespace hl
