#pragma once
// TControl: the base of every visual control.
#include <optional>
#include <string>

#include "core/color.h"
#include "core/geometry.h"
#include "ui/component.h"
#include "ui/events.h"
#include "ui/font.h"
#include "ui/types.h"

namespace hl {

class TWinControl;

/// A visual control: bounds in its parent's client coordinates, docking and
/// anchoring, visibility, enabled state, colour and font (each optionally
/// taken from the parent), a caption, and mouse events.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TWinControl* Parent() const { return m_parent; }
    /// Moves the control into `parent`'s list of controls (null: out of any).
    virtual void SetParent(TWinControl* parent);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int left) { SetBounds(left, m_top, m_width, m_height); }
    void SetTop(int top) { SetBounds(m_left, top, m_width, m_height); }
    void SetWidth(int width) { SetBounds(m_left, m_top, width, m_height); }
    void SetHeight(int height) { SetBounds(m_left, m_top, m_width, height); }
    /// Sets the bounds and makes them the control's design bounds, from which
    /// its parent places it by Align and Anchors.
    virtual void SetBounds(int left, int top, int width, int height);
    Rect BoundsRect() const { return Rect::fromBounds(m_left, m_top, m_width, m_height); }
    void SetBoundsRect(const Rect& r) { SetBounds(r.left, r.top, r.width(), r.height()); }
    /// The client area in the control's own coordinates.
    virtual Rect ClientRect() const { return Rect{0, 0, m_width, m_height}; }
    int ClientWidth() const { return ClientRect().width(); }
    int ClientHeight() const { return ClientRect().height(); }

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors anchors);
    /// The bounds the control is placed from, and the parent client size they
    /// were set against.
    const Rect& DesignBounds() const { return m_designBounds; }
    Size DesignParentSize() const { return m_designParentSize; }

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return m_color; }
    /// Stores the colour, turns ParentColor off and runs ColorChanged.
    void SetColor(TColor color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);
    TFont* Font() { return &m_font; }
    const TFont* Font() const { return &m_font; }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);

    /// The control's text; its writer runs TextChanged on a change.
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

    bool AutoSize() const { return m_autoSize; }
    /// The overridable AutoSize writer; the base stores the value.
    virtual void SetAutoSize(bool autoSize);

    /// Requests a repaint of the control's area.
    virtual void Invalidate();
    /// Repaints the control's area at once.
    virtual void Repaint();

    /// The RGB of a colour now (system colours from the platform); black for clNone.
    Rgb resolve(TColor color) const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

    // Notifications, called after the state changed. Overrides call the base
    // first.
    /// CM_COLORCHANGED: repaints.
    virtual void ColorChanged();
    /// CM_PARENTCOLORCHANGED: takes the parent's colour when ParentColor.
    virtual void ParentColorChanged();
    /// CM_FONTCHANGED: repaints.
    virtual void FontChanged();
    /// CM_PARENTFONTCHANGED: takes the parent's font when ParentFont.
    virtual void ParentFontChanged();
    /// CM_TEXTCHANGED: repaints.
    virtual void TextChanged();
    /// CM_ENABLEDCHANGED: repaints.
    virtual void EnabledChanged();
    /// CM_MOUSEENTER / CM_MOUSELEAVE: the pointer came over / left the control.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    /// Whether the control does anything when the pointer comes or goes, so
    /// that its window must tell the pointer leaving it.
    virtual bool needsPointerLeave() const { return false; }
    /// After a change of size: fires OnResize.
    virtual void Resize();
    /// A left-button release over the control that was pressed on it: fires OnClick.
    virtual void Click();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);

    void Loaded() override;

    /// Scales position, size and (when the control has a font of its own)
    /// the font height by m / d; used when a definition is scaled.
    virtual void ChangeScale(int m, int d);

    /// Used by the parent's layout: puts the control at r without touching
    /// its design bounds.
    void placeBounds(const Rect& r);
    /// True while the left button that went down on this control is held.
    bool isClicked() const { return m_clicked; }
    void setClicked(bool clicked) { m_clicked = clicked; }

protected:
    /// Moves and sizes the control (a native window or the parent's area);
    /// runs Resize on a change of size. The bounds are already stored.
    virtual void boundsChanged(const Rect& old);
    /// Called by SetVisible after the state changed.
    virtual void visibleChanged();
    /// Asks the parent to place its controls anew.
    void requestAlign();
    /// Sets the size when AutoSize is on: the derived class's measure.
    void adjustSize(int width, int height);
    /// The font change handler (OnChange of Font).
    void fontChangedByUser();

    TWinControl* m_parent = nullptr;

private:
    friend class TWinControl;
    void setBoundsRaw(const Rect& r);
    void recordDesign();

    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    Rect m_designBounds;
    Size m_designParentSize;
    TAlign m_align = alNone;
    TAnchors m_anchors = defaultAnchors;
    bool m_visible = true;
    bool m_enabled = true;
    TColor m_color = clWindow;
    bool m_parentColor = true;
    TFont m_font;
    bool m_parentFont = true;
    bool m_takingParentFont = false;
    std::string m_caption;
    bool m_autoSize = false;
    bool m_clicked = false;
};

}  // namespace hl
