#pragma once
// A native window of the headless backend, kept in memory.
#include <string>
#include <vector>

#include "gfx/font_engine.h"
#include "gfx/raster_surface.h"
#include "ui/platform.h"

namespace hl {

class WindowStack;

/// A top-level window or windowed control held in memory: its place, its
/// visibility, the part of it waiting for a paint and a raster surface of
/// its client size holding the pixels of only the part it can show: its
/// client area within the display (top-level) or within what its parent
/// holds (child). A top-level window holds one block of pixels for itself
/// and its child windows, which draw into their part of it; each window's
/// drawing leaves alone what the windows above it cover.
class HeadlessWindow : public NativeWindow {
public:
    HeadlessWindow(WindowStack& stack, FontEngine& fonts, const WindowParams& params,
                   HeadlessWindow* parent, WindowEvents& events);
    ~HeadlessWindow() override;
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    void setBounds(const Rect& client) override;
    void show() override;
    void hide() override;
    void setTopMost(bool topMost) override;
    void setFocus() override;
    void setMonitor(MonitorId monitor) override { m_monitor = monitor; }
    void setCapture(bool capture) override;
    void setTitle(const std::string& utf8) override;
    void invalidate(const Rect& r) override;
    Surface& surface() override;

    WindowEvents& events() const { return m_events; }
    /// Null for a top-level window, and for a child whose parent is gone.
    HeadlessWindow* parent() const { return m_parent; }
    bool isTopLevel() const { return m_topLevel; }
    /// Child windows in creation order, the last one in front.
    const std::vector<HeadlessWindow*>& children() const { return m_children; }
    /// The client rectangle in screen coordinates (top-level) or in the
    /// parent's client coordinates (child).
    const Rect& bounds() const { return m_bounds; }
    /// Shown by its own flag; it is visible when its ancestors are too.
    bool isShown() const { return m_shown; }
    bool isTopMost() const { return m_topMost; }
    void markTopMost(bool topMost) { m_topMost = topMost; }
    const std::string& title() const { return m_title; }
    /// The monitor a top-level window was made on or moved onto.
    MonitorId monitor() const { return m_monitor; }
    const RasterSurface& raster() const { return m_surface; }

    bool needsPaint() const { return !m_dirty.isEmpty(); }
    /// The rectangle waiting for a paint, which is then no longer waiting.
    Rect takeDirty();

    /// Called by the stack when the parent window is destroyed first.
    void detachFromParent();
    void removeChild(HeadlessWindow* child);

private:
    /// The part of the client area the surface holds, in client coordinates.
    Rect heldArea() const;
    /// Fits the surface to the client size and the held area, keeping the
    /// part of the old picture both hold; the children follow.
    void fitSurface();
    /// A top-level window's new block, with what the old one showed of the
    /// new area once the window has been painted.
    void keepPictureWhileResizing(Size size, const Rect& area);
    /// The shown windows above this one (its client coordinates): its child
    /// windows and the later siblings of it and of its ancestors.
    std::vector<Rect> coveringRects() const;
    /// Takes anew, for this window and those within it, what the windows
    /// above cover; what they no longer cover is painted again.
    void updateCovered();

    WindowStack& m_stack;
    WindowEvents& m_events;
    HeadlessWindow* m_parent;
    const bool m_topLevel;
    std::vector<HeadlessWindow*> m_children;
    Rect m_bounds;
    std::string m_title;
    MonitorId m_monitor;
    bool m_shown = false;
    bool m_topMost = false;
    Rect m_dirty;
    bool m_painted = false;  // painted since the surface was made
    RasterSurface m_surface;
};

}  // namespace hl
