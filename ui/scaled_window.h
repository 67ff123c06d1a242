#pragma once
// A backend's window at a monitor's device scale, seen in logical pixels.
#include <memory>
#include <optional>

#include "core/device_scale.h"
#include "gfx/scaled_surface.h"
#include "ui/platform.h"

namespace hl {

/// A native window in logical pixels over the backend's window in device
/// pixels: bounds, invalidations and the frame scaled by the monitor's S,
/// the surface a ScaledSurface (at S = 1 the backend's own), and paints
/// and input told in logical pixels (a device position falls in the
/// logical pixel holding it). A
/// top-level window is placed around its monitor's corner, and the
/// monitor's logical edges fall on its device edges, so a window covering
/// the monitor in logical pixels covers every device pixel of it.
class ScaledWindow final : public NativeWindow, private WindowEvents {
public:
    /// Makes the backend's window; `parent` is the backend's window of the
    /// parent (null for a top-level window).
    ScaledWindow(Platform& platform, const WindowParams& params, NativeWindow* parent, WindowEvents& events,
                 const Monitor& monitor);

    /// The backend's window.
    NativeWindow& device() { return *m_window; }
    /// Draws at the scale of `monitor` from now on (a top-level window:
    /// placed around its corner): placed again and invalidated whole.
    void rescale(const Monitor& monitor);

    void setBounds(const Rect& client) override;
    void show() override { m_window->show(); }
    void hide() override { m_window->hide(); }
    void setTopMost(bool topMost) override { m_window->setTopMost(topMost); }
    void setFocus() override { m_window->setFocus(); }
    void setCapture(bool capture) override { m_window->setCapture(capture); }
    void setTitle(const std::string& utf8) override { m_window->setTitle(utf8); }
    void setMonitor(MonitorId monitor) override { m_window->setMonitor(monitor); }
    void invalidate(const Rect& r) override { m_window->invalidate(m_scale.toDevice(r)); }
    Surface& surface() override;
    FrameExtents frameExtents() override;
    NativeWindow& backendWindow() override { return *m_window; }
    void trackPointerLeave() override { m_window->trackPointerLeave(); }

private:
    /// A rectangle in the window's own coordinates (a child's: its parent's client area).
    Rect toDevice(const Rect& r) const;
    int edgeToDevice(int v, int origin, int logicalEnd, int deviceEnd) const;
    Point toLogical(Point p) const { return m_scale.logicalPixel(p); }

    void nativePaint(const Rect& dirty) override { m_events.nativePaint(m_scale.coverLogical(dirty)); }
    void nativeResized(Size client) override;
    void nativeMouseDown(MouseButton button, unsigned shift, Point at) override {
        m_events.nativeMouseDown(button, shift, toLogical(at));
    }
    void nativeMouseUp(MouseButton button, unsigned shift, Point at) override {
        m_events.nativeMouseUp(button, shift, toLogical(at));
    }
    void nativeMouseMove(unsigned shift, Point at) override { m_events.nativeMouseMove(shift, toLogical(at)); }
    void nativeMouseLeave() override { m_events.nativeMouseLeave(); }
    bool nativeKeyDown(int key, unsigned shift) override { return m_events.nativeKeyDown(key, shift); }
    void nativeKeyUp(int key, unsigned shift) override { m_events.nativeKeyUp(key, shift); }
    void nativeKeyPress(char16_t ch) override { m_events.nativeKeyPress(ch); }
    void nativeFocus(bool gained) override { m_events.nativeFocus(gained); }
    void nativeCloseRequest() override { m_events.nativeCloseRequest(); }
    void nativeResolutionChanged(int pixelsPerInch, const std::optional<Rect>& suggestedClient) override {
        m_events.nativeResolutionChanged(pixelsPerInch, suggestedClient);
    }

    WindowEvents& m_events;
    Monitor m_monitor;
    DeviceScale m_scale;
    bool m_topLevel;
    Rect m_bounds, m_deviceBounds;  // as last placed
    std::unique_ptr<NativeWindow> m_window;
    std::optional<ScaledSurface> m_surface;
};

}  // namespace hl
