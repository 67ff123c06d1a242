/*
 * Gives a wl_surface the role that places it on the screen and passes the compositor's configure,
 * close and scale events to the owner's callbacks. The constructor sets up the role and commits
 * without a buffer; the compositor answers with a configure, which is acknowledged here before the
 * owner hears of it. A layer surface gets its size in that one event, while an xdg_toplevel gets
 * the size first and then a closing xdg_surface event. Size limits and the viewport destination
 * only take effect with the owner's next commit of the surface.
 */
#include "platform/wayland/wayland_shell_surface.h"

#include <utility>

namespace hl {

namespace {

constexpr std::uint32_t kAllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
// Covers the output whatever edge areas panels keep for themselves.
constexpr std::int32_t kIgnoreExclusiveZones = -1;
// Serves both as the layer surface's namespace and as the toplevel's app id.
constexpr const char* kNamespace = "horalune";

}  // namespace

WaylandShellSurface::WaylandShellSurface(const WaylandDisplay& display, ShellRole role, wl_output* output, Size size,
                                         const std::string& title, Events events)
    : m_surface(wl_compositor_create_surface(display.compositor())), m_output(output), m_events(std::move(events)) {
    if (role == ShellRole::Background) {
        // Input passes through to whatever lies above or around.
        wl_region* none = wl_compositor_create_region(display.compositor());
        // A region with no rectangles accepts no input, whereas a null region would accept all.
        // The compositor copies it, so it can be destroyed at once.
        wl_surface_set_input_region(m_surface, none);
        wl_region_destroy(none);
    }
    // The two objects work as a pair: at a preferred scale of 180 (180/120 = 1.5) a 1920x1080
    // surface has a 2880x1620 buffer, and the viewport maps that back to 1920x1080.
    if (role != ShellRole::Dialog && display.fractionalScales() != nullptr) {
        m_viewport = wp_viewporter_get_viewport(display.viewporter(), m_surface);
        m_fractionalScale = wp_fractional_scale_manager_v1_get_fractional_scale(display.fractionalScales(), m_surface);
        static const wp_fractional_scale_v1_listener listener = {&WaylandShellSurface::preferredScale};
        wp_fractional_scale_v1_add_listener(m_fractionalScale, &listener, this);
    }
    if (role == ShellRole::Overlay || role == ShellRole::Background) {
        makeLayerSurface(display, role);
    } else {
        makeToplevel(display, role, size, title);
    }
    // The first commit, without a buffer, asks for the first configure.
    wl_surface_commit(m_surface);
}

// The order is the protocol's: the decoration goes before its toplevel, the toplevel before its
// xdg_surface, and every object made for the wl_surface before the wl_surface itself.
WaylandShellSurface::~WaylandShellSurface() {
    if (m_decoration != nullptr) zxdg_toplevel_decoration_v1_destroy(m_decoration);
    if (m_toplevel != nullptr) xdg_toplevel_destroy(m_toplevel);
    if (m_xdgSurface != nullptr) xdg_surface_destroy(m_xdgSurface);
    if (m_layer != nullptr) zwlr_layer_surface_v1_destroy(m_layer);
    if (m_fractionalScale != nullptr) wp_fractional_scale_v1_destroy(m_fractionalScale);
    if (m_viewport != nullptr) wp_viewport_destroy(m_viewport);
    wl_surface_destroy(m_surface);
}

void WaylandShellSurface::makeLayerSurface(const WaylandDisplay& display, ShellRole role) {
    const bool overlay = role == ShellRole::Overlay;
    m_layer = zwlr_layer_shell_v1_get_layer_surface(
        display.layerShell(), m_surface, m_output,
        overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND, kNamespace);
    static const zwlr_layer_surface_v1_listener listener = {&WaylandShellSurface::layerConfigure,
                                                            &WaylandShellSurface::layerClosed};
    zwlr_layer_surface_v1_add_listener(m_layer, &listener, this);
    zwlr_layer_surface_v1_set_anchor(m_layer, kAllEdges);
    // Zero leaves the size to the compositor, which is allowed only because opposite edges are
    // anchored in both directions.
    zwlr_layer_surface_v1_set_size(m_layer, 0, 0);
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer, kIgnoreExclusiveZones);
    // An overlay takes all keyboard input while it is up; a background never gets the focus.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer, overlay ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                         : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
}

