#pragma once
// Sends the changed parts of the windows' back buffers to the X server.
#include <cstdint>
#include <span>
#include <vector>

#include "core/geometry.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/xlib.h"

namespace hl {

/// Puts rectangles of 0x00RRGGBB pixels on windows. Pixels that lie in a
/// shared segment (MIT-SHM, in the server's own format) are put straight
/// from it. Otherwise, where the server can reach our memory, each rectangle
/// is converted, tightly packed, into one shared staging area and put from
/// there; else it travels as image data in the protocol. The staging area is
/// filled from its start again once the server has read everything put from
/// it, so a batch never waits unless it alone is larger than the area.
class X11ImagePusher {
public:
    explicit X11ImagePusher(const X11Display& display);
    ~X11ImagePusher();
    X11ImagePusher(const X11ImagePusher&) = delete;
    X11ImagePusher& operator=(const X11ImagePusher&) = delete;

    /// Sends the given rectangles of the target's pixels to the same place
    /// on it. `pixels` hold the target's `area` (rows of `stride` pixels)
    /// and lie within `segment` when that is given. Rectangles are clipped
    /// to the area.
    void push(Drawable target, const std::uint32_t* pixels, int stride, const Rect& area,
              const XShmSegmentInfo* segment, std::span<const Rect> rects);

    /// An MIT-SHM completion event: the server has read a batch.
    void completed(const XShmCompletionEvent& event);

    /// The bytes of image data put on the server so far, in the server's
    /// image format (rows padded as it wants them), by either way of putting.
    std::uint64_t bytesPushed() const { return m_bytesPushed; }
    /// The bytes one row of `width` pixels takes in the server's image format.
    std::size_t bytesPerLine(int width) const;

private:
    // Each takes the rectangle `r` of the pixels, put with its top-left corner at `to`.
    void pushStraight(Drawable target, const XShmSegmentInfo& segment, const std::uint32_t* pixels, int stride,
                      Size size, const Rect& r, Point to);
    void pushShared(Drawable target, const std::uint32_t* pixels, int stride, const Rect& r, Point to,
                    bool lastOfBatch);
    void pushPlain(Drawable target, const std::uint32_t* pixels, int stride, Size size, const Rect& r, Point to);
    bool attachStaging();
    void waitUntilRead();

    const X11Display& m_display;
    bool m_useSharedMemory;
    XShmSegmentInfo m_segment{};
    bool m_attached = false;
    std::size_t m_used = 0;             // bytes of the staging area holding unread rows
    bool m_allRead = true;              // the server has read every put so far
    unsigned long m_lastBatchSerial = 0;
    std::uint64_t m_bytesPushed = 0;
    std::vector<Rect> m_parts;  // the rectangles of one push, kept for their capacity
};

}  // namespace hl
