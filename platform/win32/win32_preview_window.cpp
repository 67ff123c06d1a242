/*
 * Stands in for a native window by drawing into a bitmap of its own. Invalidated areas gather in
 * m_pending and request a refresh from the preview, which calls paintPending() and then
 * composeChildren() to lay the children over the top window's picture. Parents and children are
 * linked by plain pointers, so a parent must outlive its children.
 */
#include "platform/win32/win32_preview_window.h"

#include <algorithm>

#include "platform/win32/win32_preview.h"

namespace hl {

Win32PreviewWindow::Win32PreviewWindow(Win32Preview& preview, const WindowParams& params,
                                       Win32PreviewWindow* parent, WindowEvents& events)
    : m_preview(preview), m_parent(parent), m_events(events), m_bounds(params.bounds),
      m_surface(GdiSurface::dibSection(Size{params.bounds.width(), params.bounds.height()})) {
    if (m_parent) {
        m_parent->m_children.push_back(this);
    } else {
        m_preview.setSaverWindow(this);
    }
}

Win32PreviewWindow::~Win32PreviewWindow() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        m_preview.setSaverWindow(nullptr);
    }
}

void Win32PreviewWindow::setBounds(const Rect& client) {
    const Rect old = m_bounds;
    m_bounds = client;
    const Size size{client.width(), client.height()};
    if (size.width != old.width() || size.height != old.height()) {
        // A new size is a new picture, all of it to paint.
        m_surface = GdiSurface::dibSection(size);
        invalidate(Rect{0, 0, size.width, size.height});
        // Reported after the new surface is in place, so that anything drawn in response goes into
        // the new picture.
        m_events.nativeResized(size);
    }
    // The parent's picture still holds the child's pixels at the old place, so the parent must
    // paint over them.
    if (m_parent && m_shown && client != old) m_parent->invalidate(old);
}

void Win32PreviewWindow::show() {
    if (m_shown) return;
    m_shown = true;
    invalidate(Rect{0, 0, m_bounds.width(), m_bounds.height()});
    if (m_parent) return;
    m_preview.show();
    // Focus is reported at the first showing only, not when the window is shown again after
    // hide().
    if (m_activated) return;
    m_activated = true;
    m_events.nativeFocus(true);
}

void Win32PreviewWindow::hide() {
    if (!m_shown) return;
    m_shown = false;
    if (m_parent) m_parent->invalidate(m_bounds);
}

void Win32PreviewWindow::invalidate(const Rect& r) {
    const Rect dirty = r.intersect(Rect{0, 0, m_bounds.width(), m_bounds.height()});
    if (dirty.isEmpty()) return;
    m_pending = m_pending ? m_pending->unite(dirty) : dirty;
    m_preview.paintRequested();
}

void Win32PreviewWindow::paintPending() {
    if (!m_shown) return;
    if (m_pending) {
        const Rect dirty = *m_pending;
        // Cleared before painting, so that an area invalidated by the paint handler is kept for
        // the next round.
        m_pending.reset();
        m_events.nativePaint(dirty);
    }
    for (Win32PreviewWindow* child : m_children) child->paintPending();
}

// Children are copied in order of creation, so later ones cover earlier ones, and each is cut to
// the visible part of its parent.
void Win32PreviewWindow::composeChildren(GdiSurface& target, Point origin, const Rect& clip) {
    for (Win32PreviewWindow* child : m_children) {
        if (!child->m_shown) continue;
        const Rect at = child->m_bounds.offset(origin.x, origin.y);
        const Rect seen = at.intersect(clip);
        if (seen.isEmpty()) continue;
        // The source area is relative to the child: one at 10,10 to 50,50 under a clip ending at
        // 30,30 is seen at 10,10 to 30,30 and copied from its own 0,0 to 20,20.
        target.copyFrom(*child->m_surface, seen.offset(-at.left, -at.top), Point{seen.left, seen.top});
        child->composeChildren(target, Point{at.left, at.top}, seen);
    }
}

}  // namespace hl
