/*
 * Gives a control its native window and makes it the host of child controls, for which it handles
 * windows, placing, painting and scaling. Windows are made from the root down, since a child's
 * window needs its parent's, and are destroyed children first. m_controls sets the stacking:
 * painting runs from first to last, the search under a point from last to first. A resize from
 * either side reaches boundsChanged, which moves the window and then places the children from
 * their design bounds.
 */
#include "ui/win_control.h"

#include <utility>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/rounding.h"
#include "ui/form.h"
#include "ui/graphic_control.h"
#include "ui/layout.h"
#include "ui/properties.h"

namespace hl {

// The canvas gets a callback instead of a surface, because no window exists yet and RecreateWindow
// can replace a later one.
TWinControl::TWinControl(TComponent* owner) : TControl(owner), m_canvas(platform(), [this] { return canvasTarget(); }) {}

TWinControl::~TWinControl() {
    // Marked first, so that children leaving during the loop cause no placing or repainting here.
    markDestroying();
    // The child controls go first, the last created first; each takes its
    // own window with it before ours goes.
    while (!m_controls.empty()) m_controls.back()->Free();
    m_window.reset();
}

const ClassInfo& TWinControl::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TWinControl>(
        "TWinControl", &TControl::StaticClassInfo(), [](PropertyTableBuilder<TWinControl>& p) {
            p.size("DesignSize", &TWinControl::DesignSize, &TWinControl::SetDesignSize);
            p.integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1);
            p.boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
            p.event("OnKeyDown", &TWinControl::OnKeyDown);
            p.event("OnKeyPress", &TWinControl::OnKeyPress);
            p.event("OnKeyUp", &TWinControl::OnKeyUp);
        });
    return info;
}

Size TWinControl::DesignSize() const {
    // The stored design size counts only while loading; afterwards the current client size is
    // reported, even if a design size was set.
    if (m_designSize && isLoading()) return *m_designSize;
    return Size{ClientWidth(), ClientHeight()};
}

void TWinControl::SetDesignSize(Size size) { m_designSize = size; }

void TWinControl::SetFocus() { window().setFocus(); }

void TWinControl::HandleNeeded() {
    if (m_window) return;
    // The request climbs to the topmost parent without a window, and createHandle then works back
    // down through the children.
    if (m_parent)
        m_parent->HandleNeeded();  // makes the windows of all its children
    else
        createHandle();
}

NativeWindow& TWinControl::window() {
    HandleNeeded();
    // Reached when the parent already had its window, so that HandleNeeded stopped there without
    // making this one.
    if (!m_window) throw std::logic_error("control " + Name() + " has no window");
    return *m_window;
}

WindowParams TWinControl::CreateParams() const {
    WindowParams params;
    params.frame = m_parent ? WindowParams::Frame::Child : WindowParams::Frame::None;
    params.bounds = windowRect();
    params.title = Caption();
    return params;
}

