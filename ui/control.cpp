/*
 * Holds the state shared by visual controls and turns each property change into a notification. A
 * setter returns early on an equal value, otherwise stores it and then calls a virtual hook, so
 * overrides see the new state. Bounds exist twice: the current ones and the design ones, which the
 * parent's layout starts from. SetBounds writes both, while placeBounds, called by that layout,
 * moves the control and leaves the design alone. Colour and font are copied from the parent while
 * ParentColor and ParentFont are on, and copied again in Loaded.
 */
#include "ui/control.h"

#include <algorithm>

#include "core/device_scale.h"
#include "core/rounding.h"
#include "ui/platform.h"
#include "ui/properties.h"
#include "ui/win_control.h"

namespace hl {

TControl::TControl(TComponent* owner) : TComponent(owner), m_font(kLogicalPixelsPerInch) {
    // Attached after m_font is built, so later edits of the font reach this control. Capturing
    // this is sound because components cannot be copied.
    m_font.OnChange = [this] { fontChangedByUser(); };
}

TControl::~TControl() {
    // Comes first so that isDestroying() is already true during removeControl, even after a plain
    // delete.
    markDestroying();
    if (m_parent) m_parent->removeControl(this);
}

const ClassInfo& TControl::StaticClassInfo() {
    // Built once, on the first call. The defaults passed below equal the member initialisers in
    // the class; change both together.
    static const ClassInfo info =
        ClassInfo::build<TControl>("TControl", &TComponent::StaticClassInfo(), [](PropertyTableBuilder<TControl>& p) {
            p.integer("Left", &TControl::Left, &TControl::SetLeft);
            p.integer("Top", &TControl::Top, &TControl::SetTop);
            p.integer("Width", &TControl::Width, &TControl::SetWidth);
            p.integer("Height", &TControl::Height, &TControl::SetHeight);
            p.enumeration("Align", &TControl::Align, &TControl::SetAlign,
                          {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}, alNone);
            p.set("Anchors", &TControl::Anchors, &TControl::SetAnchors, {"akLeft", "akTop", "akRight", "akBottom"},
                  defaultAnchors);
            p.boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false);
            p.string("Caption", &TControl::Caption, &TControl::SetCaption, "");
            p.color("Color", &TControl::Color, &TControl::SetColor, clWindow);
            p.boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true);
            // Has a getter and no setter: the font object is edited in place, and its OnChange
            // reports the edit.
            p.object("Font", [](TControl& c) { return c.Font(); });
            p.boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
            p.boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
            p.boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true);
            p.event("OnClick", &TControl::OnClick);
            p.event("OnDblClick", &TControl::OnDblClick);
            p.event("OnMouseDown", &TControl::OnMouseDown);
            p.event("OnMouseMove", &TControl::OnMouseMove);
            p.event("OnMouseUp", &TControl::OnMouseUp);
            p.event("OnResize", &TControl::OnResize);
        });
    return info;
}

// Leaves m_parent to the two TWinControl calls. Removing before inserting keeps the control out of
// two lists at once.
void TControl::SetParent(TWinControl* parent) {
    if (parent == m_parent) return;
    if (m_parent) m_parent->removeControl(this);
    if (parent) parent->insertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const Rect old = BoundsRect();
    // Negative sizes become 0: SetBounds(10, 20, -5, 30) stores a width of 0 and a height of 30.
    setBoundsRaw(Rect::fromBounds(left, top, std::max(0, width), std::max(0, height)));
    // Precedes boundsChanged so that an OnResize handler already finds the new design bounds.
    recordDesign();
    if (old != BoundsRect()) boundsChanged(old);
    if (m_align != alNone) requestAlign();
}

// Neither records the design nor requests alignment; doing so would overwrite the layout's own
// input and call the layout from within itself.
void TControl::placeBounds(const Rect& r) {
    const Rect old = BoundsRect();
    setBoundsRaw(Rect::fromBounds(r.left, r.top, std::max(0, r.width()), std::max(0, r.height())));
    if (old != BoundsRect()) boundsChanged(old);
}

