/*
 * Draws a bevelled panel with a caption and offers its look as named properties. Paint works from
 * the outside in: one rectangle passes through outer bevel, border and inner bevel, shrinking on
 * the way, and what is left takes the fill and the caption. AdjustClientRect computes the same
 * inset without drawing, so the two must change together or child controls would overlap the
 * frame. Setters that change the inset end in bevelsChanged.
 */
#include "ui/custom_panel.h"

#include <algorithm>

#include "ui/properties.h"

namespace hl {

void frame3D(TCanvas& canvas, Rect& r, TColor topLeft, TColor bottomRight, int width) {
    canvas.Pen().SetWidth(1);
    // A rectangle too small for the width ends the loop early, so r may shrink by less than asked.
    for (int i = 0; i < width && !r.isEmpty(); ++i) {
        canvas.Pen().SetColor(topLeft);
        canvas.MoveTo(r.left, r.bottom - 1);
        canvas.LineTo(r.left, r.top);
        canvas.LineTo(r.right - 1, r.top);
        canvas.Pen().SetColor(bottomRight);
        canvas.MoveTo(r.left, r.bottom - 1);
        canvas.LineTo(r.right - 1, r.bottom - 1);
        // The end point lies one row above the rectangle, so the right edge takes in the top-right
        // pixel even where LineTo leaves out its last point.
        canvas.LineTo(r.right - 1, r.top - 1);
        r = r.inflate(-1, -1);
    }
}

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

const ClassInfo& TCustomPanel::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TCustomPanel>(
        "TCustomPanel", &TWinControl::StaticClassInfo(), [](PropertyTableBuilder<TCustomPanel>& p) {
            // The last argument of each entry matches the value a new panel starts with; change
            // both together.
            p.enumeration("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment,
                          {"taLeftJustify", "taRightJustify", "taCenter"}, taCenter);
            const std::vector<std::string> cuts{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
            p.enumeration("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, cuts, bvNone);
            p.enumeration("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, cuts, bvRaised);
            p.integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1);
            p.integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0);
            p.color("Color", &TControl::Color, &TControl::SetColor, clBtnFace);
        });
    return info;
}

const ClassInfo& TPanel::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TPanel>("TPanel", &TCustomPanel::StaticClassInfo(),
                                                           [](PropertyTableBuilder<TPanel>&) {});
    return info;
}

void TCustomPanel::SetBevelInner(TBevelCut bevel) {
    if (bevel == m_bevelInner) return;
    m_bevelInner = bevel;
    bevelsChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
    if (bevel == m_bevelOuter) return;
    m_bevelOuter = bevel;
    bevelsChanged();
}

void TCustomPanel::SetBevelWidth(int width) {
    // Clamping comes before the comparison, so setting 0 on a panel of width 1 counts as no
    // change.
    width = std::max(1, width);
    if (width == m_bevelWidth) return;
    m_bevelWidth = width;
    bevelsChanged();
}

void TCustomPanel::SetBorderWidth(int width) {
    width = std::max(0, width);
    if (width == m_borderWidth) return;
    m_borderWidth = width;
    bevelsChanged();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    Invalidate();
}

void TCustomPanel::bevelsChanged() {
    // The inset decides where children may lie, so they are laid out again before the repaint.
    // SetAlignment moves only the caption and skips this.
    AlignControls();
    Invalidate();
}

void TCustomPanel::AdjustClientRect(Rect& r) const {
    // With a border of 3 and two bevels of width 2 the inset is 3 + 2 + 2 = 7, so 185 by 41
    // becomes 171 by 27.
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone) inset += m_bevelWidth;
    if (m_bevelInner != bvNone) inset += m_bevelWidth;
    r = r.inflate(-inset, -inset);
}

namespace {

void bevelColors(TBevelCut cut, TColor ground, TColor& topLeft, TColor& bottomRight) {
    // bvSpace falls through to the ground colour on both sides: it takes up room but shows no
    // edge.
    topLeft = cut == bvLowered ? clBtnShadow : cut == bvRaised ? clBtnHighlight : ground;
    bottomRight = cut == bvLowered ? clBtnHighlight : cut == bvRaised ? clBtnShadow : ground;
}

}  // namespace

void TCustomPanel::Paint() {
    TCanvas& canvas = *Canvas();
    Rect r{0, 0, Width(), Height()};
    TColor topLeft, bottomRight;
    if (m_bevelOuter != bvNone) {
        bevelColors(m_bevelOuter, Color(), topLeft, bottomRight);
        frame3D(canvas, r, topLeft, bottomRight, m_bevelWidth);
    }
    frame3D(canvas, r, Color(), Color(), m_borderWidth);
    if (m_bevelInner != bvNone) {
        bevelColors(m_bevelInner, Color(), topLeft, bottomRight);
        frame3D(canvas, r, topLeft, bottomRight, m_bevelWidth);
    }
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(r);
    if (Caption().empty()) return;
    canvas.Font().Assign(*Font());
    canvas.Brush().SetStyle(bsClear);
    // For a remaining height of 37 and text 13 high, the caption starts (37 - 13) / 2 = 12 pixels
    // below r.top.
    const int y = r.top + (r.height() - canvas.TextHeight(Caption())) / 2;
    switch (m_alignment) {
        case taLeftJustify:
            canvas.SetTextAlign(TextAnchor::Left);
            canvas.TextRect(r, r.left, y, Caption());
            break;
        case taRightJustify:
            canvas.SetTextAlign(TextAnchor::Right);
            canvas.TextRect(r, r.right, y, Caption());
            break;
        case taCenter:
            canvas.SetTextAlign(TextAnchor::Center);
            canvas.TextRect(r, r.left + r.width() / 2, y, Caption());
            break;
    }
}

}  // namespace hl
