/*
 * Keeps a window's pixels and covered parts in step with its place in the tree. A move, resize,
 * show or hide goes through updateShownArea, which refits the surface and then descends, since
 * children are clipped to the area their parent has just taken. The tree's coverChanged follows,
 * so that updateCovered sees the new layout. Both gather lost or uncovered parts in m_invalid,
 * which paint later hands to the events object.
 */
#include "platform/linux/raster_window.h"

#include <algorithm>
#include <utility>

#include "platform/linux/window_tree.h"

namespace hl {

namespace {

Size clientSize(const Rect& r) { return Size{std::max(0, r.width()), std::max(0, r.height())}; }

}  // namespace

RasterWindow::RasterWindow(WindowTree& tree, FontEngine& fonts, const WindowParams& params, RasterWindow* parent,
                           WindowEvents& events, ChangeTracking tracking)
    : m_tree(&tree),
      m_events(events),
      m_parent(parent),
      m_topLevel(parent == nullptr),
      m_bounds(Rect::fromBounds(params.bounds.left, params.bounds.top, clientSize(params.bounds).width,
                                clientSize(params.bounds).height)),
      m_surface(clientSize(params.bounds), Rect{}, fonts, tracking) {
    if (m_parent != nullptr) m_parent->m_children.push_back(this);
    m_key = tree.add(*this);
}

RasterWindow::~RasterWindow() { leaveTree(); }

void RasterWindow::leaveTree() {
    if (m_tree == nullptr) return;
    WindowTree& tree = *std::exchange(m_tree, nullptr);
    // Removed before coverChanged, since coveringRects looks for a window among its parent's
    // children and this one is about to be erased from them.
    tree.remove(m_key);
    if (m_parent != nullptr) std::erase(m_parent->m_children, this);
    // The window's pixels go with it: the windows within it hold nothing.
    for (RasterWindow* child : std::exchange(m_children, {})) {
        child->m_parent = nullptr;
        child->updateShownArea();
    }
    tree.coverChanged();
}

void RasterWindow::place(const Rect& client) {
    const Size size = clientSize(client);
    m_bounds = Rect::fromBounds(client.left, client.top, size.width, size.height);
    // Compared before updateShownArea, which gives the surface the new size; nativeResized comes
    // last, when the surface already fits.
    const bool resized = size != m_surface.size();
    updateShownArea();
    if (m_tree != nullptr) m_tree->coverChanged();
    if (resized) m_events.nativeResized(size);
}

void RasterWindow::setShown(bool shown) {
    m_shown = shown;
    updateShownArea();
    if (m_tree != nullptr) m_tree->coverChanged();
    if (shown) invalidate(clientRect());
}

void RasterWindow::invalidate(const Rect& r) { m_invalid = m_invalid.unite(r.intersect(clientRect())); }

bool RasterWindow::isViewable() const {
    if (!m_shown) return false;
    if (m_topLevel) return topLevelViewable();
    return m_parent != nullptr && m_parent->isViewable();
}

void RasterWindow::paint() {
    // Cleared before nativePaint, so that parts invalidated during the paint wait for the next
    // one; nothing here touches the window afterwards, as a paint may destroy it.
    const Rect dirty = std::exchange(m_invalid, Rect{});
    painting(dirty);
    m_events.nativePaint(dirty);
}

bool RasterWindow::isWithin(const RasterWindow& ancestor) const {
    for (const RasterWindow* w = this; w != nullptr; w = w->m_parent) {
        if (w == &ancestor) return true;
    }
    return false;
}

RasterWindow& RasterWindow::topLevel() {
    RasterWindow* w = this;
    while (w->m_parent != nullptr) w = w->m_parent;
    return *w;
}

Point RasterWindow::originInTopLevel() const {
    Point origin{0, 0};
    // A top-level window's bounds are in screen coordinates, so the walk stops before adding them:
    // a child at (10,20) in a child at (5,5) gives (15,25).
    for (const RasterWindow* w = this; w != nullptr && !w->m_topLevel; w = w->m_parent) {
        origin = Point{origin.x + w->m_bounds.left, origin.y + w->m_bounds.top};
    }
    return origin;
}

RasterWindow* RasterWindow::windowAt(Point at) {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        RasterWindow* child = *it;
        if (child->m_shown && child->m_bounds.contains(at))
            return child->windowAt(Point{at.x - child->m_bounds.left, at.y - child->m_bounds.top});
    }
    return this;
}

Rect RasterWindow::shownArea() const {
    if (!m_shown) return Rect{};
    // What holds the window, in the coordinates its bounds are given in.
    Rect holder;
    if (m_topLevel) {
        holder = container();
    } else if (m_parent != nullptr) {
        holder = m_parent->m_surface.area();
    }
    // With a holder from 0 to 1920 across and bounds from -100 to 300, 0 to 300 is shown, which is
    // 100 to 400 in client coordinates.
    const Rect shown = holder.intersect(m_bounds);
    return shown.isEmpty() ? Rect{} : shown.offset(-m_bounds.left, -m_bounds.top);
}

void RasterWindow::updateShownArea() {
    const Size size{m_bounds.width(), m_bounds.height()};
    const Rect area = shownArea();
    if (m_parent != nullptr) {
        if (!m_surface.share(size, area, m_parent->m_surface, Point{m_bounds.left, m_bounds.top})) return;
    } else {
        // A move that leaves the visible part the same keeps the pixels: a 400 by 300 window moved
        // wholly within its container still has area (0,0,400,300), so nothing is repainted.
        if (size == m_surface.size() && area == m_surface.area()) return;
        // A child window whose parent is gone holds nothing.
        if (m_topLevel) {
            refit(size, area);
        } else {
            m_surface.resize(size, Rect{});
        }
    }
    // What the surface held is lost: the window is painted again.
    pixelsLost();
    invalidate(clientRect());
    for (RasterWindow* child : m_children) child->updateShownArea();
}

std::vector<Rect> RasterWindow::coveringRects() const {
    std::vector<Rect> covered;
    for (const RasterWindow* child : m_children)
        if (child->m_shown) covered.push_back(child->m_bounds);
    // Siblings stack in creation order, the later above.
    Point offset{0, 0};  // this window's origin in the coordinates of a's parent, less a's
    for (const RasterWindow* a = this; a->m_parent != nullptr; a = a->m_parent) {
        // A window at (10,10) in a parent at (100,50) has offset (110,60) at the second step, so
        // the parent's later sibling at (120,70) lands at (10,10) in its client coordinates.
        offset = Point{offset.x + a->m_bounds.left, offset.y + a->m_bounds.top};
        const auto& siblings = a->m_parent->m_children;
        for (auto it = std::find(siblings.begin(), siblings.end(), a) + 1; it < siblings.end(); ++it)
            if ((*it)->m_shown) covered.push_back((*it)->m_bounds.offset(-offset.x, -offset.y));
    }
    return covered;
}

void RasterWindow::updateCovered() {
    std::vector<Rect> now = coveringRects();
    // Rectangles are compared whole: a cover moved by one pixel has its entire old rectangle
    // invalidated, while a mere change of order invalidates nothing.
    if (now == m_surface.covered()) return;
    // What windows above no longer cover is this window's to paint again.
    for (const Rect& r : m_surface.covered())
        if (std::find(now.begin(), now.end(), r) == now.end()) invalidate(r);
    m_surface.setCovered(std::move(now));
}

}  // namespace hl
