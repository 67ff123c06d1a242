/*
 * Connects to the compositor, binds the globals it announces and keeps the list of its outputs.
 * The constructor makes two round trips: the first brings the registry's announcements to
 * global(), the second the events of what was bound there, and then it checks that the needed
 * globals are present. Later announcements, removals and output descriptions come through the same
 * callbacks whenever the default queue is dispatched, and from then on they are passed to
 * m_outputsChanged. The seat is the exception: it is only noted at first and bound when bindSeat()
 * is called.
 */
#include "platform/wayland/wayland_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace hl {

namespace {

// damage_buffer came with version 4 of the compositor.
constexpr std::uint32_t kCompositorVersion = 4;
// Version 5 tells the pointer's events in frames.
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kLayerShellVersion = 4;

// Binds at the lower of the offered and the wanted version, since asking for more than the
// compositor offers is a protocol error that ends the connection. A compositor offering 6 where 4
// is wanted gives 4; one offering 3 gives 3, so a caller that needs a minimum checks the version
// afterwards.
template <class T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version,
        std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(version, wanted)));
}

// Used for the error text only; wl_display_connect(nullptr) looks the name up itself.
std::string displayName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr && *name != '\0' ? name : "wayland-0";
}

}  // namespace

// Tries a connection and drops it at once. The globals are not looked at, so the constructor can
// still throw after this returned true.
bool waylandCompositorAnswers() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return false;
    wl_display_disconnect(display);
    return true;
}

WaylandDisplay::WaylandDisplay(std::function<void()> outputsChanged) : m_outputsChanged(std::move(outputsChanged)) {
    m_display = wl_display_connect(nullptr);
    if (m_display == nullptr) throw std::runtime_error("cannot connect to the Wayland compositor " + displayName());
    m_registry = wl_display_get_registry(m_display);
    static const wl_registry_listener listener = {&WaylandDisplay::global, &WaylandDisplay::globalRemoved};
    wl_registry_add_listener(m_registry, &listener, this);
    // The globals, then what the bound ones (the outputs) tell.
    roundtrip();
    // An output announced before the output manager was given a null manager in global(), as the
    // order of globals is not fixed. All are offered the manager again now that the whole list is
    // in.
    for (const auto& output : m_outputs) output->describeWith(m_xdgOutputs);
    roundtrip();
    // bind() may have settled for a lower version, so presence alone is not enough.
    if (m_compositor == nullptr || wl_compositor_get_version(m_compositor) < kCompositorVersion) {
        throw std::runtime_error("the Wayland compositor offers no wl_compositor of version 4");
    }
    if (m_shm == nullptr) throw std::runtime_error("the Wayland compositor offers no wl_shm");
    // Either shell will do; users of layerShell() and wmBase() must expect one of them to be null.
    if (m_layerShell == nullptr && m_wmBase == nullptr) {
        throw std::runtime_error("the Wayland compositor offers neither zwlr_layer_shell_v1 nor xdg_wm_base");
    }
    // Counts described outputs only, so one that was announced but has not told its description
    // yet does not satisfy this.
    if (outputs().empty()) throw std::runtime_error("the Wayland compositor shows no output");
    // Set last, so that the first descriptions do not call m_outputsChanged while the owner is
    // still constructing this object.
    m_started = true;
}

WaylandDisplay::~WaylandDisplay() {
    // Every proxy goes before the disconnect, which frees the connection they belong to; the
    // outputs go first, ahead of the manager that describes them.
    m_outputs.clear();
    if (m_fractionalScales != nullptr) wp_fractional_scale_manager_v1_destroy(m_fractionalScales);
    if (m_viewporter != nullptr) wp_viewporter_destroy(m_viewporter);
    if (m_xdgOutputs != nullptr) zxdg_output_manager_v1_destroy(m_xdgOutputs);
    if (m_decorations != nullptr) zxdg_decoration_manager_v1_destroy(m_decorations);
    if (m_wmBase != nullptr) xdg_wm_base_destroy(m_wmBase);
    if (m_layerShell != nullptr) {
        // The destroy request exists only from a later version of the protocol. For an older one
        // the proxy is freed on this side alone, because sending an unknown request would be an
        // error.
        if (zwlr_layer_shell_v1_get_version(m_layerShell) >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION) {
            zwlr_layer_shell_v1_destroy(m_layerShell);
        } else {
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(m_layerShell));
        }
    }
    if (m_seat != nullptr) {
        // Likewise, release tells the compositor that the seat is no longer used, while
        // wl_seat_destroy only frees the local proxy.
        if (m_seatVersion >= WL_SEAT_RELEASE_SINCE_VERSION) {
            wl_seat_release(m_seat);
        } else {
            wl_seat_destroy(m_seat);
        }
    }
    if (m_shm != nullptr) wl_shm_destroy(m_shm);
    if (m_compositor != nullptr) wl_compositor_destroy(m_compositor);
    if (m_registry != nullptr) wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

