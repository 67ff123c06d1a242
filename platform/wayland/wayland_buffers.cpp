#include "platform/wayland/wayland_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace hl {

namespace {

constexpr std::size_t kMaxBuffers = 2;
// Past this many rectangles a buffer's stale part is kept as one rectangle.
constexpr std::size_t kMaxStaleRects = 256;

}  // namespace

struct WaylandBuffers::Buffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool held = false;         // the compositor reads it
    std::vector<Rect> stale;   // changed since it was last filled
    ~Buffer() {
        if (buffer != nullptr) wl_buffer_destroy(buffer);
        if (pixels != nullptr) munmap(pixels, bytes);
    }
};

WaylandBuffers::WaylandBuffers(wl_shm* shm) : m_shm(shm) {}

WaylandBuffers::~WaylandBuffers() = default;

void WaylandBuffers::clear() { m_buffers.clear(); }

void WaylandBuffers::released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }

std::unique_ptr<WaylandBuffers::Buffer> WaylandBuffers::make(Size size) {
    auto made = std::make_unique<Buffer>();
    const int stride = size.width * 4;
    made->bytes = std::size_t(stride) * std::size_t(size.height);
    const int fd = memfd_create("horalune-buffer", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(made->bytes)) != 0) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("cannot make shared memory for a window's pixels");
    }
    void* mapped = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        close(fd);
        throw std::runtime_error("cannot map shared memory for a window's pixels");
    }
    made->pixels = static_cast<std::uint32_t*>(mapped);
    wl_shm_pool* pool = wl_shm_create_pool(m_shm, fd, int(made->bytes));
    made->buffer = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener listener = {&WaylandBuffers::released};
    wl_buffer_add_listener(made->buffer, &listener, made.get());
    // A fresh buffer holds nothing yet.
    made->stale.push_back(Rect{0, 0, size.width, size.height});
    return made;
}

wl_buffer* WaylandBuffers::fill(const std::uint32_t* pixels, int stride, Size size, const std::vector<Rect>& changed) {
    if (size != m_size) {
        clear();
        m_size = size;
    }
    if (size.width <= 0 || size.height <= 0) return nullptr;
    auto free = std::find_if(m_buffers.begin(), m_buffers.end(), [](const auto& b) { return !b->held; });
    Buffer* target = nullptr;
    if (free != m_buffers.end()) {
        target = free->get();
    } else if (m_buffers.size() < kMaxBuffers) {
        m_buffers.push_back(make(size));
        target = m_buffers.back().get();
    } else {
        return nullptr;
    }
    // The other buffers miss the new changes until they are filled.
    for (auto& buffer : m_buffers) {
        if (buffer.get() != target) addStale(*buffer, changed);
    }
    addStale(*target, changed);
    const Rect whole{0, 0, size.width, size.height};
    for (const Rect& stale : target->stale) {
        const Rect r = stale.intersect(whole);
        if (r.isEmpty()) continue;
        const std::size_t rowBytes = std::size_t(r.width()) * 4;
        for (int y = r.top; y < r.bottom; ++y) {
            std::memcpy(target->pixels + std::size_t(y) * std::size_t(size.width) + std::size_t(r.left),
                        pixels + std::size_t(y) * std::size_t(stride) + std::size_t(r.left), rowBytes);
        }
    }
    target->stale.clear();
    target->held = true;
    return target->buffer;
}

void WaylandBuffers::addStale(Buffer& buffer, const std::vector<Rect>& changed) {
    buffer.stale.insert(buffer.stale.end(), changed.begin(), changed.end());
    if (buffer.stale.size() <= kMaxStaleRects) return;
    Rect bounds;
    for (const Rect& r : buffer.stale) bounds = bounds.unite(r);
    buffer.stale.assign(1, bounds);
}

}  // namespace hl