void TControl::setBoundsRaw(const Rect& r) {
    m_left = r.left;
    m_top = r.top;
    m_width = r.width();
    m_height = r.height();
}

void TControl::recordDesign() {
    m_designBounds = BoundsRect();
    m_designParentSize = m_parent ? m_parent->DesignSize() : Size{};
}

// A pure move does nothing here, and Resize stays silent while a definition is loading.
void TControl::boundsChanged(const Rect& old) {
    if (old.width() != m_width || old.height() != m_height) {
        if (!isLoading()) Resize();
    }
}

void TControl::SetAlign(TAlign align) {
    if (align == m_align) return;
    m_align = align;
    // Undocking adopts the current place as the design, so the control stays where docking had put
    // it.
    if (align == alNone) recordDesign();
    requestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == m_anchors) return;
    m_anchors = anchors;
    // Anchors are measured from the bounds and parent size of this moment.
    recordDesign();
}

void TControl::SetVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    visibleChanged();
    if (m_align != alNone) requestAlign();
}

void TControl::visibleChanged() {}

void TControl::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    EnabledChanged();
}

void TControl::SetColor(TColor color) {
    if (color == m_color) return;
    m_color = color;
    m_parentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    if (parentColor == m_parentColor) return;
    m_parentColor = parentColor;
    if (parentColor) ParentColorChanged();
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == m_parentFont) return;
    m_parentFont = parentFont;
    if (parentFont) ParentFontChanged();
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    TextChanged();
}

void TControl::SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

void TControl::Invalidate() {}

void TControl::Repaint() {}

Rgb TControl::resolve(TColor color) const {
    if (color == clNone) return Rgb{};
    // Looked up on each call, so a system colour follows the platform's current value.
    if (isSystemColor(color)) return platform().systemColor(systemColorIndex(color));
    return plainRgb(color);
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::ParentColorChanged() {
    if (!m_parentColor || !m_parent || m_parent->Color() == m_color) return;
    // Writes the field directly, since SetColor would turn ParentColor off.
    m_color = m_parent->Color();
    ColorChanged();
}

void TControl::FontChanged() { Invalidate(); }

void TControl::ParentFontChanged() {
    if (!m_parentFont || !m_parent) return;
    // Assigning to m_font can raise OnChange, which lands in fontChangedByUser. The flag marks
    // that change as inherited, so ParentFont stays on while FontChanged still runs.
    m_takingParentFont = true;
    m_font.Assign(*m_parent->Font());
    m_takingParentFont = false;
}

void TControl::fontChangedByUser() {
    if (!m_takingParentFont) m_parentFont = false;
    FontChanged();
}

void TControl::TextChanged() { Invalidate(); }

void TControl::EnabledChanged() { Invalidate(); }

void TControl::Resize() {
    // Calling an empty std::function throws, hence the test here and in the mouse methods below.
    if (OnResize) OnResize(this);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Parent colour and font again, whatever order the settings came in.
    ParentColorChanged();
    // The reader notifies the root first and then the others in creation order, so a parent has
    // settled its own font before its children copy it.
    ParentFontChanged();
}

void TControl::ChangeScale(int m, int d) {
    // With m = 120 and d = 96, a width of 200 becomes 250. Going through SetBounds rescales the
    // design bounds too.
    SetBounds(mulDiv(m_left, m, d), mulDiv(m_top, m, d), mulDiv(m_width, m, d), mulDiv(m_height, m, d));
    // An inherited font is skipped: it follows the parent's, and setting its height here would
    // count as a user's change and end ParentFont.
    if (!m_parentFont) m_font.SetHeight(mulDiv(m_font.Height(), m, d));
}

void TControl::requestAlign() {
    if (m_parent) m_parent->AlignControls();
}

void TControl::adjustSize(int width, int height) {
    // Leaves the AutoSize test to the caller. An unchanged size skips SetBounds, and with it a new
    // design record and another alignment.
    if (width != m_width || height != m_height) SetBounds(m_left, m_top, width, height);
}

}  // namespace hl
