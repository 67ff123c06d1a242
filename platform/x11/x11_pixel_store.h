#pragma once
// The pixels of a window's surface, where the X server can read them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/pixel_store.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/xlib.h"

namespace hl {

/// The memory of one window's raster surface. When the server reaches our
/// memory (MIT-SHM) and takes our pixels as they are, it is a shared
/// segment the server puts on the window straight from, so the surface is
/// the only copy of the window's pixels; otherwise ordinary memory.
class X11PixelStore : public PixelStore {
public:
    explicit X11PixelStore(const X11Display& display);
    ~X11PixelStore() override;
    X11PixelStore(const X11PixelStore&) = delete;
    X11PixelStore& operator=(const X11PixelStore&) = delete;

    std::uint32_t* allocate(std::size_t count) override;
    /// The segment the pixels are in; null when they are in ordinary memory.
    const XShmSegmentInfo* segment() const { return m_attached ? &m_segment : nullptr; }

private:
    bool attach(std::size_t bytes);
    void release();

    const X11Display& m_display;
    XShmSegmentInfo m_segment{};
    bool m_attached = false;
    std::size_t m_bytes = 0;
    std::vector<std::uint32_t> m_ownPixels;
};

}  // namespace hl
