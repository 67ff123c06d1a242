/*
 * Keeps non-owning pointers to the windows in two lists: one in creation order, which drives
 * painting, and one of top-level windows from back to front, which drives hit testing. Child
 * windows are reached through their parents, so each step down the tree subtracts the child's
 * position and each step up adds it. Focus, capture and hover point into the same set, which is
 * why remove must run before a window's memory goes. Compositing reads the pixels the windows
 * already hold and asks none of them to paint.
 */
#include "platform/headless/window_stack.h"

#include <algorithm>
#include <cstdint>

#include "platform/headless/headless_window.h"

namespace hl {
namespace {

void removeFrom(std::vector<HeadlessWindow*>& list, const HeadlessWindow* window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// A window counts as within itself, and a null inner window is within nothing, so callers need not
// test for a missing focus or capture.
bool isWithin(const HeadlessWindow* inner, const HeadlessWindow* outer) {
    for (; inner; inner = inner->parent())
        if (inner == outer) return true;
    return false;
}

}  // namespace

void WindowStack::add(HeadlessWindow* window) {
    m_all.push_back(window);
    if (window->isTopLevel()) raise(window);
}

// The three input pointers are cleared without sending events to the window being destroyed.
// Detaching comes last because isWithin climbs the parent links that it cuts.
void WindowStack::remove(HeadlessWindow* window) {
    removeFrom(m_all, window);
    removeFrom(m_zOrder, window);
    // Children left behind are detached and can no longer take input.
    if (isWithin(m_focus, window)) m_focus = nullptr;
    if (isWithin(m_capture, window)) m_capture = nullptr;
    if (isWithin(m_hover, window)) m_hover = nullptr;
    for (HeadlessWindow* child : window->children()) child->detachFromParent();
}

bool WindowStack::isAlive(const HeadlessWindow* window) const {
    return std::find(m_all.begin(), m_all.end(), window) != m_all.end();
}

void WindowStack::raise(HeadlessWindow* window) {
    // Taking the window out first avoids a duplicate entry and must precede the search, since
    // erasing invalidates iterators. With A, B and topmost T, raising A gives B, A, T.
    removeFrom(m_zOrder, window);
    // The top of the ordinary band lies just below the first topmost window.
    auto top = window->isTopMost()
                   ? m_zOrder.end()
                   : std::find_if(m_zOrder.begin(), m_zOrder.end(), [](auto* w) { return w->isTopMost(); });
    m_zOrder.insert(top, window);
}

void WindowStack::setTopMost(HeadlessWindow* window, bool topMost) {
    // The flag is set first because raise reads it to pick the band.
    window->markTopMost(topMost);
    raise(window);
}

void WindowStack::setFocus(HeadlessWindow* window) {
    if (m_focus == window) return;
    HeadlessWindow* old = m_focus;
    // The new focus is stored before either event, so a handler that asks for the focus sees the
    // new window.
    m_focus = window;
    if (old) old->events().nativeFocus(false);
    // The losing window's handler may have destroyed this one, so it is looked up by address
    // before it is used.
    if (window && isAlive(window)) window->events().nativeFocus(true);
}

void WindowStack::dropFocusWithin(HeadlessWindow* window) {
    if (isWithin(m_focus, window)) setFocus(nullptr);
}

void WindowStack::setCapture(HeadlessWindow* window, bool capture) {
    // A release from a window that does not hold the capture changes nothing.
    if (capture)
        m_capture = window;
    else if (m_capture == window)
        m_capture = nullptr;
}

void WindowStack::setHover(HeadlessWindow* window) {
    if (m_hover == window) return;
    HeadlessWindow* old = m_hover;
    m_hover = window;
    if (old) old->events().nativeMouseLeave();
}

bool WindowStack::isVisible(const HeadlessWindow& window) const {
    const HeadlessWindow* w = &window;
    for (; w->parent(); w = w->parent())
        if (!w->isShown()) return false;
    // A chain that ends in a detached child never reaches the screen.
    return w->isTopLevel() && w->isShown();
}

Point WindowStack::screenOrigin(const HeadlessWindow& window) const {
    Point p{0, 0};
    // A child at (10, 20) in a top-level window at (100, 50) gives (110, 70).
    for (const HeadlessWindow* w = &window; w; w = w->parent()) p = Point{p.x + w->bounds().left, p.y + w->bounds().top};
    return p;
}

// For a detached child this returns the last window in its chain, which is not a top-level one.
HeadlessWindow* WindowStack::topLevelOf(HeadlessWindow* window) {
    while (window && window->parent()) window = window->parent();
    return window;
}

HeadlessWindow* WindowStack::childAt(HeadlessWindow* window, Point local) {
    const auto& children = window->children();
    // Later children are in front, so the search runs backwards. The point is made relative to the
    // child before descending: (30, 40) over a child at (10, 20) becomes (20, 20).
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        HeadlessWindow* child = *it;
        if (child->isShown() && child->bounds().contains(local))
            return childAt(child, Point{local.x - child->bounds().left, local.y - child->bounds().top});
    }
    return window;
}

HeadlessWindow* WindowStack::windowAt(Point screen) const {
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
        HeadlessWindow* w = *it;
        if (w->isShown() && w->bounds().contains(screen))
            return childAt(w, Point{screen.x - w->bounds().left, screen.y - w->bounds().top});
    }
    return nullptr;
}

std::vector<HeadlessWindow*> WindowStack::shownTopLevel() const {
    std::vector<HeadlessWindow*> shown;
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it)
        if ((*it)->isShown()) shown.push_back(*it);
    return shown;
}

HeadlessWindow* WindowStack::nextToPaint() const {
    // A hidden window keeps its waiting rectangle and is passed over until it is visible.
    for (HeadlessWindow* w : m_all)
        if (w->needsPaint() && isVisible(*w)) return w;
    return nullptr;
}

void WindowStack::compose(Image& out, const HeadlessWindow& window, Point origin) const {
    compose(out, window, origin, Rect{0, 0, out.width, out.height});
}

void WindowStack::compose(Image& out, const HeadlessWindow& window, Point origin, const Rect& clip) const {
    const RasterSurface& surface = window.raster();
    // Only the held part of the window is drawn; its children lie within it.
    const Rect held = surface.area();
    // The clip starts as the whole image and narrows at each level, which keeps writes inside the
    // image and children inside their ancestors.
    const Rect area = held.offset(origin.x, origin.y).intersect(clip);
    if (area.isEmpty()) return;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row =
            surface.data() + std::size_t(y - origin.y - held.top) * std::size_t(surface.stride());
        for (int x = area.left; x < area.right; ++x) {
            // Rows and columns count from the corner of the held area: with the origin at x 100
            // and the held area starting at 5, image column 105 reads index 0.
            const std::uint32_t p = row[x - origin.x - held.left];
            out.at(x, y) = Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
        }
    }
    // Children are drawn after their parent and in creation order, so later ones overwrite earlier
    // ones.
    for (const HeadlessWindow* child : window.children())
        if (child->isShown())
            compose(out, *child, Point{origin.x + child->bounds().left, origin.y + child->bounds().top}, area);
}

}  // namespace hl
