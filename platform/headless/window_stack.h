#pragma once
// Which windows exist, how they are stacked, and who has the focus,
// the capture and the pointer.
#include <vector>

#include "core/geometry.h"
#include "gfx/image.h"

namespace hl {

class HeadlessWindow;

/// Every live headless window: top-level windows in z-order (the topmost
/// band above the others), the focus, the capture and the window under the
/// pointer, and the read-back of what the windows show.
class WindowStack {
public:
    /// The screen the monitors span: top-level windows hold what lies within it.
    const Rect& screen() const { return m_screen; }
    void setScreen(const Rect& screen) { m_screen = screen; }

    void add(HeadlessWindow* window);
    /// Forgets a window being destroyed; its remaining children are detached.
    void remove(HeadlessWindow* window);
    bool isAlive(const HeadlessWindow* window) const;

    /// Puts a top-level window at the top of its band.
    void raise(HeadlessWindow* window);
    void setTopMost(HeadlessWindow* window, bool topMost);

    /// Moves the keyboard focus, telling the window that loses it and the
    /// one that gains it; nothing when the window has it already.
    void setFocus(HeadlessWindow* window);
    HeadlessWindow* focus() const { return m_focus; }
    /// Takes the focus away when it lies inside the window.
    void dropFocusWithin(HeadlessWindow* window);
    void setCapture(HeadlessWindow* window, bool capture);
    HeadlessWindow* capture() const { return m_capture; }
    /// Records the window now under the pointer; the one it left is told.
    void setHover(HeadlessWindow* window);

    /// Shown, with every ancestor shown.
    bool isVisible(const HeadlessWindow& window) const;
    /// The screen position of the window's client area.
    Point screenOrigin(const HeadlessWindow& window) const;
    static HeadlessWindow* topLevelOf(HeadlessWindow* window);
    /// The front-most visible window whose client area holds the screen
    /// point, children before their parents.
    HeadlessWindow* windowAt(Point screen) const;
    /// Visible top-level windows, front first.
    std::vector<HeadlessWindow*> shownTopLevel() const;
    /// The first visible window, in creation order, waiting for a paint.
    HeadlessWindow* nextToPaint() const;

    /// Draws the window and its visible children into `out` with the
    /// window's client area at `origin`, children clipped to their parents;
    /// only the part each window holds is drawn.
    void compose(Image& out, const HeadlessWindow& window, Point origin) const;

private:
    void compose(Image& out, const HeadlessWindow& window, Point origin, const Rect& clip) const;
    static HeadlessWindow* childAt(HeadlessWindow* window, Point local);

    Rect m_screen;
    std::vector<HeadlessWindow*> m_all;       // creation order
    std::vector<HeadlessWindow*> m_zOrder;    // top-level windows, back first
    HeadlessWindow* m_focus = nullptr;
    HeadlessWindow* m_capture = nullptr;
    HeadlessWindow* m_hover = nullptr;
};

}  // namespace hl
