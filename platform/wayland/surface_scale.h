#pragma once
// How a surface covering an output maps to device pixels.
#include <cstdint>

#include "core/geometry.h"

namespace hl {

/// The scale of a surface covering an output: an integer scale S (the
/// output's, drawn with buffer scale S), or the fractional scale the
/// compositor prefers through wp_fractional_scale_v1, drawn at buffer scale
/// 1 and mapped onto the logical size by a viewport. Kept in 120ths, as the
/// protocol tells it.
class SurfaceScale {
public:
    static constexpr int kDenominator = 120;

    SurfaceScale() = default;
    /// The integer scale of wl_output (1 for anything less).
    static SurfaceScale integer(int scale);
    /// A scale the compositor prefers, in 120ths (0, which it never sends, counts as 1).
    static SurfaceScale fractional(std::uint32_t scale120);

    std::uint32_t in120ths() const { return m_scale120; }
    bool isFractional() const { return m_fractional; }
    /// The device pixels of a logical size: each side x scale, rounded.
    Size devicePixels(Size logical) const;
    /// The pixels per inch text is scaled for: 96 x scale, rounded.
    int pixelsPerInch() const;
    /// The wl_surface buffer scale: 1 where a viewport maps the buffer.
    int bufferScale() const;
    /// The device pixel under a point in surface coordinates.
    Point toDevice(double x, double y) const;

    bool operator==(const SurfaceScale&) const = default;

private:
    SurfaceScale(std::uint32_t scale120, bool fractional) : m_scale120(scale120), m_fractional(fractional) {}

    std::uint32_t m_scale120 = kDenominator;
    bool m_fractional = false;
};

}  // namespace hl
