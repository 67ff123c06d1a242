/*
 * Paints a band shaded between its own colour and a highlight colour. The property setters and
 * ColorChanged reduce the settings to a shade style and two end colours through DeriveShading, and
 * Paint works from those. Paint falls back to a flat fill when the gradient is off or the display
 * lacks full colour; otherwise it shades the visible part into a temporary bitmap and copies that
 * to the canvas.
 */
#include "decor/gradient_band.h"

#include <algorithm>
#include <cstdint>

#include "ui/bitmap.h"
#include "ui/win_control.h"
#include "ui/properties.h"

namespace hl {

TGradientBand::TGradientBand(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 200, 2);
    SetColor(clBtnFace);
    DeriveShading();
}

// The table is built once, on the first call, and the parent's class information is obtained
// before it.
const ClassInfo& TGradientBand::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TGradientBand>(
        "TGradientBand", &TGraphicControl::StaticClassInfo(), [](PropertyTableBuilder<TGradientBand>& p) {
            p.color("HighlightColor", &TGradientBand::HighlightColor, &TGradientBand::SetHighlightColor,
                    clHighlight);
            p.enumeration("HighlightLocation", &TGradientBand::HighlightLocation,
                          &TGradientBand::SetHighlightLocation, {"hlCenter", "hlUpperLeft", "hlLowerRight"},
                          hlCenter);
            p.enumeration("Orientation", &TGradientBand::Orientation, &TGradientBand::SetOrientation,
                          {"orHorizontal", "orVertical"}, orHorizontal);
            p.boolean("ShowGradient", &TGradientBand::ShowGradient, &TGradientBand::SetShowGradient, true);
        });
    return info;
}

void TGradientBand::SetHighlightColor(TColor color) {
    if (color == m_highlightColor) return;
    m_highlightColor = color;
    DeriveShading();
    Invalidate();
}

void TGradientBand::SetHighlightLocation(THighlightLocation location) {
    if (location == m_highlightLocation) return;
    m_highlightLocation = location;
    DeriveShading();
    Invalidate();
}

// The derived style and colours do not depend on this flag, so a repaint is enough.
void TGradientBand::SetShowGradient(bool show) {
    if (show == m_showGradient) return;
    m_showGradient = show;
    Invalidate();
}

void TGradientBand::SetOrientation(TOrientation orientation) {
    if (orientation == m_orientation) return;
    m_orientation = orientation;
    // A definition lists the band's final width and height; Loaded derives the shading.
    if (isLoading()) return;
    // Turning the band swaps its sides: 200 by 2 becomes 2 by 200. Both sizes are read before
    // SetBounds changes either.
    SetBounds(Left(), Top(), Height(), Width());
    DeriveShading();
    Invalidate();
}

// Needed because SetOrientation returns early during loading, leaving the shade style derived from
// the earlier orientation.
void TGradientBand::Loaded() {
    TGraphicControl::Loaded();
    DeriveShading();
}

void TGradientBand::ColorChanged() {
    TGraphicControl::ColorChanged();
    DeriveShading();
    Invalidate();
}

// Must run after a change to the orientation, highlight location or either colour, since Paint
// reads only the derived fields for its shading. The band's own colour comes first except for
// hlUpperLeft, where the highlight leads.
void TGradientBand::DeriveShading() {
    const bool vertical = m_orientation == orVertical;
    switch (m_highlightLocation) {
        case hlCenter:
            m_shadeStyle = vertical ? shRowsFromMiddle : shColumnsFromMiddle;
            m_firstColor = Color();
            m_secondColor = m_highlightColor;
            break;
        case hlUpperLeft:
            m_shadeStyle = vertical ? shRows : shColumns;
            m_firstColor = m_highlightColor;
            m_secondColor = Color();
            break;
        case hlLowerRight:
            m_shadeStyle = vertical ? shRows : shColumns;
            m_firstColor = Color();
            m_secondColor = m_highlightColor;
            break;
    }
}

void TGradientBand::Paint() {
    TCanvas& canvas = *Canvas();
    if (!m_showGradient || !HasFullColorDisplay(platform())) {
        canvas.Brush().SetStyle(bsSolid);
        // Without full colour the second end colour stands for the whole gradient: the highlight,
        // or the band's own colour for hlUpperLeft.
        canvas.Brush().SetColor(m_showGradient ? m_secondColor : Color());
        canvas.FillRect(ClientRect());
        return;
    }
    // A side below one pixel is raised to 1 on the control itself, before the visible part is
    // computed.
    if (Width() < 1) SetWidth(1);
    if (Height() < 1) SetHeight(1);
    // A shading with no colour at one end draws nothing: the bitmap would
    // stay unfilled and show black over the parent's ground.
    if (!canvas.resolve(m_firstColor) || !canvas.resolve(m_secondColor)) return;
    // Only the part the parent can show is shaded, with the pixels the
    // whole band would have there.
    const Rect shown = ShownRect();
    if (shown.isEmpty()) return;
    TBitmap bitmap(platform(), shown.width(), shown.height());
    // The shading rectangle spans the whole band, shifted so the visible corner lands at the
    // bitmap's origin. For a 200 wide band with 50 pixels hidden on the left and 50 on the right,
    // it runs from -50 to 150 over a bitmap 100 wide.
    DrawShading(platform(), bitmap.Canvas(),
                Rect{-shown.left, -shown.top, Width() - shown.left, Height() - shown.top},
                Rect{0, 0, shown.width(), shown.height()}, m_shadeStyle, m_firstColor, m_secondColor);
    canvas.Draw(shown.left, shown.top, bitmap);
}

// Gives the visible part in the band's own coordinates; without a parent that is the whole client
// area.
Rect TGradientBand::ShownRect() const {
    if (!Parent()) return ClientRect();
    // In 64 bits: the band may lie up to the whole int range away.
    const Rect parent = Parent()->ClientRect();
    const auto within = [](std::int64_t v, int high) { return int(std::clamp<std::int64_t>(v, 0, high)); };
    // Clamping each edge to the band's size makes a band wholly outside the parent come out empty.
    // With Left at 300 and a parent 100 wide, both horizontal edges clamp to 0.
    return Rect{within(std::int64_t(parent.left) - Left(), Width()), within(std::int64_t(parent.top) - Top(), Height()),
                within(std::int64_t(parent.right) - Left(), Width()),
                within(std::int64_t(parent.bottom) - Top(), Height())};
}

}  // namespace hl
