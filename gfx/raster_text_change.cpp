// Where a line of text drawn over another in the same place differs from it.
#include <algorithm>
#include <climits>

#include "gfx/font_utf8.h"
#include "gfx/raster_surface.h"

namespace hl {
namespace {

// Drawn opaque in the same place, two texts differ only in the ink columns
// of the characters that differ, as long as every character keeps its cell:
// those columns from the text's left edge, or nullopt when a cell moved.
std::optional<ColumnRun> changedInk(const std::vector<TextCell>& was, std::string_view before,
                                    const std::vector<TextCell>& now, std::string_view after) {
    if (was.size() != now.size()) return std::nullopt;
    int left = INT_MAX, right = INT_MIN;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (was[i].penLeft != now[i].penLeft || was[i].penRight != now[i].penRight) return std::nullopt;
        const std::string_view old = before.substr(was[i].begin, was[i].end - was[i].begin);
        if (old == after.substr(now[i].begin, now[i].end - now[i].begin)) continue;
        for (const TextCell* cell : {&was[i], &now[i]}) {
            if (cell->inkLeft >= cell->inkRight) continue;
            left = std::min(left, cell->inkLeft);
            right = std::max(right, cell->inkRight);
        }
    }
    if (left > right) return ColumnRun{};
    return ColumnRun{left, right};
}

}  // namespace

void RasterSurface::textCells(const FontSpec& font, std::string_view utf8, std::vector<TextCell>& into) {
    FontFace& face = m_fonts->face(font);
    into.clear();
    int x = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        TextCell cell;
        cell.begin = pos;
        const Glyph& glyph = face.glyph(nextCodePoint(utf8, pos));
        cell.end = pos;
        cell.penLeft = x;
        cell.penRight = x + glyph.advance;
        if (glyph.width > 0 && glyph.height > 0) {
            cell.inkLeft = x + glyph.left;
            cell.inkRight = cell.inkLeft + glyph.width;
        }
        into.push_back(cell);
        x = cell.penRight;
    }
}

std::optional<ColumnRun> RasterSurface::textChange(const FontSpec& font, Point at, TextAnchor anchor,
                                                   std::string_view before, std::string_view after) {
    textCells(font, before, m_cellsBefore);
    textCells(font, after, m_cellsAfter);
    std::optional<ColumnRun> ink = changedInk(m_cellsBefore, before, m_cellsAfter, after);
    if (!ink || ink->isEmpty()) return ink;
    // Placed as text() places it.
    const int width = m_cellsAfter.back().penRight;
    int left = at.x;
    if (anchor == TextAnchor::Right) left = wrapAdd(left, -width);
    if (anchor == TextAnchor::Center) left = wrapAdd(left, -(width / 2));
    return ColumnRun{wrapAdd(left, ink->left), wrapAdd(left, ink->right)};
}

}  // namespace hl
