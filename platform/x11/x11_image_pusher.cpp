/*
 * Clips changed rectangles to the readable area, cuts them into bands and puts these on a
 * drawable. A band's pixels come through the caller's reader, are converted where the server's
 * layout differs, and go out through shared memory or inside the protocol. Shared bands are laid
 * one after another in a staging area that is attached at the first push needing it. Its fill
 * level and the serial of the last put decide when the memory may be written again.
 */
#include "platform/x11/x11_image_pusher.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace hl {

namespace {

// The staging area: large enough for any change short of a whole-window
// paint, which it takes in a few bands.
constexpr std::size_t kStagingBytes = std::size_t(2) << 20;

// One 8-bit channel placed into the bits of its mask.
unsigned long placeChannel(unsigned value, unsigned long mask) {
    // Without this, countr_zero would give the full width of the type, and shifting by that is
    // undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // Narrow channels drop low bits, wide ones get zeros below. With mask 0x07E0 (6 bits, shift 5)
    // the value 0x80 becomes 0x20 and then 0x400.
    const unsigned long scaled = bits >= 8 ? (unsigned long)value << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

unsigned long serverPixel(std::uint32_t rgb, const X11PixelFormat& format) {
    // For example, 0xFF8000 with masks 0xF800, 0x07E0 and 0x001F gives 0xF800 | 0x0400 | 0 =
    // 0xFC00.
    return placeChannel((rgb >> 16) & 0xFF, format.redMask) | placeChannel((rgb >> 8) & 0xFF, format.greenMask) |
           placeChannel(rgb & 0xFF, format.blueMask);
}

// An image header over `data` in the server's format, in this host's byte order.
XImage describeImage(const X11Display& display, char* data, int width, int height, int bytesPerLine) {
    const X11PixelFormat& format = display.pixelFormat();
    // The header merely points at `data`, which stays the caller's; XDestroyImage must not be used
    // on it, as that would free the pixels.
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = data;
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = display.depth();
    image.bytes_per_line = bytesPerLine;
    image.bits_per_pixel = format.bitsPerPixel;
    image.red_mask = format.redMask;
    image.green_mask = format.greenMask;
    image.blue_mask = format.blueMask;
    // Installs the functions XPutPixel calls, chosen from the fields above, so it has to come
    // after them.
    XInitImage(&image);
    return image;
}

}  // namespace

X11ImagePusher::X11ImagePusher(const X11Display& display)
    : m_display(display), m_useSharedMemory(display.sharedMemory()) {}

X11ImagePusher::~X11ImagePusher() {
    if (!m_attached) return;
    m_display.detachSegment(m_segment, kStagingBytes);
    // The round trip returns once the server has dealt with all requests sent before it.
    XSync(m_display.display(), False);
}

std::size_t X11ImagePusher::bytesPerLine(int width) const {
    // Rounds the row's bits up to whole 32-bit words, matching bitmap_pad: 5 pixels of 16 bits are
    // 80 bits, so 3 words or 12 bytes.
    return (std::size_t(width) * std::size_t(m_display.pixelFormat().bitsPerPixel) + 31) / 32 * 4;
}

void X11ImagePusher::push(Drawable target, const Rect& area, const PixelReader& read, std::span<const Rect> rects) {
    // Bands that each fit the staging area.
    m_parts.clear();
    for (const Rect& rect : rects) {
        const Rect r = rect.intersect(area);
        if (r.isEmpty()) continue;
        // At 1920 pixels of 32 bits a row takes 7680 bytes, so a band has 273 rows and 1080 rows
        // make 4 bands. The minimum of 1 keeps the loop below moving.
        const int rowsPerBand = int(std::max<std::size_t>(1, kStagingBytes / bytesPerLine(r.width())));
        for (int top = r.top; top < r.bottom; top += rowsPerBand) {
            m_parts.push_back(Rect{r.left, top, r.right, std::min(r.bottom, top + rowsPerBand)});
        }
    }
    // Leaving here means an empty push does not attach the staging area.
    if (m_parts.empty()) return;
    if (m_useSharedMemory && (m_attached || attachStaging())) {
        for (const Rect& r : m_parts) pushShared(target, read, r);
        return;
    }
    for (const Rect& r : m_parts) pushPlain(target, read, r);
}

void X11ImagePusher::readInto(XImage& image, const PixelReader& read, const Rect& r) {
    const X11PixelFormat& format = m_display.pixelFormat();
    if (format.matchesRaster) {
        // The reader's stride counts pixels, which are 4 bytes each in this layout.
        read(r, reinterpret_cast<std::uint32_t*>(image.data), image.bytes_per_line / 4);
        return;
    }
    m_read.resize(std::size_t(r.width()) * std::size_t(r.height()));
    read(r, m_read.data(), r.width());
    for (int y = 0; y < r.height(); ++y) {
        const std::uint32_t* row = m_read.data() + std::size_t(y) * std::size_t(r.width());
        // XPutPixel stores by the image's own pixel size and byte order, so this loop serves all
        // layouts.
        for (int x = 0; x < r.width(); ++x) XPutPixel(&image, x, y, serverPixel(row[x], format));
    }
}

void X11ImagePusher::pushShared(Drawable target, const PixelReader& read, const Rect& r) {
    const std::size_t lineBytes = bytesPerLine(r.width());
    const std::size_t bytes = lineBytes * std::size_t(r.height());
    // A band that no longer fits behind the earlier ones goes to the start, where the banding in
    // push has made sure it fits.
    if (m_used + bytes > kStagingBytes) startOver();
    XImage image = describeImage(m_display, m_segment.shmaddr + m_used, r.width(), r.height(), int(lineBytes));
    // XShmPutImage finds the segment through obdata and works out the offset from the data
    // pointer, which must therefore lie inside the segment.
    image.obdata = reinterpret_cast<char*>(&m_segment);
    readInto(image, read, r);
    m_used += bytes;
    m_bytesPushed += bytes;
    Display* display = m_display.display();
    // Taken before the put, this is the serial the put itself will get.
    m_lastPutSerial = NextRequest(display);
    XShmPutImage(display, target, m_display.gc(), &image, 0, 0, r.left, r.top, unsigned(r.width()),
                 unsigned(r.height()), False);
}

void X11ImagePusher::pushPlain(Drawable target, const PixelReader& read, const Rect& r) {
    const std::size_t lineBytes = bytesPerLine(r.width());
    // One buffer serves all plain puts: XPutImage has copied or sent the pixels by the time it
    // returns.
    m_converted.resize(lineBytes * std::size_t(r.height()));
    XImage image = describeImage(m_display, m_converted.data(), r.width(), r.height(), int(lineBytes));
    readInto(image, read, r);
    m_bytesPushed += lineBytes * std::size_t(r.height());
    XPutImage(m_display.display(), target, m_display.gc(), &image, 0, 0, r.left, r.top, unsigned(r.width()),
              unsigned(r.height()));
}

bool X11ImagePusher::attachStaging() {
    m_attached = m_display.attachSegment(m_segment, kStagingBytes);
    // After one failure shared memory is not tried again, and push goes on with plain puts.
    if (!m_attached) m_useSharedMemory = false;
    return m_attached;
}

void X11ImagePusher::startOver() {
    // The server reads a put as it serves it: once it has answered a later
    // request, it has read them all; else a round trip makes sure.
    Display* display = m_display.display();
    // Requests are served in order, so the last put stands for all earlier ones. With that put at
    // serial 500, a latest answer of 498 costs a round trip and one of 500 does not.
    if (LastKnownRequestProcessed(display) < m_lastPutSerial) XSync(display, False);
    m_used = 0;
}

}  // namespace hl
