/*
 * Converts logical sizes and points to device pixels with one factor in 120ths; sizes and text
 * resolution are rounded, points are floored.
 */
#include "platform/wayland/surface_scale.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

constexpr std::int64_t kBasePixelsPerInch = 96;

// value x scale / 120, rounded half away from zero, in 64 bits.
int scaled(std::int64_t value, std::uint32_t scale120) {
    const std::int64_t product = value * std::int64_t(scale120);
    // With scale120 at 150, 2 gives (300 + 60) / 120 = 3, and -2 gives -3, as the sign is taken
    // off before the truncating division.
    const std::int64_t half = SurfaceScale::kDenominator / 2;
    return int(product >= 0 ? (product + half) / SurfaceScale::kDenominator
                            : -((-product + half) / SurfaceScale::kDenominator));
}

}  // namespace

SurfaceScale SurfaceScale::integer(int scale) {
    return SurfaceScale(std::uint32_t(std::max(1, scale)) * kDenominator, false);
}

SurfaceScale SurfaceScale::fractional(std::uint32_t scale120) {
    return SurfaceScale(scale120 == 0 ? kDenominator : scale120, true);
}

Size SurfaceScale::devicePixels(Size logical) const {
    return Size{scaled(logical.width, m_scale120), scaled(logical.height, m_scale120)};
}

int SurfaceScale::pixelsPerInch() const { return scaled(kBasePixelsPerInch, m_scale120); }

int SurfaceScale::bufferScale() const { return m_fractional ? 1 : int(m_scale120 / kDenominator); }

Point SurfaceScale::toDevice(double x, double y) const {
    const double factor = double(m_scale120) / kDenominator;
    // Flooring picks the pixel that contains the point: at 150, 10.5 gives 13.125 and so 13, while
    // -0.5 gives -0.625 and so -1, where a plain cast would give 0.
    return Point{int(std::floor(x * factor)), int(std::floor(y * factor))};
}

}  // namespace hl
