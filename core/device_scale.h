#pragma once
// How the logical pixels the form works in map to a monitor's device pixels.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "core/geometry.h"
#include "core/monitor.h"

namespace hl {

/// The logical resolution: the form and its components work in pixels at
/// this many per inch, whatever the monitor's density.
constexpr int kLogicalPixelsPerInch = 96;

/// A monitor's device scale S = its pixels per inch / 96, bounded to
/// 1 ... 5, with the rules by which logical coordinates become device ones
/// (each rounded once, halves up) and device ones logical again. Exact:
/// S is kept as the fraction pixelsPerInch / 96.
class DeviceScale {
public:
    static constexpr int kMaxFactor = 5;

    /// S = 1.
    DeviceScale() = default;
    /// The scale of a monitor of that density: below 96 ppi 1, beyond 480 ppi 5.
    static DeviceScale forPixelsPerInch(int pixelsPerInch) {
        return DeviceScale(std::clamp(pixelsPerInch, kLogicalPixelsPerInch, kMaxFactor * kLogicalPixelsPerInch));
    }

    bool isOne() const { return m_ppi == kLogicalPixelsPerInch; }
    /// S as a number.
    double factor() const { return double(m_ppi) / kLogicalPixelsPerInch; }
    /// True when S is a whole number.
    bool isInteger() const { return m_ppi % kLogicalPixelsPerInch == 0; }

    /// A logical coordinate or length: round(v x S).
    int toDevice(int v) const { return saturate(floorDiv(std::int64_t(v) * m_ppi + kHalf, kLogicalPixelsPerInch)); }
    /// A rectangle, each edge scaled, so that rectangles sharing an edge
    /// still share it.
    Rect toDevice(const Rect& r) const {
        return Rect{toDevice(r.left), toDevice(r.top), toDevice(r.right), toDevice(r.bottom)};
    }
    Point toDevice(Point p) const { return Point{toDevice(p.x), toDevice(p.y)}; }
    /// The device pixel holding the centre of the logical pixel p.
    Point pixelCentre(Point p) const { return Point{centre(p.x), centre(p.y)}; }
    /// A pen of a logical width: max(1, round(width x S)).
    int penWidth(int width) const { return std::max(1, toDevice(width)); }
    /// A font of a logical height (negative: character height; 0: the
    /// device's default) at S times its size, rounded towards zero (at least
    /// 1), so that a text never outgrows the room its logical measure gave it.
    int fontHeight(int height) const {
        if (height == 0) return 0;
        const int size = std::max<int>(1, saturate(std::abs(std::int64_t(height)) * m_ppi / kLogicalPixelsPerInch));
        return height < 0 ? -size : size;
    }

    /// A device length in logical pixels, rounded: the inverse of
    /// toDevice for lengths, so round(round(v x S) / S) = v.
    int toLogical(int v) const {
        return saturate(floorDiv(std::int64_t(v) * kLogicalPixelsPerInch + m_ppi / 2, m_ppi));
    }
    Size toLogical(Size s) const { return Size{toLogical(s.width), toLogical(s.height)}; }
    /// The logical pixel holding the device pixel p.
    Point logicalPixel(Point p) const { return Point{floorLogical(p.x), floorLogical(p.y)}; }
    /// The smallest logical rectangle whose device rectangle holds r.
    Rect coverLogical(const Rect& r) const {
        return Rect{floorLogical(r.left), floorLogical(r.top), ceilLogical(r.right), ceilLogical(r.bottom)};
    }

    friend bool operator==(DeviceScale, DeviceScale) = default;

private:
    static constexpr int kHalf = kLogicalPixelsPerInch / 2;
    explicit DeviceScale(int pixelsPerInch) : m_ppi(pixelsPerInch) {}
    static std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }
    static int saturate(std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }
    int centre(int v) const {
        return saturate(floorDiv((2 * std::int64_t(v) + 1) * m_ppi, 2 * kLogicalPixelsPerInch));
    }
    int floorLogical(int v) const { return saturate(floorDiv(std::int64_t(v) * kLogicalPixelsPerInch, m_ppi)); }
    int ceilLogical(int v) const { return saturate(-floorDiv(-std::int64_t(v) * kLogicalPixelsPerInch, m_ppi)); }

    int m_ppi = kLogicalPixelsPerInch;
};

/// The device scale of a monitor.
inline DeviceScale deviceScale(const Monitor& monitor) { return DeviceScale::forPixelsPerInch(monitor.pixelsPerInch); }

/// A monitor's rectangle in logical pixels: the same top-left corner, its
/// device size / S.
inline Rect logicalBounds(const Monitor& monitor) {
    const Size size = deviceScale(monitor).toLogical(monitor.bounds.size());
    return Rect::fromBounds(monitor.bounds.left, monitor.bounds.top, size.width, size.height);
}

/// A device position on the monitor in logical pixels: the inverse of how
/// a top-level window's edges are placed around the monitor's corner.
inline Point logicalPosition(const Monitor& monitor, Point device) {
    const DeviceScale scale = deviceScale(monitor);
    const Point corner{monitor.bounds.left, monitor.bounds.top};
    return Point{wrapAdd(corner.x, scale.toLogical(wrapSub(device.x, corner.x))),
                 wrapAdd(corner.y, scale.toLogical(wrapSub(device.y, corner.y)))};
}

}  // namespace hl
