#pragma once
// TWinControl: a control with a native window of its own.
#include <memory>
#include <optional>
#include <vector>

#include "ui/canvas.h"
#include "ui/control.h"
#include "ui/platform.h"
#include "ui/scaled_window.h"

namespace hl {

class TForm;

/// A control with a native window of its own, holding child controls. Its
/// window is made through the platform once the control has a parent with a
/// window (a form makes its own on demand). It paints its ground in Color,
/// then calls Paint, then paints its windowless children in creation order,
/// each clipped to its bounds and the area being painted. It places its
/// children by Align and Anchors from their design values, and routes the
/// pointer's events to the last visible, enabled windowless child under the
/// pointer, else takes them itself; while a button is held the pressed
/// element keeps receiving them.
class TWinControl : public TControl, protected WindowEvents {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    /// The child controls, in creation order.
    int ControlCount() const { return int(m_controls.size()); }
    TControl* Controls(int index) const { return m_controls.at(std::size_t(index)); }

    /// The client size the children's design bounds refer to: the stored
    /// DesignSize while loading a definition, else the client size.
    Size DesignSize() const;
    void SetDesignSize(Size size);

    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int order) { m_tabOrder = order; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    /// Gives the control's window the keyboard focus.
    void SetFocus();

    TCanvas* Canvas() { return &m_canvas; }
    /// Paints the control's own content; called after the ground is filled.
    virtual void Paint() {}

    bool HandleAllocated() const { return m_window != nullptr; }
    /// Makes the native window (and those of the children) if not made yet.
    void HandleNeeded();
    /// The native window; HandleNeeded first.
    NativeWindow& window();

    /// Places the children by Align and Anchors (not while loading).
    void AlignControls();
    /// The area docked children share; the base gives the client rectangle.
    virtual void AdjustClientRect(Rect& r) const;
    /// The last visible, enabled windowless child containing p (client
    /// coordinates), or null.
    TControl* ControlAtPos(Point p) const;
    /// The form the control lies on, or null.
    TForm* ParentForm();

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    virtual void KeyDown(int& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void KeyUp(int& key, TShiftState shift);

    void Invalidate() override;
    void Repaint() override;
    /// Requests a repaint of r (client coordinates).
    void InvalidateRect(const Rect& r);
    /// Paints r (client coordinates) at once.
    void PaintRect(const Rect& r);

    void Loaded() override;
    void ChangeScale(int m, int d) override;
    void ColorChanged() override;
    void FontChanged() override;

    // Used by TControl.
    void insertControl(TControl* control);
    void removeControl(TControl* control);

protected:
    /// How the native window is made.
    virtual WindowParams CreateParams() const;
    /// Makes the windows anew (after a change of CreateParams).
    void RecreateWindow();
    /// The windows of this control and its children draw at the scale of
    /// `monitor` from now on.
    void setWindowMonitor(const Monitor& monitor);
    void destroyHandle();
    void boundsChanged(const Rect& old) override;
    void visibleChanged() override;
    /// The window's rectangle for setBounds: the bounds in the parent.
    virtual Rect windowRect() const { return BoundsRect(); }

    // WindowEvents
    void nativePaint(const Rect& dirty) override;
    void nativeResized(Size client) override;
    void nativeMouseDown(MouseButton button, unsigned shift, Point at) override;
    void nativeMouseUp(MouseButton button, unsigned shift, Point at) override;
    void nativeMouseMove(unsigned shift, Point at) override;
    void nativeMouseLeave() override;
    bool nativeKeyDown(int key, unsigned shift) override;
    void nativeKeyUp(int key, unsigned shift) override;
    void nativeKeyPress(char16_t ch) override;
    void nativeFocus(bool gained) override;
    void nativeCloseRequest() override {}

private:
    void createHandle();
    /// The monitor of the form the control lies on (none: one at 96 ppi).
    Monitor formMonitor();
    CanvasTarget canvasTarget() const;
    bool isChild(const TControl* control) const;
    /// The control under p for the pointer: a windowless child or this one.
    TControl* pointerTarget(Point p);
    void setMouseControl(TControl* control);
    Point toControl(const TControl* control, Point p) const;

    std::vector<TControl*> m_controls;
    std::unique_ptr<ScaledWindow> m_window;
    TCanvas m_canvas;
    std::optional<Rect> m_paintClip;
    bool m_painting = false;
    bool m_aligning = false;
    std::optional<Size> m_designSize;
    int m_tabOrder = -1;
    bool m_tabStop = false;
    TControl* m_captureControl = nullptr;
    unsigned m_captureButtons = 0;
    TControl* m_mouseControl = nullptr;
};

}  // namespace hl
