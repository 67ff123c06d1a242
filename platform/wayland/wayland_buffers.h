#pragma once
// The shared-memory buffers one Wayland surface shows, which a window's
// canvas draws into.
#include <cstdint>
#include <memory>
#include <vector>

#include <wayland-client.h>

#include "core/geometry.h"
#include "gfx/pixel_store.h"

namespace hl {

/// At most two wl_shm buffers of one size (0x00RRGGBB pixels, the raster
/// canvas's own format), one of which a window's canvas draws into: no
/// pixels are kept apart from what the compositor reads. A committed buffer
/// is drawn into again once the compositor releases it; while it holds it,
/// the drawing moves to the other buffer, which is made then if there is
/// none yet and brought up to date only in what changed since it was last
/// drawn into. A compositor that takes its copy at once so needs only one.
class WaylandBuffers : public PixelStore {
public:
    WaylandBuffers(wl_display* display, wl_shm* shm);
    ~WaylandBuffers() override;
    WaylandBuffers(const WaylandBuffers&) = delete;
    WaylandBuffers& operator=(const WaylandBuffers&) = delete;

    /// A fresh black buffer of `count` pixels to draw into, the others let
    /// go first; null for none.
    std::uint32_t* allocate(std::size_t count) override;
    /// The pixels drawn into; null for none.
    std::uint32_t* drawing() const;
    /// True when the compositor holds the buffer drawn into (or may, as it
    /// has not yet told it let it go).
    bool drawingHeld();
    /// Moves the drawing out of a buffer the compositor holds into the
    /// other, bringing that up to date in what changed since it was last
    /// drawn into and in `changed` (not committed yet). The pixels are
    /// rows of `size`. While the compositor holds both, this waits a short
    /// while for it to let one go (it does so once it has taken the later
    /// commit). Returns the pixels drawn into now.
    std::uint32_t* moveToFreeBuffer(Size size, const std::vector<Rect>& changed);
    /// The buffer drawn into, to be committed with `changed` damaged; the
    /// pixels are rows of `size`. From now on the compositor holds it.
    wl_buffer* commit(Size size, const std::vector<Rect>& changed);
    /// A new surface takes the buffers: the one not drawn into is let go if
    /// the compositor still holds it for the surface before.
    void newSurface();
    /// The number of buffers made.

private:
    struct Buffer;
    static void released(void* data, wl_buffer* buffer);
    std::unique_ptr<Buffer> make(std::size_t count);
    /// Takes the compositor's releases that came, waiting up to `waitMs` for one.
    void takeReleases(int waitMs);
    Buffer* freeSpare() const;
    /// Notes rectangles the buffer does not show yet.
    static void addStale(Buffer& buffer, const std::vector<Rect>& changed);

    wl_display* m_display;
    wl_shm* m_shm;
    wl_event_queue* m_releases;  // the buffers' events, taken apart from the others
    std::size_t m_count = 0;     // pixels per buffer
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    Buffer* m_drawing = nullptr;
};

}  // namespace hl
