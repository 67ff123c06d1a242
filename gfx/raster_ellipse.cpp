#include "gfx/raster_ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hl {

namespace {

// Half the width of an ellipse's row in doubled units: the largest m of the
// given parity with m² b² + dy² a² <= a² b², where a and b are the doubled
// semi-axes and dy the row's doubled offset from the centre; -1 for none.
std::int64_t halfWidth(std::int64_t a, std::int64_t b, std::int64_t dy, int parity) {
    if (std::llabs(dy) > b) return -1;
    std::int64_t b2 = b * b, limit = a * a * (b2 - dy * dy);  // m² b² <= limit
    auto m = std::int64_t(std::sqrt(double(limit) / double(b2)));
    while (m > 0 && m * m * b2 > limit) --m;
    while ((m + 1) * (m + 1) * b2 <= limit) ++m;
    if (((m - parity) & 1) != 0) --m;
    return m;
}

}  // namespace

BoxEllipse::BoxEllipse(const Rect& box)
    : m_box(box), m_centerX2(std::int64_t(box.left) + box.right - 1), m_centerY2(std::int64_t(box.top) + box.bottom - 1),
      m_parity(int(m_centerX2 & 1)) {}

RowSpan BoxEllipse::span(int y) const {
    if (y < m_box.top || y >= m_box.bottom) return {};
    std::int64_t width = m_box.width(), dy = 2 * std::int64_t(y) - m_centerY2;
    std::int64_t m = std::llabs(dy) <= 1 ? width - 1 : halfWidth(width, m_box.height(), dy, m_parity);
    m = std::max<std::int64_t>(m, m_parity);
    return RowSpan{int((m_centerX2 - m) / 2), int((m_centerX2 + m) / 2)};
}

}  // namespace hl
