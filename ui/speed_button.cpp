/*
 * Keeps a button's look in step with its properties and the mouse. Setters and mouse handlers
 * change fields and call Invalidate; Paint later reads those fields and draws edge, face, glyph
 * and caption. The sunken look needs both m_pressed, set when the left button goes down, and
 * m_pointerInside, kept up to date by MouseMove during the press. Each mouse handler also passes
 * its event to TGraphicControl: MouseUp after changing its state, the others before.
 */
#include "ui/speed_button.h"

#include "ui/custom_panel.h"
#include "ui/properties.h"

namespace hl {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), m_glyph(platform()) {
    // Callers can edit the bitmap through the pointer from Glyph(), which passes no setter here,
    // so the repaint hangs on the bitmap's own OnChange.
    m_glyph.OnChange = [this] { Invalidate(); };
    SetBounds(0, 0, 23, 22);
}

const ClassInfo& TSpeedButton::StaticClassInfo() {
    // Built once, on the first call. The last arguments equal the member initialisers in the
    // class; change both together.
    static const ClassInfo info = ClassInfo::build<TSpeedButton>(
        "TSpeedButton", &TGraphicControl::StaticClassInfo(), [](PropertyTableBuilder<TSpeedButton>& p) {
            p.boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false);
            p.object("Glyph", [](TSpeedButton& b) { return b.Glyph(); });
            // The names follow the order of TButtonLayout, so each name's position equals its
            // enumerator's value.
            p.enumeration("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout,
                          {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}, blGlyphLeft);
            p.integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1);
            p.integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing, 4);
        });
    return info;
}

void TSpeedButton::SetFlat(bool flat) {
    if (flat == m_flat) return;
    m_flat = flat;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int count) {
    // Keeps the count above zero, because paintGlyphAndCaption divides by it.
    if (count < 1 || count > 4) count = 1;
    if (count == m_numGlyphs) return;
    m_numGlyphs = count;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    if (layout == m_layout) return;
    m_layout = layout;
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
    if (spacing == m_spacing) return;
    m_spacing = spacing;
    Invalidate();
}

void TSpeedButton::Paint() {
    TCanvas& canvas = *Canvas();
    Rect r{0, 0, Width(), Height()};
    const bool down = isDown();
    // A flat button fills no face, so the ground painted by the parent stays visible.
    if (m_flat) {
        if (down)
            frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
        else if (m_mouseInControl && Enabled())
            frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
    } else {
        if (down) {
            frame3D(canvas, r, cl3DDkShadow, clBtnHighlight, 1);
            frame3D(canvas, r, clBtnShadow, cl3DLight, 1);
        } else {
            frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
            frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
        }
        // Set before each fill, because drawing the caption leaves the brush at bsClear.
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(clBtnFace);
        canvas.FillRect(r);
    }
    paintGlyphAndCaption(down ? 1 : 0);
}

void TSpeedButton::paintGlyphAndCaption(int shift) {
    TCanvas& canvas = *Canvas();
    const bool hasGlyph = !m_glyph.Empty();
    // Whole pixels only: a bitmap 50 wide with 4 glyphs gives 12 for each, and the last 2 columns
    // are not used.
    const int glyphWidth = hasGlyph ? m_glyph.Width() / m_numGlyphs : 0;
    const int glyphHeight = hasGlyph ? m_glyph.Height() : 0;
    // Must come before TextExtent, which measures with this font. It also undoes the colours set
    // for a disabled caption in an earlier paint.
    canvas.Font().Assign(*Font());
    const Size text = Caption().empty() ? Size{} : canvas.TextExtent(Caption());
    const int gap = hasGlyph && !Caption().empty() ? m_spacing : 0;

    Point glyphAt, textAt;
    if (m_layout == blGlyphLeft || m_layout == blGlyphRight) {
        // With width 100, glyph 16, gap 4 and text 40, left is 20. The glyph then stands at 20 and
        // the text at 40; for blGlyphRight the text stands at 20 and the glyph at 64.
        const int left = (Width() - (glyphWidth + gap + text.width)) / 2;
        const bool glyphFirst = m_layout == blGlyphLeft;
        glyphAt = Point{glyphFirst ? left : left + text.width + gap, (Height() - glyphHeight) / 2};
        textAt = Point{glyphFirst ? left + glyphWidth + gap : left, (Height() - text.height) / 2};
    } else {
        const int top = (Height() - (glyphHeight + gap + text.height)) / 2;
        const bool glyphFirst = m_layout == blGlyphTop;
        glyphAt = Point{(Width() - glyphWidth) / 2, glyphFirst ? top : top + text.height + gap};
        textAt = Point{(Width() - text.width) / 2, glyphFirst ? top + glyphHeight + gap : top};
    }

    if (hasGlyph) {
        // Glyphs side by side: normal, disabled, pressed.
        int index = 0;
        // The two tests exclude each other through Enabled(). With too few glyphs the first one is
        // used; a fourth is never drawn.
        if (!Enabled() && m_numGlyphs >= 2) index = 1;
        if (Enabled() && isDown() && m_numGlyphs >= 3) index = 2;
        canvas.DrawTransparent(glyphAt.x + shift, glyphAt.y + shift, m_glyph,
                               Rect::fromBounds(index * glyphWidth, 0, glyphWidth, glyphHeight),
                               m_glyph.TransparentColor());
    }
    if (Caption().empty()) return;
    canvas.Brush().SetStyle(bsClear);
    canvas.SetTextAlign(TextAnchor::Left);
    const int x = textAt.x + shift, y = textAt.y + shift;
    // A disabled caption is drawn twice for an engraved look; the shadow copy must come last to
    // lie over the highlight.
    if (!Enabled()) {
        canvas.Font().SetColor(clBtnHighlight);
        canvas.TextOut(x + 1, y + 1, Caption());
        canvas.Font().SetColor(clBtnShadow);
    }
    canvas.TextOut(x, y, Caption());
}

void TSpeedButton::MouseEnter() {
    TGraphicControl::MouseEnter();
    m_mouseInControl = true;
    // Only the flat look depends on the pointer being over the button.
    if (m_flat) Invalidate();
}

void TSpeedButton::MouseLeave() {
    TGraphicControl::MouseLeave();
    m_mouseInControl = false;
    if (m_flat) Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) return;
    m_pressed = true;
    m_pointerInside = true;
    Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!m_pressed) return;
    const bool inside = ClientRect().contains(Point{x, y});
    // Repaints only when the pointer crosses the edge, not on every move.
    if (inside == m_pointerInside) return;
    m_pointerInside = inside;
    Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The state is cleared before the base call, so code run from there already sees isDown()
    // false. Enabled() is not asked, so a button disabled during the press is still released.
    if (button == mbLeft && m_pressed) {
        m_pressed = false;
        m_pointerInside = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

}  // namespace hl
