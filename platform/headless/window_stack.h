#pragma once
// Which windows exist, how they are stacked, and who has the focus,
// the capture and the pointer.
#include <vector>

#include "core/geometry.h"
#include "gfx/image.h"
#include "platform/linux/window_tree.h"

namespace hl {

class HeadlessWindow;

/// Every live headless window: their tree, top-level windows in z-order
/// (the topmost band above the others), the focus, the capture and the
/// window under the pointer, and the read-back of what the windows show.
class WindowStack {
public:
    WindowTree& tree() { return m_tree; }
    /// The screen the monitors span: top-level windows hold what lies within it.
    const Rect& screen() const { return m_screen; }
    void setScreen(const Rect& screen) { m_screen = screen; }

    /// Forgets a window being destroyed: it and those within it can no
    /// longer take input.
    void remove(HeadlessWindow* window);
    bool isAlive(const RasterWindow* window) const { return m_tree.contains(window); }

    /// Puts a top-level window at the top of its band.
    void raise(HeadlessWindow* window);
    void setTopMost(HeadlessWindow* window, bool topMost);

    /// Moves the keyboard focus, telling the window that loses it and the
    /// one that gains it; nothing when the window has it already.
    void setFocus(RasterWindow* window);
    RasterWindow* focus() const { return m_focus; }
    /// Takes the focus away when it lies inside the window.
    void dropFocusWithin(RasterWindow* window);
    void setCapture(RasterWindow* window, bool capture);
    RasterWindow* capture() const { return m_capture; }
    /// Records the window now under the pointer; the one it left is told.
    void setHover(RasterWindow* window);

    /// The screen position of the window's client area.
    static Point screenOrigin(const RasterWindow& window);
    /// The front-most visible window whose client area holds the screen
    /// point, children before their parents.
    RasterWindow* windowAt(Point screen) const;
    /// Visible top-level windows, front first.
    std::vector<HeadlessWindow*> shownTopLevel() const;

    /// Draws the window and its visible children into `out` with the
    /// window's client area at `origin`, children clipped to their parents;
    /// only the part each window holds is drawn.
    static void compose(Image& out, const RasterWindow& window, Point origin);

private:
    static void compose(Image& out, const RasterWindow& window, Point origin, const Rect& clip);

    WindowTree m_tree;
    Rect m_screen;
    std::vector<HeadlessWindow*> m_zOrder;    // top-level windows, back first
    RasterWindow* m_focus = nullptr;
    RasterWindow* m_capture = nullptr;
    RasterWindow* m_hover = nullptr;
};

}  // namespace hl
