/*
 * Tracks stacking, focus, capture and hover for windows it does not own, and draws them into an
 * image. The z-order runs from back to front, so hit testing and the list of shown windows walk it
 * in reverse. Focus, capture and hover are plain pointers that may name child windows, so remove
 * must run before a window leaves the tree.
 */
#include "platform/headless/window_stack.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/headless/headless_window.h"

namespace hl {
namespace {

bool isWithin(const RasterWindow* inner, const RasterWindow* outer) {
    return inner != nullptr && inner->isWithin(*outer);
}

}  // namespace

void WindowStack::remove(HeadlessWindow* window) {
    std::erase(m_zOrder, window);
    // Cleared directly rather than through setFocus, so no focus event reaches a window that is
    // being destroyed.
    if (isWithin(m_focus, window)) m_focus = nullptr;
    if (isWithin(m_capture, window)) m_capture = nullptr;
    if (isWithin(m_hover, window)) m_hover = nullptr;
}

void WindowStack::raise(HeadlessWindow* window) {
    // Erasing first keeps one entry per window and also lets a new window be added here. With A
    // and B ordinary and T topmost, raising A turns A, B, T into B, A, T.
    std::erase(m_zOrder, window);
    // The top of the ordinary band lies just below the first topmost window.
    auto top = window->isTopMost()
                   ? m_zOrder.end()
                   : std::find_if(m_zOrder.begin(), m_zOrder.end(), [](auto* w) { return w->isTopMost(); });
    m_zOrder.insert(top, window);
}

void WindowStack::setTopMost(HeadlessWindow* window, bool topMost) {
    // The flag must change before raise, which reads it to choose the band.
    window->markTopMost(topMost);
    raise(window);
}

void WindowStack::setFocus(RasterWindow* window) {
    if (m_focus == window) return;
    RasterWindow* old = m_focus;
    // Recorded before either event, so a handler that asks for the focus sees the new state.
    m_focus = window;
    if (old) old->events().nativeFocus(false);
    // The handler for the lost focus may have destroyed the window, so the tree is asked before it
    // is used.
    if (window && isAlive(window)) window->events().nativeFocus(true);
}

void WindowStack::dropFocusWithin(RasterWindow* window) {
    if (isWithin(m_focus, window)) setFocus(nullptr);
}

void WindowStack::setCapture(RasterWindow* window, bool capture) {
    if (capture)
        m_capture = window;
    else if (m_capture == window)
        m_capture = nullptr;
}

void WindowStack::setHover(RasterWindow* window) {
    if (m_hover == window) return;
    RasterWindow* old = m_hover;
    m_hover = window;
    if (old) old->events().nativeMouseLeave();
}

Point WindowStack::screenOrigin(const RasterWindow& window) {
    Point p{0, 0};
    // Bounds are relative to the parent: a child at 10,20 in a top-level window at 100,50 starts
    // at 110,70.
    for (const RasterWindow* w = &window; w; w = w->parent()) p = Point{p.x + w->bounds().left, p.y + w->bounds().top};
    return p;
}

RasterWindow* WindowStack::windowAt(Point screen) const {
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
        HeadlessWindow* w = *it;
        if (w->isShown() && w->bounds().contains(screen))
            return w->windowAt(Point{screen.x - w->bounds().left, screen.y - w->bounds().top});
    }
    return nullptr;
}

std::vector<HeadlessWindow*> WindowStack::shownTopLevel() const {
    std::vector<HeadlessWindow*> shown;
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it)
        if ((*it)->isShown()) shown.push_back(*it);
    return shown;
}

void WindowStack::compose(Image& out, const RasterWindow& window, Point origin) {
    compose(out, window, origin, Rect{0, 0, out.width, out.height});
}

void WindowStack::compose(Image& out, const RasterWindow& window, Point origin, const Rect& clip) {
    const RasterSurface& surface = window.raster();
    // Only the held part of the window is drawn; its children lie within it.
    const Rect held = surface.area();
    // For a held area of 0,0 to 100,100, an origin of 50,50 and a clip ending at 120,120, this is
    // 50,50 to 120,120; the read below shifts it back to 0,0 to 70,70.
    const Rect area = held.offset(origin.x, origin.y).intersect(clip);
    if (area.isEmpty()) return;
    std::vector<std::uint32_t> pixels(std::size_t(area.width()) * std::size_t(area.height()));
    surface.readPixels(area.offset(-origin.x, -origin.y), pixels.data(), area.width());
    const std::uint32_t* p = pixels.data();
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x, ++p)
            out.at(x, y) = Rgb{std::uint8_t(*p >> 16), std::uint8_t(*p >> 8), std::uint8_t(*p)};
    }
    // Children come after the parent's pixels so that they cover them, and the parent's visible
    // area becomes their clip.
    for (const RasterWindow* child : window.children())
        if (child->isShown())
            compose(out, *child, Point{origin.x + child->bounds().left, origin.y + child->bounds().top}, area);
}

}  // namespace hl
