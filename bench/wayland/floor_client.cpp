// The least a Wayland client must do to change the screen once a second, the
// floor bench/wayland/idle.sh measures the saver against: an overlay layer
// surface covering the output, drawn from two wl_shm buffers, woken once a
// second on the second by a timerfd, repainting one 64 x 64 square of a
// buffer the compositor does not hold and committing it with damage for that
// square alone.
//
//   wayland_floor_client
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <wayland-client.h>

#include "bench/support/second_timer.h"
#include "wlr_layer_shell_client.h"

namespace {

constexpr int kSquare = 64;
// Pixels are XRGB8888, so the top byte of each colour is ignored. The two inks differ so that each
// repaint of the square changes the screen.
constexpr std::uint32_t kGround = 0xffffc0ff;
constexpr std::uint32_t kInk[2] = {0xff800040, 0xff4080ff};

// One half of the shared mapping, as a Wayland buffer and as the pixels behind it. The pixels may
// be written only while held is false.
struct Buffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    bool held = false;  // by the compositor, from its commit to its release
};

struct Client {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    int width = 0, height = 0;
    bool configured = false, closed = false;
    Buffer buffers[2];
};

// Runs for each global announced during the first roundtrip and binds the three needed here; the
// others stay unbound. The compositor is bound at version 4 because wl_surface_damage_buffer, used
// by commit, needs it.
void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto& client = *static_cast<Client*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        client.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        client.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
        client.layerShell =
            static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
}
// Does nothing, but must exist: libwayland aborts on an event whose listener entry is null.
void globalRemove(void*, wl_registry*, std::uint32_t) {}

void configure(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial, std::uint32_t width,
               std::uint32_t height) {
    auto& client = *static_cast<Client*>(data);
    client.width = int(width);
    client.height = int(height);
    client.configured = true;
    // The layer shell requires this acknowledgement before the commit that attaches the first
    // buffer.
    zwlr_layer_surface_v1_ack_configure(surface, serial);
}
void closed(void* data, zwlr_layer_surface_v1*) { static_cast<Client*>(data)->closed = true; }

void released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }

/// Both buffers, in one pool, filled with the ground.
bool makeBuffers(Client& client) {
    // Four bytes a pixel: at 1920 x 1080 the stride is 7680 and size is 8294400, so the pool takes
    // 16588800 bytes.
    const std::size_t stride = std::size_t(client.width) * 4, size = stride * std::size_t(client.height);
    const int fd = memfd_create("floor-pixels", MFD_CLOEXEC);
    // A new memfd is empty; it must get its length before the mapping is touched, or the first
    // write raises SIGBUS.
    if (fd < 0 || ftruncate(fd, off_t(2 * size)) != 0) return false;
    void* memory = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) return false;
    wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, int(2 * size));
    static const wl_buffer_listener listener = {&released};
    for (int i = 0; i < 2; ++i) {
        Buffer& b = client.buffers[i];
        b.pixels = reinterpret_cast<std::uint32_t*>(static_cast<char*>(memory) + i * size);
        for (std::size_t p = 0; p < size / 4; ++p) b.pixels[p] = kGround;
        b.buffer = wl_shm_pool_create_buffer(pool, int(i * size), client.width, client.height, int(stride),
                                             WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(b.buffer, &listener, &b);
    }
    // The buffers keep the pool's memory alive and the mapping outlives its descriptor, so both
    // can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
}

// Hands the buffer to the compositor, marking it held until released runs. The damage is in buffer
// pixels, and the requests only queue up until the display is flushed or dispatched.
void commit(wl_surface* surface, Buffer& buffer, int x, int y, int width, int height) {
    buffer.held = true;
    wl_surface_attach(surface, buffer.buffer, 0, 0);
    wl_surface_damage_buffer(surface, x, y, width, height);
    wl_surface_commit(surface);
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "wayland_floor_client: no compositor\n");
        return 1;
    }
    Client client;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener registryListener = {&global, &globalRemove};
    wl_registry_add_listener(registry, &registryListener, &client);
    wl_display_roundtrip(display);
    if (client.compositor == nullptr || client.shm == nullptr || client.layerShell == nullptr) {
        std::fprintf(stderr, "wayland_floor_client: the compositor lacks wl_shm or the layer shell\n");
        return 1;
    }
    wl_surface* surface = wl_compositor_create_surface(client.compositor);
    zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
        client.layerShell, surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "floor");
    static const zwlr_layer_surface_v1_listener layerListener = {&configure, &closed};
    zwlr_layer_surface_v1_add_listener(layer, &layerListener, &client);
    // With no size requested, anchoring to all four edges lets the compositor choose width and
    // height, which configure receives.
    zwlr_layer_surface_v1_set_anchor(layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // -1 stretches the surface under panels too, instead of keeping clear of the space they
    // reserve.
    zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
    // This commit carries no buffer: it asks for the first configure event, before which attaching
    // one is a protocol error.
    wl_surface_commit(surface);
    while (!client.configured && !client.closed && wl_display_dispatch(display) >= 0) {
    }
    // When dispatching failed before any configure, the width is still 0 and the program ends
    // here.
    if (client.closed || client.width <= 0 || client.height <= 0 || !makeBuffers(client)) return 1;
    commit(surface, client.buffers[0], 0, 0, client.width, client.height);

    const int timer = secondTimer();
    // Centres the square: at 1920 x 1080, left is 928 and top is 508.
    const int left = (client.width - kSquare) / 2, top = (client.height - kSquare) / 2;
    unsigned ticks = 0;
    pollfd sources[2] = {{wl_display_get_fd(display), POLLIN, 0}, {timer, POLLIN, 0}};
    // Each turn prepares a read, flushes, sleeps, then either reads or cancels. Preparing fails
    // while events are queued, so these are dispatched first.
    while (!client.closed) {
        while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
        // Sends the previous turn's commit before sleeping; otherwise it could wait in the
        // client's buffer.
        wl_display_flush(display);
        if (poll(sources, 2, -1) < 0) return 1;
        if ((sources[0].revents & POLLIN) != 0) {
            if (wl_display_read_events(display) != 0) return 0;
        } else {
            wl_display_cancel_read(display);
        }
        if ((sources[0].revents & (POLLHUP | POLLERR)) != 0) return 0;
        // Runs released and closed before a buffer is picked, so a release that arrived in this
        // wake-up counts.
        wl_display_dispatch_pending(display);
        if ((sources[1].revents & POLLIN) == 0) continue;
        std::uint64_t expirations = 0;
        // Reading resets the timer's count, without which poll would return at once. Several
        // missed seconds give a single repaint.
        if (read(timer, &expirations, sizeof expirations) != sizeof expirations) continue;
        Buffer* free = !client.buffers[0].held ? &client.buffers[0] : !client.buffers[1].held ? &client.buffers[1]
                                                                                               : nullptr;
        if (free == nullptr) continue;  // the compositor holds both: this second is left out
        // The first repaint uses kInk[1], the second kInk[0]. A second left out does not advance
        // ticks, so the colours still alternate on screen.
        const std::uint32_t ink = kInk[++ticks % 2];
        // The buffers differ only inside this square, so rewriting its 4096 pixels brings either
        // one up to date.
        for (int y = top; y < top + kSquare; ++y)
            for (int x = left; x < left + kSquare; ++x) free->pixels[std::size_t(y) * client.width + x] = ink;
        commit(surface, *free, left, top, kSquare, kSquare);
    }
    return 0;
}
