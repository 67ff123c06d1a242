#pragma once
// How a top-level window's pixels reach its Wayland surface.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <wayland-client.h>

#include "core/geometry.h"
#include "platform/linux/presenter.h"

namespace hl {

/// At most two wl_shm buffers (0x00RRGGBB pixels, the raster canvas's own
/// format) of a top-level window's held area, presented on its surface.
/// Each present goes into a buffer the compositor does not hold, brought
/// up to date from the window's pixels only in what changed since that
/// buffer was last committed, and commits it with only the changed
/// rectangles damaged. The second buffer is made when the compositor
/// still holds the first; a compositor that takes its copy at once so
/// needs only one. While it holds both, the changes wait for its release,
/// which wakes the loop.
class WaylandPresenter : public Presenter {
public:
    WaylandPresenter(wl_display* display, wl_shm* shm);
    ~WaylandPresenter() override;
    WaylandPresenter(const WaylandPresenter&) = delete;
    WaylandPresenter& operator=(const WaylandPresenter&) = delete;

    void resize(Size size, const Rect& area) override;
    /// Commits `rects` and what waits from before, once there is a surface
    /// and a free buffer; nothing when nothing changed.
    void present(const RasterSurface& pixels, std::span<const Rect> rects) override;
    /// The surface the buffers go to from now on (null: none). It shows
    /// nothing yet: all of the area goes with its first commit. A buffer
    /// the compositor still holds for the surface before is let go.
    void showOn(wl_surface* surface);

private:
    struct Buffer;
    static void released(void* data, wl_buffer* buffer);
    Buffer& make();
    /// A buffer the compositor does not hold (made if there is only one), or null.
    Buffer* freeBuffer();
    /// Brings the buffer up to date from `pixels` where it is stale.
    void update(Buffer& buffer, const RasterSurface& pixels) const;
    /// All of the held area waits for the next commit.
    void wholeAreaDamaged();
    /// Notes a rectangle (client coordinates) that the list misses.
    static void addRect(std::vector<Rect>& into, const Rect& r);

    wl_display* m_display;
    wl_shm* m_shm;
    wl_event_queue* m_releases;  // the buffers' events, taken apart from the others
    wl_surface* m_surface = nullptr;
    Rect m_area;                  // the held area, in client coordinates
    std::vector<Rect> m_damage;   // changed since the last commit
    std::vector<std::unique_ptr<Buffer>> m_buffers;
};

}  // namespace hl
