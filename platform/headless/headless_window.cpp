#include "platform/headless/headless_window.h"

#include <algorithm>
#include <memory>

#include "platform/headless/window_stack.h"

namespace hl {

HeadlessWindow::HeadlessWindow(WindowStack& stack, FontEngine& fonts, const WindowParams& params,
                               HeadlessWindow* parent, WindowEvents& events)
    : RasterWindow(stack.tree(), fonts, params, parent, events, ChangeTracking::Off),
      m_stack(stack),
      m_title(params.title),
      m_monitor(params.monitor) {
    if (isTopLevel()) m_stack.raise(this);
}

HeadlessWindow::~HeadlessWindow() {
    m_stack.remove(this);
    leaveTree();
}

Rect HeadlessWindow::container() const { return m_stack.screen(); }

void HeadlessWindow::refit(Size size, const Rect& area) {
    if (!m_painted) {
        pixels().resize(size, area);
        return;
    }
    // The surface keeps its identity; the part of the old picture that both
    // the old and the new surface hold stays and the whole window is
    // repainted. Only that part is held meanwhile.
    RasterSurface& surface = pixels();
    const Rect keptPart = surface.area().intersect(area);
    const Size keptSize{std::max(0, keptPart.width()), std::max(0, keptPart.height())};
    const std::unique_ptr<Surface> kept = surface.createBitmap(keptSize);
    kept->copyFrom(surface, keptPart, Point{0, 0});
    surface.resize(size, area);
    surface.copyFrom(*kept, Rect{0, 0, keptSize.width, keptSize.height}, Point{keptPart.left, keptPart.top});
}

void HeadlessWindow::show() {
    if (isShown()) return;
    setShown(true);
    if (!isTopLevel()) return;
    // Showing a top-level window brings it to the front and activates it.
    m_stack.raise(this);
    RasterWindow* focus = m_stack.focus();
    if (focus == nullptr || &focus->topLevel() != this) m_stack.setFocus(this);
}

void HeadlessWindow::hide() {
    if (!isShown()) return;
    setShown(false);
    m_stack.dropFocusWithin(this);
}

void HeadlessWindow::setTopMost(bool topMost) {
    if (isTopLevel()) m_stack.setTopMost(this, topMost);
}

void HeadlessWindow::setFocus() { m_stack.setFocus(this); }

void HeadlessWindow::setCapture(bool capture) { m_stack.setCapture(this, capture); }

}  // namespace hl
