#pragma once
// A small vector painter for the artwork: filled paths and round strokes,
// drawn on a supersampled RGB canvas with a label per sample.
#include <cstdint>
#include <vector>

#include "core/color.h"

namespace hl {

/// A point in picture pixels (fractions allowed).
struct PointF {
    double x = 0, y = 0;
};

/// A closed outline built from lines and cubic curves.
class Path {
public:
    Path& moveTo(double x, double y);
    Path& lineTo(double x, double y);
    Path& cubicTo(double x1, double y1, double x2, double y2, double x, double y);
    /// The outline mirrored about the vertical line x = axis.
    Path mirrored(double axis) const;
    const std::vector<std::vector<PointF>>& contours() const { return m_contours; }

private:
    std::vector<std::vector<PointF>> m_contours;
};

/// Draws at `scale` samples per pixel on each axis; every sample keeps a
/// colour and a layer tag, so the picture can tell ground from figure.
class Painter {
public:
    Painter(int width, int height, int scale, Rgb ground);
    void fill(const Path& path, Rgb color, std::uint8_t tag = 1);
    /// A polyline of the path's contours, drawn with round ends and joins.
    void stroke(const Path& path, double width, Rgb color, std::uint8_t tag = 1);
    void ellipse(double cx, double cy, double rx, double ry, Rgb color, std::uint8_t tag = 1);
    int width() const { return m_width; }
    int height() const { return m_height; }
    int scale() const { return m_scale; }
    Rgb sample(int sx, int sy) const { return m_colors[index(sx, sy)]; }
    std::uint8_t tag(int sx, int sy) const { return m_tags[index(sx, sy)]; }

private:
    std::size_t index(int sx, int sy) const { return std::size_t(sy) * std::size_t(m_width * m_scale) + std::size_t(sx); }
    void fillPolygons(const std::vector<std::vector<PointF>>& polys, Rgb color, std::uint8_t tag);
    int m_width, m_height, m_scale;
    std::vector<Rgb> m_colors;
    std::vector<std::uint8_t> m_tags;
};

}  // namespace hl
