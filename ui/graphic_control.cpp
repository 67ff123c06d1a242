/*
 * Draws a windowless control on its parent's surface and passes its changes on as repaints of the
 * parent's area. The canvas gets its target through a callback, which works out origin and clip
 * from the current state.
 */
#include "ui/graphic_control.h"

#include "ui/properties.h"
#include "ui/win_control.h"

namespace hl {

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), m_canvas(platform(), [this] { return canvasTarget(); }) {}

TGraphicControl::~TGraphicControl() = default;

const ClassInfo& TGraphicControl::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TGraphicControl>(
        "TGraphicControl", &TControl::StaticClassInfo(), [](PropertyTableBuilder<TGraphicControl>&) {});
    return info;
}

CanvasTarget TGraphicControl::canvasTarget() const {
    if (!m_parent || !Visible() || !m_parent->HandleAllocated()) return CanvasTarget{};
    // In a parent 100 wide, a control at left 90 and 20 wide is clipped to 90 to 100.
    Rect clip = BoundsRect().intersect(Rect{0, 0, m_parent->Width(), m_parent->Height()});
    if (m_paintClip) clip = clip.intersect(*m_paintClip);
    return CanvasTarget{&m_parent->window().surface(), Point{Left(), Top()}, clip};
}

void TGraphicControl::Invalidate() {
    if (m_parent && Visible()) m_parent->InvalidateRect(BoundsRect());
}

void TGraphicControl::Repaint() {
    if (m_parent && Visible()) m_parent->PaintRect(BoundsRect());
}

void TGraphicControl::boundsChanged(const Rect& old) {
    if (m_parent && Visible()) {
        // The area left behind must be redrawn too, or the control's old image would stay there.
        m_parent->InvalidateRect(old);
        m_parent->InvalidateRect(BoundsRect());
    }
    TControl::boundsChanged(old);
}

void TGraphicControl::visibleChanged() {
    // Visible is not tested here, because a control just hidden needs its area redrawn as well.
    if (m_parent) m_parent->InvalidateRect(BoundsRect());
}

}  // namespace hl
