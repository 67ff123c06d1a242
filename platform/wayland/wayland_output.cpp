/*
 * Collects what wl_output and, where present, xdg-output tell about one monitor, and derives its
 * logical rectangle, scale and pixel size from it. The event handlers write straight into the
 * fields, and a "done" from either object marks the description complete and calls m_changed.
 * Between the first event of an update and its "done" the fields can therefore mix old and new
 * values.
 */
#include "platform/wayland/wayland_output.h"

#include <algorithm>
#include <utility>

namespace hl {

namespace {

// Version 2 brings the scale and the "done" that closes a description,
// version 3 the release.
constexpr std::uint32_t kOutputVersion = 3;

// Quarter turns, mirrored or not, exchange width and height.
bool turnsSideways(int transform) {
    return transform == WL_OUTPUT_TRANSFORM_90 || transform == WL_OUTPUT_TRANSFORM_270 ||
           transform == WL_OUTPUT_TRANSFORM_FLIPPED_90 || transform == WL_OUTPUT_TRANSFORM_FLIPPED_270;
}

}  // namespace

WaylandOutput::WaylandOutput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version,
                             std::function<void(WaylandOutput&)> changed)
    : m_output(static_cast<wl_output*>(
          wl_registry_bind(registry, globalName, &wl_output_interface, std::min(version, kOutputVersion)))),
      m_globalName(globalName),
      m_changed(std::move(changed)) {
    // libwayland keeps the pointer to the listener, hence the static. The two null entries are
    // events of version 4, which cannot arrive on an object bound at version 3 or lower.
    static const wl_output_listener listener = {&WaylandOutput::geometry, &WaylandOutput::mode,
                                                &WaylandOutput::done, &WaylandOutput::scaleChanged,
                                                nullptr, nullptr};
    wl_output_add_listener(m_output, &listener, this);
}

// A repeated call does nothing, so there is one xdg_output at most.
void WaylandOutput::describeWith(zxdg_output_manager_v1* manager) {
    if (m_xdgOutput != nullptr || manager == nullptr) return;
    m_xdgOutput = zxdg_output_manager_v1_get_xdg_output(manager, m_output);
    static const zxdg_output_v1_listener listener = {&WaylandOutput::logicalPosition, &WaylandOutput::logicalSize,
                                                     &WaylandOutput::xdgDone, &WaylandOutput::xdgName,
                                                     &WaylandOutput::xdgName};
    zxdg_output_v1_add_listener(m_xdgOutput, &listener, this);
}

void WaylandOutput::logicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* self = static_cast<WaylandOutput*>(data);
    // Place and size come as separate events, so each handler keeps the other's half. Place 1920,0
    // followed by size 1280x720 gives a 1280x720 rectangle at 1920,0.
    const Rect was = self->m_xdgLogical.value_or(Rect{});
    self->m_xdgLogical = Rect::fromBounds(x, y, was.width(), was.height());
}

void WaylandOutput::logicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* self = static_cast<WaylandOutput*>(data);
    const Rect was = self->m_xdgLogical.value_or(Rect{});
    self->m_xdgLogical = Rect::fromBounds(was.left, was.top, width, height);
}

// Version 2 closes each description with its own "done", which counts as the output's.
void WaylandOutput::xdgDone(void* data, zxdg_output_v1*) { done(data, nullptr); }

// The name and description are not used, but libwayland aborts on an event whose handler is null.
void WaylandOutput::xdgName(void*, zxdg_output_v1*, const char*) {}

WaylandOutput::~WaylandOutput() {
    if (m_xdgOutput != nullptr) zxdg_output_v1_destroy(m_xdgOutput);
    // Release tells the compositor that the output is no longer used; older versions can just drop
    // the client's proxy.
    if (wl_output_get_version(m_output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
        wl_output_release(m_output);
    } else {
        wl_output_destroy(m_output);
    }
}

Rect WaylandOutput::logical() const {
    // An xdg rectangle that still lacks its size is empty and falls through to the wl_output
    // values.
    if (m_xdgLogical && !m_xdgLogical->isEmpty()) return *m_xdgLogical;
    Size size = m_mode;
    // Mode 3840x2160 turned by 90 degrees at scale 2 becomes 2160x3840, then 1080x1920 logical.
    if (turnsSideways(m_transform)) std::swap(size.width, size.height);
    return Rect::fromBounds(m_position.x, m_position.y, size.width / m_scale, size.height / m_scale);
}

SurfaceScale WaylandOutput::scale() const {
    // Once a preferred scale has been told, it outranks the integer scale.
    return m_preferred ? SurfaceScale::fractional(*m_preferred) : SurfaceScale::integer(m_scale);
}

Size WaylandOutput::pixelSize() const {
    const Rect r = logical();
    return scale().devicePixels(Size{r.width(), r.height()});
}

void WaylandOutput::setPreferredScale(std::uint32_t scale120) {
    if (m_preferred == scale120) return;
    m_preferred = scale120;
    // Before the first "done" the value is just stored, as that "done" will report it.
    if (m_described) m_changed(*this);
}

void WaylandOutput::geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                             std::int32_t, const char*, const char*, std::int32_t transform) {
    auto* self = static_cast<WaylandOutput*>(data);
    self->m_position = Point{x, y};
    self->m_transform = transform;
}

void WaylandOutput::mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
                         std::int32_t) {
    // A compositor may also list modes that are not in use.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    static_cast<WaylandOutput*>(data)->m_mode = Size{width, height};
}

void WaylandOutput::scaleChanged(void* data, wl_output*, std::int32_t factor) {
    // At least 1, because logical() divides by it.
    static_cast<WaylandOutput*>(data)->m_scale = std::max(1, factor);
}

void WaylandOutput::done(void* data, wl_output*) {
    auto* self = static_cast<WaylandOutput*>(data);
    self->m_described = true;
    self->m_changed(*self);
}

}  // namespace hl
