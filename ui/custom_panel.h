#pragma once
// TCustomPanel and TPanel: a windowed control with bevels, a border and a caption.
#include "ui/win_control.h"

namespace hl {

/// A windowed control that paints an outer bevel, a border, an inner bevel,
/// fills the rest with Color and centres its caption. A raised bevel is light
/// at top and left and dark at bottom and right, a lowered one the reverse.
class TCustomPanel : public TWinControl {
public:
    explicit TCustomPanel(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    /// Pixels of each bevel, at least 1.
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    /// Pixels of plain Color between the outer and the inner bevel.
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

    void Paint() override;
    void AdjustClientRect(Rect& r) const override;

private:
    void bevelsChanged();

    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TAlignment m_alignment = taCenter;
};

/// The panel a window definition places.
class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }
};

/// Draws a frame of `width` pixels just inside r: top and left in `topLeft`,
/// bottom and right in `bottomRight`; r shrinks by the width.
void frame3D(TCanvas& canvas, Rect& r, TColor topLeft, TColor bottomRight, int width);

}  // namespace hl
