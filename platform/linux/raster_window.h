#pragma once
// A native window of the X11, Wayland and headless backends: a node of its
// backend's window tree, drawing with the raster canvas.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/font_engine.h"
#include "gfx/raster_surface.h"
#include "ui/platform.h"

namespace hl {

class WindowTree;

/// A top-level window or a windowed control's child window: its place, its
/// visibility, the part of it waiting for a paint and a raster surface of
/// its client size holding the pixels of only the part it can show: its
/// client area within what holds a top-level window (the screen, an output)
/// or within what its parent holds, from when it is shown. A top-level
/// window holds the pixels (tiles) for itself and all its child windows,
/// which draw into their part of them; each window's drawing leaves alone
/// what the windows above it cover: its own children, and the later-made
/// siblings of it and of its ancestors. A window laid out larger than the
/// screen never costs more than the screen.
///
/// Each backend extends it with what its window system needs: how a
/// top-level window's pixels reach it, what holds a top-level window, and
/// when the window system shows it.
class RasterWindow : public NativeWindow {
public:
    ~RasterWindow() override;
    RasterWindow(const RasterWindow&) = delete;
    RasterWindow& operator=(const RasterWindow&) = delete;

    void invalidate(const Rect& r) override;
    Surface& surface() override { return m_surface; }

    WindowEvents& events() const { return m_events; }
    /// Null for a top-level window, and for a child whose parent is gone.
    RasterWindow* parent() const { return m_parent; }
    bool isTopLevel() const { return m_topLevel; }
    /// Child windows in creation order, the last one in front.
    const std::vector<RasterWindow*>& children() const { return m_children; }
    /// The client rectangle, in the parent's client coordinates or the screen's.
    const Rect& bounds() const { return m_bounds; }
    /// Shown by its own flag; it is viewable when its ancestors are too.
    bool isShown() const { return m_shown; }
    const RasterSurface& raster() const { return m_surface; }
    /// Shown, with every ancestor shown and the top-level window shown by
    /// the window system.
    bool isViewable() const;
    bool needsPaint() const { return isViewable() && !m_invalid.isEmpty(); }
    /// Runs the controls' paint for the part waiting for it.
    void paint();
    /// True when this window is `ancestor` or lies within it.
    bool isWithin(const RasterWindow& ancestor) const;
    /// Calls `f` with this window and each window within it, parents first.
    template <class F>
    void forEachWithin(const F& f) {
        f(*this);
        for (RasterWindow* child : m_children) child->forEachWithin(f);
    }
    /// The window at the root of this one's chain of parents.
    RasterWindow& topLevel();
    /// The window's origin in its top-level window's client coordinates.
    Point originInTopLevel() const;
    /// The front-most shown window within this one (children before their
    /// parents, the later-made first) whose client area holds `at`, in
    /// this window's client coordinates; this window when no child does.
    RasterWindow* windowAt(Point at);
    /// Fits the surface to what the window can show now, and the windows
    /// within it after it; called when the window or what holds it moved,
    /// changed size, or was shown or hidden.
    void updateShownArea();
    /// Takes anew the parts that windows above cover; what they no longer
    /// cover is painted again.
    void updateCovered();

protected:
    /// A top-level window (no parent) keeps its own pixels; a child window
    /// draws into its top-level window's. Nothing is held until the window
    /// is shown.
    RasterWindow(WindowTree& tree, FontEngine& fonts, const WindowParams& params, RasterWindow* parent,
                 WindowEvents& events, ChangeTracking tracking);

    /// Leaves the tree: the windows within it are detached and every window
    /// takes anew what covers it. The destructor calls it at the latest.
    void leaveTree();
    /// A new client rectangle; the framework hears of a new size.
    void place(const Rect& client);
    /// Shows or hides the window; shown, all of it waits for a paint.
    void setShown(bool shown);
    Rect clientRect() const { return Rect{0, 0, m_surface.size().width, m_surface.size().height}; }
    RasterSurface& pixels() { return m_surface; }

    /// What holds a shown top-level window, in the coordinates of its bounds.
    virtual Rect container() const = 0;
    /// Whether the window system shows a shown top-level window now.
    virtual bool topLevelViewable() const { return true; }
    /// A top-level window's pixels are made anew for `size`, holding `area`.
    virtual void refit(Size size, const Rect& area) { m_surface.resize(size, area); }
    /// What the surface held is lost; the whole window waits for a paint.
    virtual void pixelsLost() {}
    /// The paint of `dirty` begins.
    virtual void painting(const Rect& dirty) { (void)dirty; }

private:
    /// The part of the client area the window can show, in client coordinates.
    Rect shownArea() const;
    /// The rectangles (client coordinates) of the shown windows above this one.
    std::vector<Rect> coveringRects() const;

    WindowTree* m_tree;  // null once the window has left it
    std::uint64_t m_key = 0;  // in the tree
    WindowEvents& m_events;
    RasterWindow* m_parent;
    const bool m_topLevel;
    std::vector<RasterWindow*> m_children;
    Rect m_bounds;
    bool m_shown = false;
    Rect m_invalid;  // waiting for a paint
    RasterSurface m_surface;
};

}  // namespace hl
