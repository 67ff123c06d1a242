#pragma once
// Sends the changed parts of a window's back buffer to the X server.
#include <cstdint>
#include <span>

#include "platform/x11/xlib.h"

#include "core/geometry.h"
#include "platform/x11/x11_display.h"

namespace hl {

/// Puts rectangles of 0x00RRGGBB pixels on one window: through an image in
/// shared memory where the server can reach it (MIT-SHM), as image data in
/// the protocol otherwise. The shared image is as large as the window; it
/// is written again only after the server has read the previous batch.
class X11ImagePusher {
public:
    X11ImagePusher(const X11Display& display, Drawable target);
    ~X11ImagePusher();
    X11ImagePusher(const X11ImagePusher&) = delete;
    X11ImagePusher& operator=(const X11ImagePusher&) = delete;

    /// Sends the given rectangles of the pixels (rows of `stride` pixels,
    /// `size` in all) to the same place on the window. Rectangles are
    /// clipped to the size.
    void push(const std::uint32_t* pixels, int stride, Size size, std::span<const Rect> rects);

    /// The server has read the last batch (its MIT-SHM completion event).
    void completed() { m_busy = false; }

private:
    void pushShared(const std::uint32_t* pixels, int stride, const Rect& r, bool last);
    void pushPlain(const std::uint32_t* pixels, int stride, Size size, const Rect& r);
    bool ensureSharedImage(Size size);
    void releaseSharedImage();
    void waitUntilRead();

    const X11Display& m_display;
    Drawable m_target;
    bool m_useSharedMemory;
    XImage* m_sharedImage = nullptr;
    XShmSegmentInfo m_segment{};
    bool m_busy = false;
};

}  // namespace hl
