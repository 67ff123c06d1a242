/*
 * Computes each target pixel on demand from the source: at() looks up the nearest source pixel,
 * reports a hole if that is the key, and otherwise returns it as it is or has filtered() mix it
 * with its neighbours. No result is kept between calls. Neither source dimension may be zero,
 * since the constructor divides by both.
 */
#include "gfx/picture_stretch.h"

#include <algorithm>
#include <cmath>

namespace hl {

PictureStretch::PictureStretch(const std::uint32_t* pixels, int stride, Size source, Size target,
                               std::optional<std::uint32_t> key)
    : m_pixels(pixels),
      m_stride(stride),
      m_source(source),
      m_target(target),
      m_key(key),
      m_whole(target.width % source.width == 0 && target.height % source.height == 0) {}

// Maps the centre of target pixel v to a source pixel in whole numbers, both sides doubled to
// avoid the half. From 3 pixels to 2, v = 1 gives 3 * 3 / 4 = 2.
int PictureStretch::nearest(int v, int from, int to) const {
    return int(std::min<std::int64_t>((2 * std::int64_t(v) + 1) * from / (2 * std::int64_t(to)), from - 1));
}

std::optional<std::uint32_t> PictureStretch::at(int x, int y) const {
    const std::uint32_t near =
        source(nearest(x, m_source.width, m_target.width), nearest(y, m_source.height, m_target.height));
    if (m_key && near == *m_key) return std::nullopt;
    if (m_whole) return near;
    return filtered(x, y, near);
}

std::uint32_t PictureStretch::filtered(int x, int y, std::uint32_t near) const {
    // The target pixel's centre in source coordinates, between the centres
    // of up to four source pixels, each weighed by its nearness.
    const double u = (x + 0.5) * m_source.width / m_target.width - 0.5;
    const double v = (y + 0.5) * m_source.height / m_target.height - 0.5;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            // Beyond the border the edge pixel stands in: 2 pixels stretched to 3 give u = -0.17
            // at x = 0, so x0 is -1.
            const int sx = std::clamp(x0 + i, 0, m_source.width - 1), sy = std::clamp(y0 + j, 0, m_source.height - 1);
            const std::uint32_t p = source(sx, sy);
            if (m_key && p == *m_key) continue;
            const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            sum[0] += w * double((p >> 16) & 0xFF);
            sum[1] += w * double((p >> 8) & 0xFF);
            sum[2] += w * double(p & 0xFF);
            weight += w;
        }
    }
    if (weight <= 0) return near;
    // Dividing by the gathered weight keeps the colour from darkening where key pixels were
    // skipped: without one of four equal neighbours it is 0.75.
    const auto channel = [&](int c) { return std::uint32_t(std::lround(sum[c] / weight)); };
    return channel(0) << 16 | channel(1) << 8 | channel(2);
}

}  // namespace hl
