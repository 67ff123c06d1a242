#include "platform/x11/x11_pixel_store.h"

namespace hl {

X11PixelStore::X11PixelStore(const X11Display& display) : m_display(display) {}

X11PixelStore::~X11PixelStore() { release(); }

std::uint32_t* X11PixelStore::allocate(std::size_t count) {
    release();
    if (count == 0) return nullptr;
    if (m_display.sharedMemory() && m_display.pixelFormat().matchesRaster && attach(count * 4)) {
        return reinterpret_cast<std::uint32_t*>(m_segment.shmaddr);
    }
    m_ownPixels.assign(count, 0);
    return m_ownPixels.data();
}

bool X11PixelStore::attach(std::size_t bytes) {
    m_attached = m_display.attachSegment(m_segment, bytes);
    m_bytes = bytes;
    return m_attached;
}

void X11PixelStore::release() {
    m_ownPixels = std::vector<std::uint32_t>{};
    if (!m_attached) return;
    // Puts already sent still read the segment: the server keeps it until
    // it has served them and then this detach.
    m_display.detachSegment(m_segment, m_bytes);
    m_attached = false;
}

}  // namespace hl