void WaylandShellSurface::makeToplevel(const WaylandDisplay& display, ShellRole role, Size size,
                                       const std::string& title) {
    m_xdgSurface = xdg_wm_base_get_xdg_surface(display.wmBase(), m_surface);
    static const xdg_surface_listener surfaceListener = {&WaylandShellSurface::xdgConfigure};
    xdg_surface_add_listener(m_xdgSurface, &surfaceListener, this);
    m_toplevel = xdg_surface_get_toplevel(m_xdgSurface);
    static const xdg_toplevel_listener toplevelListener = {&WaylandShellSurface::toplevelConfigure,
                                                           &WaylandShellSurface::toplevelClose, nullptr,
                                                           nullptr};
    xdg_toplevel_add_listener(m_toplevel, &toplevelListener, this);
    xdg_toplevel_set_app_id(m_toplevel, kNamespace);
    setTitle(title);
    // Returns before m_dialog is set, so a fullscreen window gets no size limits and asks for no
    // frame.
    if (role == ShellRole::Fullscreen) {
        xdg_toplevel_set_fullscreen(m_toplevel, m_output);
        return;
    }
    m_dialog = true;
    setDialogSize(size);
    if (display.decorations() != nullptr) {
        m_decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(display.decorations(), m_toplevel);
        zxdg_toplevel_decoration_v1_set_mode(m_decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
}

// Callers need not know the role: for anything but a dialog this does nothing. Equal minimum and
// maximum, say 400x300 for both, leave the user nothing to resize.
void WaylandShellSurface::setDialogSize(Size size) {
    if (!m_dialog) return;
    // Fixed: the compositor floats it at that size.
    xdg_toplevel_set_min_size(m_toplevel, size.width, size.height);
    xdg_toplevel_set_max_size(m_toplevel, size.width, size.height);
}

void WaylandShellSurface::setViewportDestination(Size logical) {
    if (m_viewport == nullptr) return;
    if (logical.width <= 0 || logical.height <= 0) {
        // -1 for both removes the destination; a zero size would be a protocol error.
        wp_viewport_set_destination(m_viewport, -1, -1);
    } else {
        wp_viewport_set_destination(m_viewport, logical.width, logical.height);
    }
}

// This callback may be left empty, unlike configured and closed, which are called unchecked.
void WaylandShellSurface::preferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale120) {
    auto* self = static_cast<WaylandShellSurface*>(data);
    if (self->m_events.preferredScale) self->m_events.preferredScale(scale120);
}

// Layer surfaces have no title, so the call is ignored for them.
void WaylandShellSurface::setTitle(const std::string& utf8) {
    if (m_toplevel != nullptr) xdg_toplevel_set_title(m_toplevel, utf8.c_str());
}

void WaylandShellSurface::layerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                                         std::uint32_t width, std::uint32_t height) {
    auto* self = static_cast<WaylandShellSurface*>(data);
    // The acknowledgement has to precede the commit that answers it, and the owner may commit from
    // the callback. The callback comes last because it may destroy this object.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    self->m_configured = true;
    self->m_events.configured(Size{int(width), int(height)});
}

void WaylandShellSurface::layerClosed(void* data, zwlr_layer_surface_v1*) {
    static_cast<WaylandShellSurface*>(data)->m_events.closed();
}

// Only remembers the size: the configure is complete when xdgConfigure() follows. A size of 0x0 is
// passed on as it is and leaves the choice to the window.
void WaylandShellSurface::toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                            wl_array*) {
    static_cast<WaylandShellSurface*>(data)->m_pending = Size{width, height};
}

void WaylandShellSurface::xdgConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto* self = static_cast<WaylandShellSurface*>(data);
    xdg_surface_ack_configure(surface, serial);
    self->m_configured = true;
    self->m_events.configured(self->m_pending);
}

void WaylandShellSurface::toplevelClose(void* data, xdg_toplevel*) {
    static_cast<WaylandShellSurface*>(data)->m_events.closed();
}

}  // namespace hl
