// TWinControl: pointer routing, capture and the keyboard.
#include "core/wrapping.h"
#include "ui/form.h"
#include "ui/win_control.h"

namespace hl {

// Turns a window's native pointer, key and focus events into calls on controls, with coordinates
// made local to the control that receives them. A press picks the child under the pointer, or this
// control where there is none, and that target keeps receiving moves and releases until no button
// is held. Hover is tracked separately from capture, so enter and leave calls follow the pointer
// even during a drag. Keys go to this control's own handlers, except Tab, which moves the focus.
TControl* TWinControl::pointerTarget(Point p) {
    TControl* c = ControlAtPos(p);
    return c ? c : this;
}

// With a child at (40, 20), the point (50, 30) becomes (10, 10).
Point TWinControl::toControl(const TControl* control, Point p) const {
    if (control == this) return p;
    return Point{wrapSub(p.x, control->Left()), wrapSub(p.y, control->Top())};
}

void TWinControl::setMouseControl(TControl* control) {
    if (control == m_mouseControl) return;
    TControl* old = m_mouseControl;
    // Stored before the calls below, because MouseLeave may re-enter and change the hover; the
    // second comparison then skips an outdated MouseEnter.
    m_mouseControl = control;
    if (old) old->MouseLeave();
    if (control && control == m_mouseControl) control->MouseEnter();
}

void TWinControl::nativeMouseDown(MouseButton b, unsigned shift, Point at) {
    if (!Enabled()) return;
    // A second button pressed during a drag goes to the control that took the first.
    TControl* target = m_captureControl ? m_captureControl : pointerTarget(at);
    if (m_captureButtons == 0 && m_window) m_window->setCapture(true);
    m_captureButtons |= buttonShiftState(b);
    m_captureControl = target;
    const TMouseButton button = toMouseButton(b);
    if (button == mbLeft) target->setClicked(true);
    const Point local = toControl(target, at);
    target->MouseDown(button, shift, local.x, local.y);
}

void TWinControl::nativeMouseUp(MouseButton b, unsigned shift, Point at) {
    // Enabled is not checked here, so a control disabled while a button is down still gives up its
    // capture.
    TControl* target = m_captureControl ? m_captureControl : pointerTarget(at);
    m_captureButtons &= ~buttonShiftState(b);
    // With left and right both down, releasing left keeps the right bit set, and the capture
    // stays.
    if (m_captureButtons == 0) {
        m_captureControl = nullptr;
        if (m_window) m_window->setCapture(false);
    }
    const TMouseButton button = toMouseButton(b);
    const Point local = toControl(target, at);
    if (button == mbLeft && target->isClicked()) {
        target->setClicked(false);
        // A click is a release over the element that was pressed.
        if (target->ClientRect().contains(local)) {
            target->Click();
            // Only the pointer value is compared with the children, so target is not dereferenced
            // after a click handler removes it.
            if (target != this && !isChild(target)) return;  // the handler took it away
        }
    }
    target->MouseUp(button, shift, local.x, local.y);
    if (m_captureButtons == 0 && Rect{0, 0, Width(), Height()}.contains(at)) setMouseControl(pointerTarget(at));
}

void TWinControl::nativeMouseMove(unsigned shift, Point at) {
    if (!Enabled()) return;
    const bool inside = Rect{0, 0, Width(), Height()}.contains(at);
    setMouseControl(inside ? pointerTarget(at) : nullptr);
    if (m_mouseControl && m_mouseControl->needsPointerLeave() && m_window) m_window->trackPointerLeave();
    TControl* target = m_captureControl ? m_captureControl : pointerTarget(at);
    const Point local = toControl(target, at);
    target->MouseMove(shift, local.x, local.y);
}

void TWinControl::nativeMouseLeave() { setMouseControl(nullptr); }

bool TWinControl::nativeKeyDown(int key, unsigned shift) {
    // Tab and Shift+Tab move the focus; with Ctrl or Alt they are keys.
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
        if (TForm* form = ParentForm()) form->SelectNext(!(shift & ssShift));
        // Tab counts as handled even when there is no parent form.
        return true;
    }
    int k = key;
    KeyDown(k, shift);
    return false;
}

void TWinControl::nativeKeyUp(int key, unsigned shift) {
    int k = key;
    KeyUp(k, shift);
}

void TWinControl::nativeKeyPress(char16_t ch) {
    char16_t c = ch;
    KeyPress(c);
}

void TWinControl::nativeFocus(bool gained) {
    if (!gained) return;
    // Losing focus leaves the form's active control unchanged, and a form never makes itself its
    // own active control here.
    if (TForm* form = ParentForm(); form && form != this) form->setActiveControl(this);
}

void TWinControl::KeyDown(int& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(int& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

}  // namespace hl
