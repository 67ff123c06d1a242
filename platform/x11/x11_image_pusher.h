#pragma once
// Sends rectangles of pixels to the X server.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/geometry.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/xlib.h"

namespace hl {

/// Copies the pixels of `r` into rows `stride` pixels apart from `to` on:
/// how the pusher reads what it puts.
using PixelReader = std::function<void(const Rect& r, std::uint32_t* to, int stride)>;

/// Puts rectangles of 0x00RRGGBB pixels on windows. Where the server can
/// reach our memory (MIT-SHM), each rectangle is read, converted and tightly
/// packed, into one shared staging area and put from there; else it travels
/// as image data in the protocol. The staging area is filled as a ring, one
/// put after the other, and starts over once the server has read them all:
/// known from its latest answer or else from a round trip, one for each
/// time round the area, so a steady run asks for no completion events and
/// wakes for none.
class X11ImagePusher {
public:
    explicit X11ImagePusher(const X11Display& display);
    ~X11ImagePusher();
    X11ImagePusher(const X11ImagePusher&) = delete;
    X11ImagePusher& operator=(const X11ImagePusher&) = delete;

    /// Sends the given rectangles of pixels, read through `read`, to the
    /// same place on the target. Rectangles are clipped to `area`, the part
    /// `read` can read.
    void push(Drawable target, const Rect& area, const PixelReader& read, std::span<const Rect> rects);

    /// The bytes of image data put on the server so far, in the server's
    /// image format (rows padded as it wants them), by either way of putting.
    std::uint64_t bytesPushed() const { return m_bytesPushed; }
    /// The bytes one row of `width` pixels takes in the server's image format.
    std::size_t bytesPerLine(int width) const;

private:
    // Each puts the rectangle `r` at the same place on the target.
    void pushShared(Drawable target, const PixelReader& read, const Rect& r);
    void pushPlain(Drawable target, const PixelReader& read, const Rect& r);
    /// Reads `r` into the image, converting it to the server's format.
    void readInto(XImage& image, const PixelReader& read, const Rect& r);
    bool attachStaging();
    /// Fills the staging area from its start again, once the server has read it.
    void startOver();

    const X11Display& m_display;
    bool m_useSharedMemory;
    XShmSegmentInfo m_segment{};
    bool m_attached = false;
    std::size_t m_used = 0;             // bytes of the staging area filled since it started over
    unsigned long m_lastPutSerial = 0;
    std::uint64_t m_bytesPushed = 0;
    std::vector<Rect> m_parts;          // the rectangles of one push, kept for their capacity
    std::vector<std::uint32_t> m_read;  // pixels read for a conversion or a plain put
    std::vector<char> m_converted;      // a plain put's image in the server's format
};

}  // namespace hl
