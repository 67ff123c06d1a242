#include "gfx/raster_capsule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl {
namespace {

// Coordinates and widths up to these keep the rounding of a row's ends in
// real numbers below a millionth of a pixel, far within kClearance.
constexpr int kSmallCoordinate = 1 << 13;
constexpr int kSmallWidth = 1 << 10;
constexpr double kClearance = 1e-4;

// Floor and ceiling of values well within the range of int, without a library call.
int floorSmall(double v) {
    const int i = int(v);
    return i > v ? i - 1 : i;
}
int ceilSmall(double v) {
    const int i = int(v);
    return i < v ? i + 1 : i;
}

bool isSmall(Point p) { return std::abs(p.x) <= kSmallCoordinate && std::abs(p.y) <= kSmallCoordinate; }

}  // namespace

Capsule::Capsule(Point a, Point b, int width)
    : m_ax(a.x), m_ay(a.y), m_bx(b.x), m_by(b.y), m_dx(m_bx - m_ax), m_dy(m_by - m_ay),
      m_length2(m_dx * m_dx + m_dy * m_dy), m_radius(width / 2.0), m_width2(double(width) * width),
      m_across(m_radius * std::sqrt(m_length2)), m_inverseDx(m_dx != 0 ? 1 / m_dx : 0),
      m_inverseDy(m_dy != 0 ? 1 / m_dy : 0), m_small(isSmall(a) && isSmall(b) && width <= kSmallWidth) {}

int Capsule::top() const { return int(std::floor(std::min(m_ay, m_by) - m_radius)); }

int Capsule::bottom() const { return int(std::ceil(std::max(m_ay, m_by) + m_radius)); }

int Capsule::left() const { return int(std::floor(std::min(m_ax, m_bx) - m_radius)); }

int Capsule::right() const { return int(std::ceil(std::max(m_ax, m_bx) + m_radius)); }

// Compares four times the squared distance with the squared width; on a tie
// the outward direction from the segment decides.
bool Capsule::contains(int x, int y) const {
    double qx = x - m_ax, qy = y - m_ay;
    double along = qx * m_dx + qy * m_dy;
    double distance4, limit, nx, ny;
    if (m_length2 == 0 || along <= 0 || along >= m_length2) {
        if (m_length2 != 0 && along >= m_length2) qx = x - m_bx, qy = y - m_by;
        distance4 = 4 * (qx * qx + qy * qy);
        limit = m_width2;
        nx = qx, ny = qy;
    } else {
        double cross = m_dx * qy - m_dy * qx;
        distance4 = 4 * cross * cross;
        limit = m_width2 * m_length2;
        double side = cross > 0 ? 1 : -1;
        nx = -m_dy * side, ny = m_dx * side;
    }
    if (distance4 != limit) return distance4 < limit;
    return ny < 0 || (ny == 0 && nx < 0);
}

RowSpan Capsule::row(int y) const {
    // The row's stretch of the two end discs and of the band between them,
    // found in real numbers, then settled pixel by pixel at both ends.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double lo = kInfinity, hi = -kInfinity;
    auto disc = [&](double cx, double cy) {
        double v = y - cy;
        if (std::abs(v) > m_radius) return;
        double h = std::sqrt(m_radius * m_radius - v * v);
        lo = std::min(lo, cx - h), hi = std::max(hi, cx + h);
    };
    disc(m_ax, m_ay);
    disc(m_bx, m_by);
    if (m_length2 > 0) {
        double c = y - m_ay, across = m_across;
        double ulo = -kInfinity, uhi = kInfinity;
        auto limit = [&](double u1, double u2) {
            ulo = std::max(ulo, std::min(u1, u2)), uhi = std::min(uhi, std::max(u1, u2));
        };
        // Within the radius across the segment: |dx c - dy u| <= r |d|.
        if (m_dy != 0) limit((m_dx * c - across) * m_inverseDy, (m_dx * c + across) * m_inverseDy);
        else if (std::abs(m_dx * c) > across) ulo = kInfinity;
        // Between the ends along it: 0 <= dx u + dy c <= |d|².
        if (m_dx != 0) limit(-m_dy * c * m_inverseDx, (m_length2 - m_dy * c) * m_inverseDx);
        else if (m_dy * c < 0 || m_dy * c > m_length2) ulo = kInfinity;
        if (ulo <= uhi) lo = std::min(lo, m_ax + ulo), hi = std::max(hi, m_ax + uhi);
    }
    if (lo > hi) return {};
    if (m_small) {
        // Ends clear of pixel centres lie on no border: nothing to settle.
        const int left = ceilSmall(lo), right = floorSmall(hi);
        const double inside = left - lo, outside = hi - right;
        if (inside > kClearance && inside < 1 - kClearance && outside > kClearance && outside < 1 - kClearance)
            return left <= right ? RowSpan{left, right} : RowSpan{};
    }
    RowSpan s{int(std::ceil(lo)), int(std::floor(hi))};
    while (s.left <= s.right && !contains(s.left, y)) ++s.left;
    if (s.isEmpty()) return {};
    while (contains(s.left - 1, y)) --s.left;
    while (!contains(s.right, y)) --s.right;
    while (contains(s.right + 1, y)) ++s.right;
    return s;
}

}  // namespace hl
