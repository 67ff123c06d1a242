/*
 * Copies the changed pixels of a window into shared-memory buffers and commits them to its
 * surface. Every change is noted twice: in m_damage, for what the surface has yet to be given, and
 * in each buffer's stale list, for what that buffer lacks. present takes a free buffer, copies
 * only its stale parts, then attaches, damages and commits it. If no buffer is free the notes
 * stay, and a later present sends them.
 */
#include "platform/wayland/wayland_presenter.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace hl {

namespace {

constexpr std::size_t kMaxBuffers = 2;
// Past this many rectangles a list of changes is kept as one rectangle.
constexpr std::size_t kMaxRects = 256;

}  // namespace

// The release listener keeps this object's address, so it must not move; the list therefore holds
// it through unique_ptr.
struct WaylandPresenter::Buffer {
    wl_shm_pool* pool = nullptr;
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool held = false;        // the compositor reads it
    std::vector<Rect> stale;  // changed since it was last brought up to date
    ~Buffer() {
        if (buffer != nullptr) wl_buffer_destroy(buffer);
        if (pool != nullptr) wl_shm_pool_destroy(pool);
        if (pixels != nullptr) munmap(pixels, bytes);
    }
};

WaylandPresenter::WaylandPresenter(wl_display* display, wl_shm* shm)
    : m_display(display), m_shm(shm), m_releases(wl_display_create_queue(display)) {}

WaylandPresenter::~WaylandPresenter() {
    // The buffers' proxies are attached to the queue, so they must be destroyed before it.
    m_buffers.clear();
    wl_event_queue_destroy(m_releases);
}

void WaylandPresenter::released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }

// Reached only with a non-empty area, since present returns first when there is no damage; a
// mapping of zero bytes would fail.
WaylandPresenter::Buffer& WaylandPresenter::make() {
    auto made = std::make_unique<Buffer>();
    const int width = m_area.width(), height = m_area.height();
    made->bytes = std::size_t(width) * std::size_t(height) * 4;
    // wl_shm takes the pool size as a signed 32-bit number. 3840x2160 needs 33,177,600 bytes and
    // fits; 30000x20000 would need 2,400,000,000 and is refused.
    if (made->bytes > std::size_t(INT_MAX)) throw std::runtime_error("a window's pixels pass what wl_shm can share");
    const int fd = memfd_create("horalune-buffer", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(made->bytes)) != 0) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("cannot make shared memory for a window's pixels");
    }
    // Fresh pages are first touched when the buffer is brought up to date.
    void* mapped = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        close(fd);
        throw std::runtime_error("cannot map shared memory for a window's pixels");
    }
    made->pixels = static_cast<std::uint32_t*>(mapped);
    made->pool = wl_shm_create_pool(m_shm, fd, int(made->bytes));
    // The mapping keeps the memory alive, and libwayland duplicates the descriptor for sending, so
    // ours can be closed at once.
    close(fd);
    made->buffer = wl_shm_pool_create_buffer(made->pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    // Set before the buffer is ever attached, so its release cannot land in the default queue.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(made->buffer), m_releases);
    static const wl_buffer_listener listener = {&WaylandPresenter::released};
    wl_buffer_add_listener(made->buffer, &listener, made.get());
    // A fresh buffer holds nothing yet.
    made->stale.assign(1, m_area);
    m_buffers.push_back(std::move(made));
    return *m_buffers.back();
}

// The buffers have the old area's dimensions, so all of them go, held or not.
void WaylandPresenter::resize(Size, const Rect& area) {
    m_buffers.clear();
    m_area = area;
    wholeAreaDamaged();
}

void WaylandPresenter::wholeAreaDamaged() {
    m_damage.clear();
    if (!m_area.isEmpty()) m_damage.push_back(m_area);
}

void WaylandPresenter::showOn(wl_surface* surface) {
    // Releases already read are taken in first, so that those buffers are kept for reuse. One
    // still marked held would otherwise count towards the limit while its release might never
    // come.
    wl_display_dispatch_queue_pending(m_display, m_releases);
    std::erase_if(m_buffers, [](const auto& buffer) { return buffer->held; });
    m_surface = surface;
    wholeAreaDamaged();
}

WaylandPresenter::Buffer* WaylandPresenter::freeBuffer() {
    // The releases read with the loop's events wait on their own queue.
    wl_display_dispatch_queue_pending(m_display, m_releases);
    for (const auto& buffer : m_buffers) {
        // The first free buffer wins, so a compositor that releases quickly keeps getting the same
        // one.
        if (!buffer->held) return buffer.get();
    }
    return m_buffers.size() < kMaxBuffers ? &make() : nullptr;
}

void WaylandPresenter::update(Buffer& buffer, const RasterSurface& pixels) const {
    const Rect held = m_area.intersect(pixels.area());
    for (const Rect& stale : buffer.stale) {
        const Rect r = stale.intersect(held);
        if (r.isEmpty()) continue;
        // Buffer rows start at the area's corner: with an area at (10, 20) and 100 wide, the point
        // (15, 22) is at index 2 * 100 + 5 = 205.
        const std::size_t at =
            std::size_t(r.top - m_area.top) * std::size_t(m_area.width()) + std::size_t(r.left - m_area.left);
        pixels.readPixels(r, buffer.pixels + at, m_area.width());
    }
    buffer.stale.clear();
}

void WaylandPresenter::present(const RasterSurface& pixels, std::span<const Rect> rects) {
    for (const Rect& r : rects) {
        const Rect held = r.intersect(m_area);
        if (held.isEmpty()) continue;
        addRect(m_damage, held);
        // A change sent through one buffer stays stale in the other until that one is used next.
        for (const auto& buffer : m_buffers) addRect(buffer->stale, held);
    }
    // Nothing changed: nothing is committed.
    if (m_surface == nullptr || m_damage.empty()) return;
    Buffer* target = freeBuffer();
    // m_damage is kept, so even a call without new rectangles sends it once a buffer is free.
    if (target == nullptr) return;
    update(*target, pixels);
    wl_surface_attach(m_surface, target->buffer, 0, 0);
    for (const Rect& r : m_damage)
        wl_surface_damage_buffer(m_surface, r.left - m_area.left, r.top - m_area.top, r.width(), r.height());
    wl_surface_commit(m_surface);
    // From the commit until the release the compositor may read the pixels, so freeBuffer must not
    // offer this buffer.
    target->held = true;
    m_damage.clear();
}

// The 257th rectangle folds the list into its bounding box, which may copy unchanged pixels but
// misses no change.
void WaylandPresenter::addRect(std::vector<Rect>& into, const Rect& r) {
    into.push_back(r);
    if (into.size() <= kMaxRects) return;
    Rect bounds;
    for (const Rect& noted : into) bounds = bounds.unite(noted);
    into.assign(1, bounds);
}

}  // namespace hl
