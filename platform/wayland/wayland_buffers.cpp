#include "platform/wayland/wayland_buffers.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace hl {

namespace {

constexpr std::size_t kMaxBuffers = 2;
// Past this many rectangles a buffer's stale part is kept as one rectangle.
constexpr std::size_t kMaxStaleRects = 256;
// How long the drawing waits for the compositor to let a buffer go.
constexpr int kReleaseWaitMs = 1000;

}  // namespace

struct WaylandBuffers::Buffer {
    wl_shm_pool* pool = nullptr;
    wl_buffer* buffer = nullptr;  // made at the first commit, when the rows are known
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool held = false;        // the compositor reads it
    std::vector<Rect> stale;  // changed since it was last drawn into
    ~Buffer() {
        if (buffer != nullptr) wl_buffer_destroy(buffer);
        if (pool != nullptr) wl_shm_pool_destroy(pool);
        if (pixels != nullptr) munmap(pixels, bytes);
    }
};

WaylandBuffers::WaylandBuffers(wl_display* display, wl_shm* shm)
    : m_display(display), m_shm(shm), m_releases(wl_display_create_queue(display)) {}

WaylandBuffers::~WaylandBuffers() {
    m_buffers.clear();
    wl_event_queue_destroy(m_releases);
}

void WaylandBuffers::released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }

std::unique_ptr<WaylandBuffers::Buffer> WaylandBuffers::make(std::size_t count) {
    auto made = std::make_unique<Buffer>();
    made->bytes = count * 4;
    if (made->bytes > std::size_t(INT_MAX)) throw std::runtime_error("a window's pixels pass what wl_shm can share");
    const int fd = memfd_create("horalune-buffer", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(made->bytes)) != 0) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("cannot make shared memory for a window's pixels");
    }
    // Fresh pages read as zero (black) and are first touched when drawn on.
    void* mapped = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        close(fd);
        throw std::runtime_error("cannot map shared memory for a window's pixels");
    }
    made->pixels = static_cast<std::uint32_t*>(mapped);
    made->pool = wl_shm_create_pool(m_shm, fd, int(made->bytes));
    close(fd);
    return made;
}

std::uint32_t* WaylandBuffers::allocate(std::size_t count) {
    m_drawing = nullptr;
    m_buffers.clear();
    m_count = count;
    if (count == 0) return nullptr;
    m_buffers.push_back(make(count));
    m_drawing = m_buffers.back().get();
    return m_drawing->pixels;
}

std::uint32_t* WaylandBuffers::drawing() const { return m_drawing != nullptr ? m_drawing->pixels : nullptr; }

bool WaylandBuffers::drawingHeld() {
    if (m_drawing == nullptr || !m_drawing->held) return false;
    takeReleases(0);
    return m_drawing->held;
}

void WaylandBuffers::takeReleases(int waitMs) {
    wl_display_dispatch_queue_pending(m_display, m_releases);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (waitMs > 0 && freeSpare() == nullptr) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (wl_display_prepare_read_queue(m_display, m_releases) != 0) {
            wl_display_dispatch_queue_pending(m_display, m_releases);
            continue;
        }
        wl_display_flush(m_display);
        pollfd watched{wl_display_get_fd(m_display), POLLIN, 0};
        // Events for the other queues are read too; they wait there for the loop.
        if (poll(&watched, 1, int(left.count())) > 0) {
            if (wl_display_read_events(m_display) < 0) break;
        } else {
            wl_display_cancel_read(m_display);
        }
        wl_display_dispatch_queue_pending(m_display, m_releases);
    }
}

WaylandBuffers::Buffer* WaylandBuffers::freeSpare() const {
    for (const auto& buffer : m_buffers) {
        if (buffer.get() != m_drawing && !buffer->held) return buffer.get();
    }
    return nullptr;
}

std::uint32_t* WaylandBuffers::moveToFreeBuffer(Size size, const std::vector<Rect>& changed) {
    if (m_drawing == nullptr) return nullptr;
    Buffer* target = freeSpare();
    if (target == nullptr && m_buffers.size() < kMaxBuffers) {
        m_buffers.push_back(make(m_count));
        target = m_buffers.back().get();
        // A fresh buffer holds nothing yet.
        target->stale.assign(1, Rect{0, 0, size.width, size.height});
    }
    if (target == nullptr) {
        // The compositor holds both: it lets the older go once it has
        // taken the later commit.
        takeReleases(kReleaseWaitMs);
        target = freeSpare();
        // It keeps both: the drawing stays where it is.
        if (target == nullptr) return m_drawing->pixels;
    }
    addStale(*target, changed);
    const Rect whole{0, 0, size.width, size.height};
    for (const Rect& stale : target->stale) {
        const Rect r = stale.intersect(whole);
        if (r.isEmpty()) continue;
        const std::size_t rowBytes = std::size_t(r.width()) * 4;
        for (int y = r.top; y < r.bottom; ++y) {
            const std::size_t at = std::size_t(y) * std::size_t(size.width) + std::size_t(r.left);
            std::memcpy(target->pixels + at, m_drawing->pixels + at, rowBytes);
        }
    }
    target->stale.clear();
    // What is drawn from now on and not yet in the buffer left.
    m_drawing->stale.clear();
    m_drawing = target;
    return m_drawing->pixels;
}

wl_buffer* WaylandBuffers::commit(Size size, const std::vector<Rect>& changed) {
    if (m_drawing == nullptr || size.width <= 0 || size.height <= 0) return nullptr;
    if (m_drawing->buffer == nullptr) {
        m_drawing->buffer = wl_shm_pool_create_buffer(m_drawing->pool, 0, size.width, size.height, size.width * 4,
                                                      WL_SHM_FORMAT_XRGB8888);
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_drawing->buffer), m_releases);
        static const wl_buffer_listener listener = {&WaylandBuffers::released};
        wl_buffer_add_listener(m_drawing->buffer, &listener, m_drawing);
    }
    // The other buffer misses these changes until the drawing moves there.
    for (auto& buffer : m_buffers) {
        if (buffer.get() != m_drawing) addStale(*buffer, changed);
    }
    m_drawing->held = true;
    return m_drawing->buffer;
}

void WaylandBuffers::newSurface() {
    takeReleases(0);
    std::erase_if(m_buffers, [this](const auto& buffer) { return buffer.get() != m_drawing && buffer->held; });
}

void WaylandBuffers::addStale(Buffer& buffer, const std::vector<Rect>& changed) {
    buffer.stale.insert(buffer.stale.end(), changed.begin(), changed.end());
    if (buffer.stale.size() <= kMaxStaleRects) return;
    Rect bounds;
    for (const Rect& r : buffer.stale) bounds = bounds.unite(r);
    buffer.stale.assign(1, bounds);
}

}  // namespace hl
