#pragma once
// A native window of the Wayland backend.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/raster_surface.h"
#include "platform/wayland/wayland_buffers.h"
#include "platform/wayland/wayland_shell_surface.h"
#include "ui/platform.h"

namespace hl {

class WaylandPlatform;

/// A top-level window or a windowed control's child window. A top-level
/// window is a Wayland surface (WaylandShellSurface) once shown, and holds
/// one block of pixels for itself and its child windows, which are no
/// surfaces of their own: they draw into their part of the block, each
/// leaving alone what the windows above it cover, and the backend routes
/// the pointer to them. The block is a wl_shm buffer (WaylandBuffers): the
/// pixels that changed are committed with only their rectangles damaged,
/// and while the compositor holds the buffer the drawing moves to the
/// other. On an output of integer scale S the window's pixels are S x the
/// surface's size, with buffer scale S; at a fractional scale the compositor
/// prefers, they are that scale x the surface's size, rounded, mapped onto
/// the surface by a viewport.
class WaylandWindow : public NativeWindow {
public:
    WaylandWindow(WaylandPlatform& platform, const WindowParams& params, WaylandWindow* parent, WindowEvents& events);
    ~WaylandWindow() override;
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    void setBounds(const Rect& client) override;
    void show() override;
    void hide() override;
    void setTopMost(bool topMost) override;
    void setFocus() override;
    /// A window covering an output moves its surface onto the new monitor's.
    void setMonitor(MonitorId monitor) override;
    void setCapture(bool capture) override;
    void setTitle(const std::string& utf8) override;
    void invalidate(const Rect& r) override;
    Surface& surface() override;

    std::uint64_t id() const { return m_id; }
    WindowEvents& events() { return m_events; }
    WaylandWindow* parent() const { return m_parent; }
    bool isTopLevel() const { return m_topLevel; }
    /// The client rectangle, in the parent's client coordinates or the screen's.
    const Rect& bounds() const { return m_bounds; }
    bool isShown() const { return m_shown; }
    /// Shown, with every ancestor shown and the top-level configured by the compositor.
    bool isViewable() const;
    bool isWithin(const WaylandWindow& other) const;
    /// The top-level window's surface, null while it has none.
    wl_surface* waylandSurface() const;
    /// The output a top-level window's surface covers, null for none.
    wl_output* output() const;
    /// Device pixels per surface coordinate of the top-level window.
    const SurfaceScale& scale() const { return m_scale; }
    /// The framework learns the window is active, as on taking the focus.
    void activate();
    /// Called by the platform when the parent window is destroyed first.
    void detachFromParent(const WaylandWindow& parent);
    /// The outputs changed: a top-level window takes its output's scale
    /// and size as they are now.
    void outputsChanged();

    bool needsPaint() const { return isViewable() && !m_invalid.isEmpty(); }
    void paint();
    /// A top-level window commits what changed on it and its child windows
    /// (`changed`, in its coordinates) with what waits from before.
    void pushChanges(const std::vector<Rect>& changed);
    /// True when the compositor holds the buffer a top-level window draws into.
    bool drawingHeld() { return m_buffers.drawingHeld(); }
    /// A top-level window whose buffer the compositor holds draws into the
    /// other from now on; `changed` (its coordinates) is what changed on it
    /// and its child windows and is not yet taken. Returns where the
    /// block lay and where it lies now.
    std::pair<const std::uint32_t*, std::uint32_t*> moveToFreeBuffer(const std::vector<Rect>& changed);
    /// The block this window draws into moved (moveToFreeBuffer).
    void moveBlock(const std::uint32_t* from, std::uint32_t* to) { m_surface.moveBlock(from, to); }
    /// Fits the surface to what the window can show now.
    void updateShownArea();
    /// Takes anew the parts that windows above cover.
    void updateCovered();
    /// The window's damage since the last call, moved by `offset`, appended.
    void takeDamage(std::vector<Rect>& into, Point offset);
    /// Lets go the surfaces given up during the message.
    void releaseRetired() { m_retired.clear(); }
    /// Counts the whole window as changed (nothing is noted meanwhile).
    void damageAll() { m_surface.damageAll(); }

private:
    Rect clientRect() const;
    Rect visibleArea() const;
    void updateWithParent();
    void makeShellSurface();
    void configured(Size logical);
    void closedByCompositor();
    void addPending(const std::vector<Rect>& changed);

    WaylandPlatform& m_platform;
    WindowEvents& m_events;
    WaylandWindow* m_parent;
    const bool m_topLevel;
    const WindowParams::Frame m_frame;
    std::string m_title;
    MonitorId m_monitor;  // a top-level window's output
    Rect m_bounds;
    WaylandBuffers m_buffers;  // a top-level window's pixels
    RasterSurface m_surface;
    std::unique_ptr<WaylandShellSurface> m_shell;  // a shown top-level window's
    // Surfaces given up (closed by the compositor, or left for another
    // output), let go after the message: their own events may be running.
    std::vector<std::unique_ptr<WaylandShellSurface>> m_retired;
    std::vector<Rect> m_pending;  // changed, not yet committed
    std::vector<Rect> m_taken;    // one window's damage, kept for its capacity
    Size m_outputPixels;          // the size of the output a top-level window covers (0: none)
    SurfaceScale m_scale;
    Size m_logical;             // a top-level window's surface size, where a viewport maps its buffer
    int m_committedScale = 1;   // the buffer scale the surface has
    Size m_committedLogical;    // the viewport destination the surface has (0: none)
    bool m_shown = false;
    bool m_activated = false;   // told it is active since it was shown
    Rect m_invalid;
    const std::uint64_t m_id;
};

}  // namespace hl
