#pragma once
// The surface of a top-level window and the role that places it.
#include <cstdint>
#include <functional>
#include <string>

#include <wayland-client.h>

#include "core/geometry.h"
#include "platform/wayland/wayland_display.h"

namespace hl {

/// How a top-level window shows on the compositor.
enum class ShellRole {
    Overlay,     // above everything on one output, holding the keyboard (layer shell)
    Background,  // below every window on one output, taking no input (layer shell)
    Fullscreen,  // a fullscreen window on one output, where there is no layer shell
    Dialog,      // an ordinary window of fixed size, framed by the compositor where it offers
};

/// A wl_surface with its role: a layer surface anchored to every edge of
/// its output, or an xdg_toplevel. It is configured by the compositor
/// before it takes its first buffer; `configured` then tells the size in
/// surface coordinates (0 where the compositor leaves it to the window).
/// `closed` tells that the compositor took it away (its output is gone,
/// or the close box of a dialog was pressed). Either may destroy this. A
/// surface covering an output has a viewport and follows the fractional
/// scale the compositor prefers for it, where the compositor offers both;
/// `preferredScale` tells that scale, in 120ths.
class WaylandShellSurface {
public:
    struct Events {
        std::function<void(Size logical)> configured;
        std::function<void()> closed;
        std::function<void(std::uint32_t scale120)> preferredScale;
    };

    /// `output` is the output an output's role covers (null: the
    /// compositor picks one); `size` is a dialog's size in surface coordinates.
    WaylandShellSurface(const WaylandDisplay& display, ShellRole role, wl_output* output, Size size,
                        const std::string& title, Events events);
    ~WaylandShellSurface();
    WaylandShellSurface(const WaylandShellSurface&) = delete;
    WaylandShellSurface& operator=(const WaylandShellSurface&) = delete;

    wl_surface* surface() const { return m_surface; }
    wl_output* output() const { return m_output; }
    bool isConfigured() const { return m_configured; }
    void setTitle(const std::string& utf8);
    /// A dialog's new fixed size, in surface coordinates.
    void setDialogSize(Size size);
    /// The size in surface coordinates the buffer is shown at (0: the
    /// buffer's own size over its scale). Only a surface covering an
    /// output has a viewport.
    void setViewportDestination(Size logical);

private:
    void makeLayerSurface(const WaylandDisplay& display, ShellRole role);
    void makeToplevel(const WaylandDisplay& display, ShellRole role, Size size, const std::string& title);
    static void layerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                               std::uint32_t height);
    static void layerClosed(void* data, zwlr_layer_surface_v1* layer);
    static void xdgConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
    static void toplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height,
                                  wl_array* states);
    static void toplevelClose(void* data, xdg_toplevel* toplevel);
    static void preferredScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t scale120);

    wl_surface* m_surface;
    wl_output* m_output;
    Events m_events;
    zwlr_layer_surface_v1* m_layer = nullptr;
    xdg_surface* m_xdgSurface = nullptr;
    xdg_toplevel* m_toplevel = nullptr;
    zxdg_toplevel_decoration_v1* m_decoration = nullptr;
    wp_viewport* m_viewport = nullptr;
    wp_fractional_scale_v1* m_fractionalScale = nullptr;
    Size m_pending;  // the toplevel's size until its surface configure
    bool m_dialog = false;
    bool m_configured = false;
};

}  // namespace hl
