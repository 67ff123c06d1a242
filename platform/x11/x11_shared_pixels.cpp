#include "platform/x11/x11_shared_pixels.h"

#include <sys/ipc.h>
#include <sys/shm.h>

namespace hl {

X11SharedPixels::X11SharedPixels(const X11Display& display) : m_display(display) {}

X11SharedPixels::~X11SharedPixels() { release(); }

std::uint32_t* X11SharedPixels::allocate(std::size_t count) {
    release();
    if (count == 0) return nullptr;
    if (m_display.sharedMemory() && m_display.pixelFormat().matchesRaster && attach(count * 4)) {
        return reinterpret_cast<std::uint32_t*>(m_segment.shmaddr);
    }
    m_ownPixels.assign(count, 0);
    return m_ownPixels.data();
}

bool X11SharedPixels::attach(std::size_t bytes) {
    m_segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_segment.shmid < 0) return false;
    m_segment.shmaddr = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
    if (m_segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        return false;
    }
    m_segment.readOnly = True;
    Display* display = m_display.display();
    XShmAttach(display, &m_segment);
    // Once the server holds the segment it may be marked for removal: it
    // then goes away with the last of us, even after a crash.
    XSync(display, False);
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    m_attached = true;
    return true;
}

void X11SharedPixels::release() {
    m_ownPixels = std::vector<std::uint32_t>{};
    if (!m_attached) return;
    // Puts already sent still read the segment: the server keeps it until
    // it has served them and then this detach.
    XShmDetach(m_display.display(), &m_segment);
    shmdt(m_segment.shmaddr);
    m_attached = false;
}

}  // namespace hl
