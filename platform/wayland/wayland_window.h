#pragma once
// A native window of the Wayland backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/raster_window.h"
#include "platform/wayland/wayland_presenter.h"
#include "platform/wayland/wayland_shell_surface.h"

namespace hl {

class WaylandPlatform;

/// A top-level window or a windowed control's child window. A top-level
/// window is a Wayland surface (WaylandShellSurface) once shown; its child
/// windows are no surfaces of their own, and the backend routes the
/// pointer to them. The window keeps its pixels; the pixels that changed
/// go to the surface through its two wl_shm buffers (WaylandPresenter),
/// committed with only their rectangles damaged. On an output of integer scale S the window's pixels are S x the
/// surface's size, with buffer scale S; at a fractional scale the compositor
/// prefers, they are that scale x the surface's size, rounded, mapped onto
/// the surface by a viewport.
class WaylandWindow : public RasterWindow {
public:
    WaylandWindow(WaylandPlatform& platform, const WindowParams& params, WaylandWindow* parent, WindowEvents& events);
    ~WaylandWindow() override;

    void setBounds(const Rect& client) override;
    void show() override;
    void hide() override;
    void setTopMost(bool topMost) override;
    void setFocus() override;
    /// A window covering an output moves its surface onto the new monitor's.
    void setMonitor(MonitorId monitor) override;
    void setCapture(bool capture) override;
    void setTitle(const std::string& utf8) override;

    /// The top-level window's surface, null while it has none.
    wl_surface* waylandSurface() const;
    /// The output a top-level window's surface covers, null for none.
    wl_output* output() const;
    /// Device pixels per surface coordinate of the top-level window.
    const SurfaceScale& scale() const { return m_scale; }
    /// The framework learns the window is active, as on taking the focus.
    void activate();
    /// The outputs changed: a top-level window takes its output's scale
    /// and size as they are now.
    void outputsChanged();

    /// A top-level window commits what changed on it and its child windows
    /// (`changed`, in its coordinates) with what waits from before.
    void pushChanges(const std::vector<Rect>& changed);
    /// The window's damage since the last call, moved by `offset`, appended.
    void takeDamage(std::vector<Rect>& into, Point offset);
    /// Lets go the surfaces given up during the message.
    void releaseRetired() { m_retired.clear(); }
    /// Counts the whole window as changed (nothing is noted meanwhile).
    void damageAll() { pixels().damageAll(); }

private:
    /// A top-level window covering an output shows no more than the output.
    Rect container() const override;
    bool topLevelViewable() const override { return m_shell != nullptr && m_shell->isConfigured(); }
    void refit(Size size, const Rect& area) override;
    void makeShellSurface();
    /// The shown surface is given up (let go after the message).
    void retireShell();
    void configured(Size logical);
    void closedByCompositor();

    WaylandPlatform& m_platform;
    const WindowParams::Frame m_frame;
    std::string m_title;
    MonitorId m_monitor;  // a top-level window's output
    std::unique_ptr<WaylandShellSurface> m_shell;  // a shown top-level window's
    // Surfaces given up (closed by the compositor, or left for another
    // output), let go after the message: their own events may be running.
    std::vector<std::unique_ptr<WaylandShellSurface>> m_retired;
    std::unique_ptr<WaylandPresenter> m_presenter;  // a top-level window's
    std::vector<Rect> m_taken;    // one window's damage, kept for its capacity
    Size m_outputPixels;          // the size of the output a top-level window covers (0: none)
    SurfaceScale m_scale;
    Size m_logical;             // a top-level window's surface size, where a viewport maps its buffer
    int m_committedScale = 1;   // the buffer scale the surface has
    Size m_committedLogical;    // the viewport destination the surface has (0: none)
    bool m_activated = false;   // told it is active since it was shown
};

}  // namespace hl
