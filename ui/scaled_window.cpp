/*
 * Lets controls work in logical pixels while the backend's window works in the device pixels of
 * its monitor. Bounds go down through toDevice, and mouse positions, sizes and dirty areas come
 * back converted through the private WindowEvents side. m_bounds and m_deviceBounds hold the last
 * placement in both units, and must change together.
 */
#include "ui/scaled_window.h"

namespace hl {

ScaledWindow::ScaledWindow(Platform& platform, const WindowParams& params, NativeWindow* parent,
                           WindowEvents& events, const Monitor& monitor)
    : m_events(events), m_monitor(monitor), m_scale(deviceScale(monitor)), m_topLevel(parent == nullptr) {
    WindowParams device = params;
    m_bounds = params.bounds;
    m_deviceBounds = device.bounds = toDevice(params.bounds);
    m_window = platform.createWindow(device, parent, *this);
}

void ScaledWindow::setBounds(const Rect& client) {
    m_bounds = client;
    m_deviceBounds = toDevice(client);
    m_window->setBounds(m_deviceBounds);
}

void ScaledWindow::nativeResized(Size client) {
    // The size the window was given comes back as it was given, whatever
    // the rounding of its edges.
    m_events.nativeResized(client == m_deviceBounds.size() ? m_bounds.size() : m_scale.toLogical(client));
}

void ScaledWindow::rescale(const Monitor& monitor) {
    const bool rescaled = deviceScale(monitor) != m_scale;
    m_monitor = monitor;
    m_scale = deviceScale(monitor);
    // At an unchanged scale the new monitor is only remembered: the window is neither placed again
    // nor repainted.
    if (!rescaled) return;
    m_surface.reset();
    setBounds(m_bounds);
    m_window->invalidate(Rect{0, 0, m_deviceBounds.width(), m_deviceBounds.height()});
}

Surface& ScaledWindow::surface() {
    Surface& device = m_window->surface();
    if (m_scale.isOne()) return device;
    // The wrapper is kept between calls and made anew when the backend hands out a different
    // surface object.
    if (!m_surface || &m_surface->device() != &device) m_surface.emplace(device, m_scale);
    return *m_surface;
}

FrameExtents ScaledWindow::frameExtents() {
    const FrameExtents device = m_window->frameExtents();
    const Rect logical = m_scale.coverLogical(Rect{-device.left, -device.top, device.right, device.bottom});
    return FrameExtents{-logical.left, -logical.top, logical.right, logical.bottom};
}

int ScaledWindow::edgeToDevice(int v, int origin, int logicalEnd, int deviceEnd) const {
    // An edge on the monitor's logical end goes straight to its device end, which scaling could
    // miss by rounding. Other edges scale their distance from the corner: at scale 1.5 and origin
    // 1920, 2020 becomes 1920 + 150 = 2070.
    if (v == logicalEnd) return deviceEnd;
    return wrapAdd(origin, m_scale.toDevice(wrapSub(v, origin)));
}

Rect ScaledWindow::toDevice(const Rect& r) const {
    if (!m_topLevel) return m_scale.toDevice(r);
    const Rect& device = m_monitor.bounds;
    const Rect logical = logicalBounds(m_monitor);
    return Rect{edgeToDevice(r.left, device.left, logical.right, device.right),
                edgeToDevice(r.top, device.top, logical.bottom, device.bottom),
                edgeToDevice(r.right, device.left, logical.right, device.right),
                edgeToDevice(r.bottom, device.top, logical.bottom, device.bottom)};
}

}  // namespace hl
