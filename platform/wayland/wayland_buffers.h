#pragma once
// The shared-memory buffers one Wayland surface shows.
#include <cstdint>
#include <memory>
#include <vector>

#include <wayland-client.h>

#include "core/geometry.h"

namespace hl {

/// At most two wl_shm buffers of one size (0x00RRGGBB pixels, the raster
/// canvas's own format). A buffer is filled only while the compositor does
/// not hold it: from a window's pixels, the rectangles that changed since
/// that buffer was last filled. The second buffer is made only when a
/// change comes while the compositor still holds the first.
class WaylandBuffers {
public:
    explicit WaylandBuffers(wl_shm* shm);
    ~WaylandBuffers();
    WaylandBuffers(const WaylandBuffers&) = delete;
    WaylandBuffers& operator=(const WaylandBuffers&) = delete;

    /// A buffer of the pixels' size holding them, brought up to date in
    /// `changed` (and in what changed since it was last filled); null when
    /// the compositor holds every buffer there may be. `pixels` hold `size`
    /// rows of `stride` pixels. Buffers of another size are let go first.
    wl_buffer* fill(const std::uint32_t* pixels, int stride, Size size, const std::vector<Rect>& changed);
    /// Lets every buffer go.
    void clear();
    /// The number of buffers made.
    std::size_t count() const { return m_buffers.size(); }

private:
    struct Buffer;
    static void released(void* data, wl_buffer* buffer);
    std::unique_ptr<Buffer> make(Size size);
    /// Notes rectangles the buffer does not show yet.
    static void addStale(Buffer& buffer, const std::vector<Rect>& changed);

    wl_shm* m_shm;
    Size m_size;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
};

}  // namespace hl
