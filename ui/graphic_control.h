#pragma once
// TGraphicControl: a windowless control drawn on its parent's surface.
#include <optional>

#include "ui/canvas.h"
#include "ui/control.h"

namespace hl {

/// A control without a window of its own. It paints on the parent window's
/// surface with its top-left corner as origin, clipped to its bounds (and,
/// during a paint, to the area being painted). Its canvas may be drawn on at
/// any time; it draws nothing while the control is hidden or the parent has
/// no window. The parent routes the pointer's events that fall on it to it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TCanvas* Canvas() { return &m_canvas; }
    /// Draws the control; called in the parent's paint, in creation order.
    virtual void Paint() {}

    void Invalidate() override;
    void Repaint() override;

    /// Used by the parent while painting: limits drawing to `clip` (the
    /// parent's client coordinates) while set.
    void setPaintClip(std::optional<Rect> clip) { m_paintClip = clip; }

protected:
    void boundsChanged(const Rect& old) override;
    void visibleChanged() override;

private:
    CanvasTarget canvasTarget() const;

    TCanvas m_canvas;
    std::optional<Rect> m_paintClip;
};

}  // namespace hl