void TWinControl::createHandle() {
    if (m_window) return;
    ScaledWindow* parentWindow = m_parent ? m_parent->m_window.get() : nullptr;
    // A child whose parent has no window yet waits; the parent's own createHandle will come back
    // to it.
    if (m_parent && !parentWindow) return;
    // The backend's window is in the device pixels of the form's monitor,
    // the control's in logical ones.
    WindowEvents& events = *this;
    m_window = std::make_unique<ScaledWindow>(platform(), CreateParams(), m_parent ? &parentWindow->device() : nullptr,
                                              events, formMonitor());
    // m_window is already set here, as each child looks it up through m_parent.
    for (TControl* c : m_controls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->createHandle();
    if (m_parent && Visible()) m_window->show();
}

void TWinControl::destroyHandle() {
    for (TControl* c : m_controls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->destroyHandle();
    // Mouse capture and hover belong to the window being destroyed, so they do not carry over to a
    // new one.
    m_captureControl = nullptr;
    m_captureButtons = 0;
    m_mouseControl = nullptr;
    m_window.reset();
}

Monitor TWinControl::formMonitor() {
    const TForm* form = ParentForm();
    // Without a form at the root, a default Monitor stands in.
    return form ? form->monitor() : Monitor{};
}

void TWinControl::setWindowMonitor(const Monitor& monitor) {
    if (!m_window) return;
    m_window->rescale(monitor);
    for (TControl* c : m_controls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->setWindowMonitor(monitor);
}

void TWinControl::RecreateWindow() {
    if (!m_window) return;
    destroyHandle();
    createHandle();
}

CanvasTarget TWinControl::canvasTarget() const {
    if (!m_window) return CanvasTarget{};
    // During PaintRect drawing is limited to the dirty area; at other times the whole control is
    // open to it.
    return CanvasTarget{&m_window->surface(), Point{}, m_paintClip ? *m_paintClip : Rect{0, 0, Width(), Height()}};
}

void TWinControl::boundsChanged(const Rect& old) {
    if (m_window) m_window->setBounds(windowRect());
    AlignControls();
    TControl::boundsChanged(old);
}

void TWinControl::visibleChanged() {
    if (!m_window || !m_parent) return;
    if (Visible())
        m_window->show();
    else
        m_window->hide();
}

void TWinControl::AdjustClientRect(Rect&) const {}

void TWinControl::AlignControls() {
    // m_aligning blocks re-entry from the placing below, and ChangeScale sets it to hold placing
    // back. While loading nothing is placed; Loaded makes up for it.
    if (m_aligning || isLoading() || isDestroying()) return;
    m_aligning = true;
    Rect free = ClientRect();
    AdjustClientRect(free);
    // Docking goes kind by kind, so alTop controls come before alLeft ones whatever their order in
    // m_controls, and alClient comes last. Hidden controls are passed over.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
        for (TControl* c : m_controls)
            if (c->Align() == align && c->Visible()) c->placeBounds(dockedBounds(align, c->DesignBounds(), free));
    const Size parent{ClientWidth(), ClientHeight()};
    for (TControl* c : m_controls)
        if (c->Align() == alNone)
            c->placeBounds(anchoredBounds(c->DesignBounds(), c->DesignParentSize(), parent, c->Anchors()));
    m_aligning = false;
}

TControl* TWinControl::ControlAtPos(Point p) const {
    // Searched from the end because later controls are painted over earlier ones. Only graphic
    // controls are found; children with windows are not returned.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TGraphicControl*>(c) && c->Visible() && c->Enabled() && c->BoundsRect().contains(p)) return c;
    }
    return nullptr;
}

TForm* TWinControl::ParentForm() {
    TWinControl* top = this;
    while (top->m_parent) top = top->m_parent;
    // The result may be this control itself, and is null when the topmost parent is not a form.
    return dynamic_cast<TForm*>(top);
}

void TWinControl::Invalidate() {
    if (m_window) m_window->invalidate(Rect{0, 0, Width(), Height()});
}

void TWinControl::InvalidateRect(const Rect& r) {
    if (m_window) m_window->invalidate(r);
}

void TWinControl::Repaint() { PaintRect(Rect{0, 0, Width(), Height()}); }

void TWinControl::PaintRect(const Rect& r) {
    // A repaint asked for from within Paint is dropped, not queued.
    if (!m_window || m_painting) return;
    const Rect dirty = r.intersect(Rect{0, 0, Width(), Height()});
    if (dirty.isEmpty()) return;
    m_painting = true;
    m_paintClip = dirty;
    Surface& surface = m_window->surface();
    // With clNone no background is filled, so what the surface held stays under the painting.
    if (Color() != clNone) {
        surface.setClip(dirty);
        surface.fillRect(dirty, resolve(Color()));
    }
    Paint();
    // A copy is walked because a Paint may change m_controls; a child added meanwhile is not drawn
    // in this pass.
    const std::vector<TControl*> controls = m_controls;
    for (TControl* c : controls) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible() || !isChild(g)) continue;
        // Both rectangles are in this control's coordinates: a child at (10, 10, 60, 30) with
        // dirty (0, 0, 40, 20) paints only (10, 10, 40, 20).
        const Rect area = g->BoundsRect().intersect(dirty);
        if (area.isEmpty()) continue;
        g->setPaintClip(area);
        g->Paint();
        g->setPaintClip(std::nullopt);
    }
    m_paintClip.reset();
    m_painting = false;
    surface.setClip(std::nullopt);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    AlignControls();
}

void TWinControl::ChangeScale(int m, int d) {
    // Nothing is placed while the control and its children are scaled, each
    // from where it stands; they are placed once at the end.
    const bool aligning = std::exchange(m_aligning, true);
    // Scaling from 96 to 120 turns a design width of 300 into 375.
    if (m_designSize) m_designSize = Size{mulDiv(m_designSize->width, m, d), mulDiv(m_designSize->height, m, d)};
    TControl::ChangeScale(m, d);
    const std::vector<TControl*> controls = m_controls;
    for (TControl* c : controls) c->ChangeScale(m, d);
    // The former value is put back, so inside an outer placing the call below returns at once.
    m_aligning = aligning;
    AlignControls();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : m_controls) c->ParentColorChanged();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : m_controls) c->ParentFontChanged();
}

bool TWinControl::isChild(const TControl* control) const {
    return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

void TWinControl::insertControl(TControl* control) {
    if (control == this) throw std::invalid_argument("a control cannot be its own parent");
    m_controls.push_back(control);
    // The parent link must stand before createHandle, which finds the parent window through it.
    control->m_parent = this;
    control->recordDesign();
    if (auto* w = dynamic_cast<TWinControl*>(control); w && m_window) w->createHandle();
    control->ParentColorChanged();
    control->ParentFontChanged();
    if (control->Align() != alNone) AlignControls();
    control->Invalidate();
}

void TWinControl::removeControl(TControl* control) {
    if (control->m_parent != this) return;
    // Done while the control still has its parent and bounds, so that the area it leaves gets
    // repainted.
    if (!isDestroying()) control->Invalidate();
    if (auto* w = dynamic_cast<TWinControl*>(control)) w->destroyHandle();
    // Looked for from the end: controls mostly go in the reverse order of their coming.
    m_controls.erase(std::next(std::find(m_controls.rbegin(), m_controls.rend(), control)).base());
    control->m_parent = nullptr;
    if (m_captureControl == control) m_captureControl = nullptr;
    if (m_mouseControl == control) m_mouseControl = nullptr;
    if (control->Align() != alNone) AlignControls();
}

void TWinControl::nativePaint(const Rect& dirty) { PaintRect(dirty); }

void TWinControl::nativeResized(Size client) {
    // Setting the window's bounds can bring the same size back as an event; stopping here keeps
    // that from placing everything again.
    if (client.width == Width() && client.height == Height()) return;
    placeBounds(Rect::fromBounds(Left(), Top(), client.width, client.height));
}

}  // namespace hl
