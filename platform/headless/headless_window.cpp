#include "platform/headless/headless_window.h"

#include <algorithm>
#include <memory>

#include "platform/headless/window_stack.h"

namespace hl {
namespace {

Size clientSize(const Rect& r) { return Size{std::max(0, r.width()), std::max(0, r.height())}; }

}  // namespace

HeadlessWindow::HeadlessWindow(WindowStack& stack, FontEngine& fonts, const WindowParams& params,
                               HeadlessWindow* parent, WindowEvents& events)
    : m_stack(stack),
      m_events(events),
      m_parent(parent),
      m_topLevel(parent == nullptr),
      m_bounds(Rect::fromBounds(params.bounds.left, params.bounds.top, clientSize(params.bounds).width,
                                clientSize(params.bounds).height)),
      m_title(params.title),
      m_monitor(params.monitor),
      m_surface(clientSize(params.bounds), Rect{}, fonts, ChangeTracking::Off) {
    if (m_parent) m_parent->m_children.push_back(this);
    m_stack.add(this);
    fitSurface();
}

HeadlessWindow::~HeadlessWindow() {
    if (m_parent) {
        m_parent->removeChild(this);
        if (m_shown) WindowStack::topLevelOf(m_parent)->updateCovered();
    }
    m_stack.remove(this);
}

void HeadlessWindow::detachFromParent() {
    m_parent = nullptr;
    // The parent's pixels go with it.
    fitSurface();
}

void HeadlessWindow::removeChild(HeadlessWindow* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

void HeadlessWindow::setBounds(const Rect& client) {
    const Size size = clientSize(client);
    const bool resized = size != m_surface.size();
    m_bounds = Rect::fromBounds(client.left, client.top, size.width, size.height);
    fitSurface();
    WindowStack::topLevelOf(this)->updateCovered();
    if (resized) m_events.nativeResized(size);
}

Rect HeadlessWindow::heldArea() const {
    // What holds the window, in the coordinates m_bounds are given in.
    Rect container;
    if (m_topLevel) {
        container = m_stack.screen();
    } else if (m_parent != nullptr) {
        container = m_parent->m_surface.area();
    }
    const Rect held = container.intersect(m_bounds);
    return held.isEmpty() ? Rect{} : held.offset(-m_bounds.left, -m_bounds.top);
}

void HeadlessWindow::fitSurface() {
    const Size size{m_bounds.width(), m_bounds.height()};
    const Rect area = heldArea();
    if (m_parent != nullptr) {
        // A child window draws into its part of its parent's pixels.
        if (!m_surface.share(size, area, m_parent->m_surface, Point{m_bounds.left, m_bounds.top})) return;
    } else if (!m_topLevel) {
        // A child window whose parent is gone holds nothing.
        if (m_surface.data() == nullptr && size == m_surface.size()) return;
        m_surface.resize(size, Rect{});
    } else {
        if (size == m_surface.size() && area == m_surface.area()) return;
        keepPictureWhileResizing(size, area);
    }
    m_painted = false;
    invalidate(Rect{0, 0, size.width, size.height});
    for (HeadlessWindow* child : m_children) child->fitSurface();
}

void HeadlessWindow::keepPictureWhileResizing(Size size, const Rect& area) {
    if (!m_painted) {
        m_surface.resize(size, area);
        return;
    }
    // The surface keeps its identity; the part of the old picture that both
    // the old and the new surface hold stays and the whole window is
    // repainted. Only that part is held meanwhile.
    const Rect keptPart = m_surface.area().intersect(area);
    const Size keptSize{std::max(0, keptPart.width()), std::max(0, keptPart.height())};
    const std::unique_ptr<Surface> kept = m_surface.createBitmap(keptSize);
    kept->copyFrom(m_surface, keptPart, Point{0, 0});
    m_surface.resize(size, area);
    m_surface.copyFrom(*kept, Rect{0, 0, keptSize.width, keptSize.height}, Point{keptPart.left, keptPart.top});
}

std::vector<Rect> HeadlessWindow::coveringRects() const {
    std::vector<Rect> covered;
    for (const HeadlessWindow* child : m_children)
        if (child->isShown()) covered.push_back(child->bounds());
    // Siblings stack in creation order, the later above.
    Point offset{0, 0};  // this window's origin in the coordinates of a's parent, less a's
    for (const HeadlessWindow* a = this; a->m_parent != nullptr; a = a->m_parent) {
        offset = Point{offset.x + a->bounds().left, offset.y + a->bounds().top};
        const auto& siblings = a->m_parent->m_children;
        for (auto it = std::find(siblings.begin(), siblings.end(), a) + 1; it < siblings.end(); ++it)
            if ((*it)->isShown()) covered.push_back((*it)->bounds().offset(-offset.x, -offset.y));
    }
    return covered;
}

void HeadlessWindow::updateCovered() {
    std::vector<Rect> now = coveringRects();
    if (now != m_surface.covered()) {
        // What windows above no longer cover is this window's to paint again.
        for (const Rect& r : m_surface.covered())
            if (std::find(now.begin(), now.end(), r) == now.end()) invalidate(r);
        m_surface.setCovered(std::move(now));
    }
    for (HeadlessWindow* child : m_children) child->updateCovered();
}

void HeadlessWindow::show() {
    if (m_shown) return;
    m_shown = true;
    invalidate(Rect{0, 0, m_bounds.width(), m_bounds.height()});
    if (!m_topLevel) {
        WindowStack::topLevelOf(this)->updateCovered();
        return;
    }
    // Showing a top-level window brings it to the front and activates it.
    m_stack.raise(this);
    HeadlessWindow* focus = m_stack.focus();
    if (!focus || WindowStack::topLevelOf(focus) != this) m_stack.setFocus(this);
}

void HeadlessWindow::hide() {
    if (!m_shown) return;
    m_shown = false;
    m_stack.dropFocusWithin(this);
    if (!m_topLevel) WindowStack::topLevelOf(this)->updateCovered();
}

void HeadlessWindow::setTopMost(bool topMost) {
    if (m_topLevel) m_stack.setTopMost(this, topMost);
}

void HeadlessWindow::setFocus() { m_stack.setFocus(this); }

void HeadlessWindow::setCapture(bool capture) { m_stack.setCapture(this, capture); }

void HeadlessWindow::setTitle(const std::string& utf8) { m_title = utf8; }

void HeadlessWindow::invalidate(const Rect& r) {
    m_dirty = m_dirty.unite(r.intersect(Rect{0, 0, m_bounds.width(), m_bounds.height()}));
}

Surface& HeadlessWindow::surface() { return m_surface; }

Rect HeadlessWindow::takeDirty() {
    Rect dirty = m_dirty;
    m_dirty = Rect{};
    if (!dirty.isEmpty()) m_painted = true;
    return dirty;
}

}  // namespace hl
