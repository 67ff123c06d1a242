#pragma once
// The connection to a Wayland compositor and the globals it offers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wayland-client.h>

#include "core/geometry.h"
#include "platform/wayland/wayland_output.h"
#include "fractional_scale_client.h"
#include "viewporter_client.h"
#include "wlr_layer_shell_client.h"
#include "xdg_decoration_client.h"
#include "xdg_shell_client.h"

namespace hl {

/// True when a compositor takes a connection at $WAYLAND_DISPLAY.
bool waylandCompositorAnswers();

/// The connection to $WAYLAND_DISPLAY, the globals the backend binds (the
/// compositor, shared memory, the first seat, the shells, the decoration
/// manager, the viewporter and the fractional scale manager) and the
/// outputs as they come and go.
class WaylandDisplay {
public:
    /// Connects and learns the globals and the outputs; throws
    /// std::runtime_error naming what is missing. `outputsChanged` is called
    /// when an output is added, removed or described anew after that.
    explicit WaylandDisplay(std::function<void()> outputsChanged);
    ~WaylandDisplay();
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;

    wl_display* display() const { return m_display; }
    wl_compositor* compositor() const { return m_compositor; }
    wl_shm* shm() const { return m_shm; }
    /// Binds the first seat, once (its first events come to a listener
    /// added right after); null when the compositor has none.
    wl_seat* bindSeat();
    zwlr_layer_shell_v1* layerShell() const { return m_layerShell; }
    xdg_wm_base* wmBase() const { return m_wmBase; }
    zxdg_decoration_manager_v1* decorations() const { return m_decorations; }
    wp_viewporter* viewporter() const { return m_viewporter; }
    /// The fractional scale manager, where the compositor offers it and the
    /// viewporter that maps such a buffer; else null.
    wp_fractional_scale_manager_v1* fractionalScales() const {
        return m_viewporter != nullptr ? m_fractionalScales : nullptr;
    }
    /// The described outputs, in the order the compositor announced them.
    std::vector<const WaylandOutput*> outputs() const;
    /// The compositor prefers this fractional scale (in 120ths) for a
    /// surface covering the output.
    void setPreferredScale(const wl_output* output, std::uint32_t scale120);

    /// Sends what is buffered and waits until the compositor has answered it all.
    void roundtrip();

private:
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void globalRemoved(void* data, wl_registry* registry, std::uint32_t name);
    static void ping(void* data, xdg_wm_base* base, std::uint32_t serial);
    void outputDescribed();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_shm* m_shm = nullptr;
    wl_seat* m_seat = nullptr;
    std::uint32_t m_seatName = 0;  // the seat's global, 0 for none
    std::uint32_t m_seatVersion = 0;
    zwlr_layer_shell_v1* m_layerShell = nullptr;
    xdg_wm_base* m_wmBase = nullptr;
    zxdg_decoration_manager_v1* m_decorations = nullptr;
    zxdg_output_manager_v1* m_xdgOutputs = nullptr;
    wp_viewporter* m_viewporter = nullptr;
    wp_fractional_scale_manager_v1* m_fractionalScales = nullptr;
    std::vector<std::unique_ptr<WaylandOutput>> m_outputs;
    std::function<void()> m_outputsChanged;
    bool m_started = false;  // the first descriptions are in
};

}  // namespace hl