// Bound late because events that are dispatched while a proxy has no listener are lost: the caller
// adds its listener before the next dispatch. Later calls return the same seat.
wl_seat* WaylandDisplay::bindSeat() {
    if (m_seat == nullptr && m_seatName != 0) {
        m_seat = static_cast<wl_seat*>(wl_registry_bind(m_registry, m_seatName, &wl_seat_interface, m_seatVersion));
    }
    return m_seat;
}

// Dispatches the default queue while it waits, so global(), globalRemoved() and the outputs'
// callbacks may run inside this call.
void WaylandDisplay::roundtrip() {
    if (wl_display_roundtrip(m_display) < 0) throw std::runtime_error("the Wayland compositor closed the connection");
}

// The pointers stay owned by m_outputs and dangle once globalRemoved() erases their output, so
// fetch them anew after each change.
std::vector<const WaylandOutput*> WaylandDisplay::outputs() const {
    std::vector<const WaylandOutput*> described;
    for (const auto& output : m_outputs) {
        if (output->described()) described.push_back(output.get());
    }
    return described;
}

// An output that has gone meanwhile matches nothing, and the scale is dropped.
void WaylandDisplay::setPreferredScale(const wl_output* output, std::uint32_t scale120) {
    for (const auto& o : m_outputs) {
        if (o->output() == output) o->setPreferredScale(scale120);
    }
}

void WaylandDisplay::global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                            std::uint32_t version) {
    auto* self = static_cast<WaylandDisplay*>(data);
    // Globals are told apart by interface name; those that match no branch are left unbound.
    const auto is = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (is(wl_compositor_interface)) {
        self->m_compositor = bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
    } else if (is(wl_shm_interface)) {
        self->m_shm = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(wl_seat_interface) && self->m_seatName == 0) {
        // Registry names start above 0, so 0 can stand for no seat; further seats fail the test
        // above and are ignored.
        self->m_seatName = name;
        self->m_seatVersion = std::min(version, kSeatVersion);
    } else if (is(zwlr_layer_shell_v1_interface)) {
        self->m_layerShell =
            bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
    } else if (is(xdg_wm_base_interface)) {
        self->m_wmBase = bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
        // Static because libwayland keeps the pointer to the listener, not a copy.
        static const xdg_wm_base_listener listener = {&WaylandDisplay::ping};
        xdg_wm_base_add_listener(self->m_wmBase, &listener, self);
    } else if (is(zxdg_decoration_manager_v1_interface)) {
        self->m_decorations =
            bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (is(zxdg_output_manager_v1_interface)) {
        // Version 2: each description ends with a "done" of its own.
        self->m_xdgOutputs =
            bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 2);
    } else if (is(wp_viewporter_interface)) {
        self->m_viewporter = bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface)) {
        self->m_fractionalScales = bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(wl_output_interface)) {
        self->m_outputs.push_back(std::make_unique<WaylandOutput>(registry, name, version,
                                                                  [self](WaylandOutput&) { self->outputDescribed(); }));
        // The manager is still null if it has not been announced yet; the constructor makes up for
        // that after the first round trip.
        self->m_outputs.back()->describeWith(self->m_xdgOutputs);
    }
}

// Removal gives only the numeric name, which is matched against the outputs; the names of other
// globals end here without effect.
void WaylandDisplay::globalRemoved(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<WaylandDisplay*>(data);
    const auto gone = std::find_if(self->m_outputs.begin(), self->m_outputs.end(),
                                   [name](const auto& output) { return output->globalName() == name; });
    if (gone == self->m_outputs.end()) return;
    // Erased before the callback, so that outputs() no longer lists it when the owner asks.
    self->m_outputs.erase(gone);
    if (self->m_started) self->m_outputsChanged();
}

// A client that leaves pings unanswered may be treated as hung by the compositor, so the loop must
// keep dispatching.
void WaylandDisplay::ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }

void WaylandDisplay::outputDescribed() {
    if (m_started) m_outputsChanged();
}

}  // namespace hl
