#pragma once
// One output (monitor) of a Wayland compositor.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <wayland-client.h>

#include "core/geometry.h"
#include "platform/wayland/surface_scale.h"
#include "xdg_output_client.h"

namespace hl {

/// An output as its wl_output tells it: its place in the compositor's
/// layout, its size in surface coordinates (logical) and its integer scale,
/// or the fractional scale the compositor prefers for a surface on it once
/// it has told one. A window covering it draws scale x its logical size in
/// pixels.
class WaylandOutput {
public:
    /// Binds the output global; `changed` is called after each complete
    /// description (the output's "done").
    WaylandOutput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version,
                  std::function<void(WaylandOutput&)> changed);
    ~WaylandOutput();
    WaylandOutput(const WaylandOutput&) = delete;
    WaylandOutput& operator=(const WaylandOutput&) = delete;

    /// Follows the output's place and logical size as xdg-output tells them
    /// (wl_output gives no place in the layout on wlroots compositors).
    void describeWith(zxdg_output_manager_v1* manager);
    wl_output* output() const { return m_output; }
    std::uint32_t globalName() const { return m_globalName; }
    /// True once the compositor has described the output completely.
    bool described() const { return m_described; }
    /// The layout position and the logical size.
    Rect logical() const;
    SurfaceScale scale() const;
    /// The pixels a window covering the output draws: scale x logical size.
    Size pixelSize() const;
    /// The compositor prefers this fractional scale (in 120ths) for a
    /// surface covering the output: it counts from now on, and a change is
    /// told as the output's.
    void setPreferredScale(std::uint32_t scale120);

private:
    static void geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                         std::int32_t, const char*, const char*, std::int32_t transform);
    static void mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
                     std::int32_t);
    static void done(void* data, wl_output*);
    static void scaleChanged(void* data, wl_output*, std::int32_t factor);
    static void logicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y);
    static void logicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height);
    static void xdgDone(void* data, zxdg_output_v1*);
    static void xdgName(void* data, zxdg_output_v1*, const char* name);

    wl_output* m_output;
    std::uint32_t m_globalName;
    std::function<void(WaylandOutput&)> m_changed;
    Point m_position;
    Size m_mode;       // the current mode, in the output's own pixels
    int m_transform = WL_OUTPUT_TRANSFORM_NORMAL;
    int m_scale = 1;
    std::optional<std::uint32_t> m_preferred;  // in 120ths, through wp_fractional_scale_v1
    bool m_described = false;
    zxdg_output_v1* m_xdgOutput = nullptr;
    std::optional<Rect> m_xdgLogical;  // as xdg-output tells it
};

}  // namespace hl
