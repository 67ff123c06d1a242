#pragma once
// TSpeedButton: a windowless push button with a glyph and a caption.
#include "ui/bitmap.h"
#include "ui/graphic_control.h"

namespace hl {

/// Where the glyph stands beside the caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

/// A button drawn in the classic look. Flat: nothing of its own at rest, a
/// one-pixel raised edge under the pointer, a one-pixel sunken edge with
/// glyph and caption shifted one pixel right and down while pressed; dragged
/// off while pressed it looks at rest. Not flat: a button face with a raised
/// (pressed: sunken) edge. The glyph bitmap holds NumGlyphs glyphs side by
/// side (normal, disabled); its bottom-left pixel's colour is transparent.
/// Glyph, Spacing and caption are centred together. The click comes with the
/// release of the left button over the button only.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);
    TBitmap* Glyph() { return &m_glyph; }
    int NumGlyphs() const { return m_numGlyphs; }
    /// 1 to 4; other values are taken as 1.
    void SetNumGlyphs(int count);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    /// Pixels between glyph and caption.
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);

    /// True while pressed and under the pointer (drawn sunken).
    bool isDown() const { return m_pressed && m_pointerInside; }

    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    /// The button follows the pointer coming and going (a flat button lights up).
    bool needsPointerLeave() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void paintGlyphAndCaption(int shift);

    bool m_flat = false;
    TBitmap m_glyph;
    int m_numGlyphs = 1;
    TButtonLayout m_layout = blGlyphLeft;
    int m_spacing = 4;
    bool m_mouseInControl = false;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

}  // namespace hl
