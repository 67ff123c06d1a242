#include "platform/x11/x11_image_pusher.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstring>
#include <vector>

#include "platform/x11/xlib.h"

namespace hl {

namespace {

// One 8-bit channel placed into the bits of its mask.
unsigned long placeChannel(unsigned value, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long scaled = bits >= 8 ? (unsigned long)value << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

unsigned long serverPixel(std::uint32_t rgb, const X11PixelFormat& format) {
    return placeChannel((rgb >> 16) & 0xFF, format.redMask) | placeChannel((rgb >> 8) & 0xFF, format.greenMask) |
           placeChannel(rgb & 0xFF, format.blueMask);
}

// Copies a rectangle of the pixels into the same place of an image of the server's format.
void copyInto(XImage* image, Point imageOrigin, const std::uint32_t* pixels, int stride, const Rect& r,
              const X11PixelFormat& format) {
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * std::size_t(stride);
        const int imageY = y - imageOrigin.y;
        if (format.matchesRaster) {
            char* dst = image->data + std::size_t(imageY) * std::size_t(image->bytes_per_line) +
                        std::size_t(r.left - imageOrigin.x) * 4;
            std::memcpy(dst, row + r.left, std::size_t(r.width()) * 4);
        } else {
            for (int x = r.left; x < r.right; ++x) {
                XPutPixel(image, x - imageOrigin.x, imageY, serverPixel(row[x], format));
            }
        }
    }
}

}  // namespace

X11ImagePusher::X11ImagePusher(const X11Display& display, Drawable target)
    : m_display(display), m_target(target), m_useSharedMemory(display.sharedMemory()) {}

X11ImagePusher::~X11ImagePusher() { releaseSharedImage(); }

void X11ImagePusher::push(const std::uint32_t* pixels, int stride, Size size, std::span<const Rect> rects) {
    const Rect bounds = Rect::fromBounds(0, 0, size.width, size.height);
    std::vector<Rect> clipped;
    for (const Rect& rect : rects) {
        const Rect r = rect.intersect(bounds);
        if (!r.isEmpty()) clipped.push_back(r);
    }
    if (clipped.empty()) return;
    if (m_useSharedMemory && ensureSharedImage(size)) {
        for (std::size_t i = 0; i < clipped.size(); ++i) {
            // The last put of the batch asks for the event that tells when
            // the image may be written again.
            pushShared(pixels, stride, clipped[i], i + 1 == clipped.size());
        }
        m_busy = true;
        return;
    }
    for (const Rect& r : clipped) pushPlain(pixels, stride, size, r);
}

void X11ImagePusher::pushShared(const std::uint32_t* pixels, int stride, const Rect& r, bool last) {
    copyInto(m_sharedImage, Point{0, 0}, pixels, stride, r, m_display.pixelFormat());
    XShmPutImage(m_display.display(), m_target, m_display.gc(), m_sharedImage, r.left, r.top, r.left, r.top,
                 unsigned(r.width()), unsigned(r.height()), last ? True : False);
}

void X11ImagePusher::pushPlain(const std::uint32_t* pixels, int stride, Size size, const Rect& r) {
    Display* display = m_display.display();
    const X11PixelFormat& format = m_display.pixelFormat();
    if (format.matchesRaster) {
        // The back buffer itself, described as an image in this host's byte order.
        XImage image{};
        image.width = size.width;
        image.height = size.height;
        image.format = ZPixmap;
        image.data = const_cast<char*>(reinterpret_cast<const char*>(pixels));
        image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        image.bitmap_unit = 32;
        image.bitmap_bit_order = image.byte_order;
        image.bitmap_pad = 32;
        image.depth = m_display.depth();
        image.bytes_per_line = stride * 4;
        image.bits_per_pixel = 32;
        image.red_mask = format.redMask;
        image.green_mask = format.greenMask;
        image.blue_mask = format.blueMask;
        XInitImage(&image);
        XPutImage(display, m_target, m_display.gc(), &image, r.left, r.top, r.left, r.top, unsigned(r.width()),
                  unsigned(r.height()));
        return;
    }
    XImage* image = XCreateImage(display, m_display.visual(), unsigned(m_display.depth()), ZPixmap, 0, nullptr,
                                 unsigned(r.width()), unsigned(r.height()), 32, 0);
    if (image == nullptr) return;
    std::vector<char> data(std::size_t(image->bytes_per_line) * std::size_t(r.height()));
    image->data = data.data();
    copyInto(image, Point{r.left, r.top}, pixels, stride, r, format);
    XPutImage(display, m_target, m_display.gc(), image, 0, 0, r.left, r.top, unsigned(r.width()),
              unsigned(r.height()));
    image->data = nullptr;
    XDestroyImage(image);
}

bool X11ImagePusher::ensureSharedImage(Size size) {
    if (m_sharedImage != nullptr && m_sharedImage->width == size.width && m_sharedImage->height == size.height) {
        waitUntilRead();
        return true;
    }
    releaseSharedImage();
    Display* display = m_display.display();
    m_sharedImage = XShmCreateImage(display, m_display.visual(), unsigned(m_display.depth()), ZPixmap, nullptr,
                                    &m_segment, unsigned(size.width), unsigned(size.height));
    if (m_sharedImage == nullptr) return false;
    m_segment.shmid =
        shmget(IPC_PRIVATE, std::size_t(m_sharedImage->bytes_per_line) * std::size_t(size.height), IPC_CREAT | 0600);
    if (m_segment.shmid >= 0) {
        m_segment.shmaddr = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
        if (m_segment.shmaddr != reinterpret_cast<char*>(-1)) {
            m_sharedImage->data = m_segment.shmaddr;
            m_segment.readOnly = True;
            XShmAttach(display, &m_segment);
            // Once the server holds the segment it may be marked for removal:
            // it then goes away with the last of us, even after a crash.
            XSync(display, False);
            shmctl(m_segment.shmid, IPC_RMID, nullptr);
            return true;
        }
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
    }
    XDestroyImage(m_sharedImage);
    m_sharedImage = nullptr;
    m_useSharedMemory = false;
    return false;
}

void X11ImagePusher::releaseSharedImage() {
    if (m_sharedImage == nullptr) return;
    Display* display = m_display.display();
    XShmDetach(display, &m_segment);
    XSync(display, False);
    shmdt(m_segment.shmaddr);
    m_sharedImage->data = nullptr;
    XDestroyImage(m_sharedImage);
    m_sharedImage = nullptr;
    m_busy = false;
}

void X11ImagePusher::waitUntilRead() {
    // The completion event normally arrives long before the next batch; if
    // it has not been handled yet, a round trip guarantees the server is done
    // (a put that failed sends no event at all).
    if (!m_busy) return;
    XSync(m_display.display(), False);
    m_busy = false;
}

}  // namespace hl
