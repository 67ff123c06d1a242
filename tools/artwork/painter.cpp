/*
 * Turns paths, ellipses and strokes into polygons and fills them on a canvas of scale x scale
 * samples per pixel. Curves are flattened as the path is built, so the filling code meets only
 * straight edges. Every shape ends in fillPolygons, which overwrites colour and tag together
 * without blending, so later shapes cover earlier ones.
 */
#include "tools/artwork/painter.h"

#include <algorithm>
#include <cmath>

namespace hl {

Path& Path::moveTo(double x, double y) {
    m_contours.push_back({PointF{x, y}});
    return *this;
}

// Needs an earlier moveTo, as does cubicTo: both read the last contour, which an empty path does
// not have.
Path& Path::lineTo(double x, double y) {
    m_contours.back().push_back(PointF{x, y});
    return *this;
}

Path& Path::cubicTo(double x1, double y1, double x2, double y2, double x, double y) {
    // Copied by value, because the push_back calls below may move the contour's storage. The start
    // point is already in the contour, so the loop begins at 1; at i = 24, t is 1 and the curve
    // ends on (x, y).
    PointF p0 = m_contours.back().back();
    constexpr int steps = 24;
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        m_contours.back().push_back(PointF{a * p0.x + b * x1 + c * x2 + d * x, a * p0.y + b * y1 + c * y2 + d * y});
    }
    return *this;
}

Path Path::mirrored(double axis) const {
    Path m;
    for (const auto& contour : m_contours) {
        std::vector<PointF> c;
        for (PointF p : contour) c.push_back(PointF{2 * axis - p.x, p.y});
        m.m_contours.push_back(c);
    }
    return m;
}

// Tag 0 marks untouched ground. m_tags takes its size from m_colors, so m_colors must stay
// declared before it.
Painter::Painter(int width, int height, int scale, Rgb ground)
    : m_width(width), m_height(height), m_scale(scale),
      m_colors(std::size_t(width * scale) * std::size_t(height * scale), ground),
      m_tags(m_colors.size(), 0) {}

void Painter::fillPolygons(const std::vector<std::vector<PointF>>& polys, Rgb color, std::uint8_t tag) {
    // Even-odd scanline fill, sampling each sample's centre.
    const int sw = m_width * m_scale, sh = m_height * m_scale;
    double top = 1e9, bottom = -1e9;
    for (const auto& poly : polys)
        for (PointF p : poly) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int firstRow = std::max(0, int(std::floor(top * m_scale)));
    const int lastRow = std::min(sh - 1, int(std::ceil(bottom * m_scale)));
    std::vector<double> xs;
    for (int sy = firstRow; sy <= lastRow; ++sy) {
        double y = (sy + 0.5) / m_scale;
        xs.clear();
        for (const auto& poly : polys) {
            for (std::size_t i = 0; i < poly.size(); ++i) {
                PointF a = poly[i], b = poly[(i + 1) % poly.size()];
                // An end exactly on the scanline counts as above it, so a vertex shared by two
                // edges is not counted twice where the outline passes through. Horizontal edges
                // are skipped too, which keeps the division below from dividing by zero.
                if ((a.y <= y) == (b.y <= y)) continue;
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Takes the samples whose centres lie within the span: at scale 4, a span from 2.0 to
            // 3.0 gives samples 8 to 11.
            int from = std::max(0, int(std::ceil(xs[i] * m_scale - 0.5)));
            int to = std::min(sw - 1, int(std::floor(xs[i + 1] * m_scale - 0.5)));
            for (int sx = from; sx <= to; ++sx) {
                m_colors[index(sx, sy)] = color;
                m_tags[index(sx, sy)] = tag;
            }
        }
    }
}

void Painter::fill(const Path& path, Rgb color, std::uint8_t tag) { fillPolygons(path.contours(), color, tag); }

void Painter::ellipse(double cx, double cy, double rx, double ry, Rgb color, std::uint8_t tag) {
    std::vector<PointF> poly;
    constexpr int steps = 96;
    for (int i = 0; i < steps; ++i) {
        double a = 2 * M_PI * i / steps;
        poly.push_back(PointF{cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    fillPolygons({poly}, color, tag);
}

void Painter::stroke(const Path& path, double width, Rgb color, std::uint8_t tag) {
    const double r = width / 2;
    for (const auto& contour : path.contours()) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            PointF a = contour[i];
            // A disc on each point rounds the ends and joins. Discs and segments are filled in
            // separate calls, because overlaps within one even-odd fill would cancel out.
            ellipse(a.x, a.y, r, r, color, tag);
            // The last point is not joined back to the first, unlike in fill.
            if (i + 1 == contour.size()) break;
            PointF b = contour[i + 1];
            double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // Repeated points have no direction to offset along; their disc is already drawn.
            if (len == 0) continue;
            double nx = -dy / len * r, ny = dx / len * r;
            fillPolygons({{PointF{a.x + nx, a.y + ny}, PointF{b.x + nx, b.y + ny}, PointF{b.x - nx, b.y - ny},
                           PointF{a.x - nx, a.y - ny}}},
                         color, tag);
        }
    }
}

}  // namespace hl
