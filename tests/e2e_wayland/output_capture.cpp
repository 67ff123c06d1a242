// Writes what one output of a wlroots compositor shows, and only that
// output, as a PNG: `output_capture NAME FILE`. (grim composes every output
// that overlaps the one named, so that mirrored or nested outputs show
// each other.) Exit code 0 once written, 1 on any failure.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <wayland-client.h>

#include "gfx/image.h"
#include "gfx/png_writer.h"
#include "wlr_screencopy_client.h"
#include "xdg_output_client.h"

namespace {

// The name stays empty until the outputName handler has run for this output.
struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* description = nullptr;
    std::string name;
};

// What the event handlers below learn, reached through their data pointer. They run only while
// main dispatches events; main's two waiting loops watch offered, done and failed.
struct Capture {
    std::vector<Output> outputs;
    wl_shm* shm = nullptr;
    zwlr_screencopy_manager_v1* screencopy = nullptr;
    zxdg_output_manager_v1* xdgOutputs = nullptr;
    std::uint32_t format = 0, width = 0, height = 0, stride = 0, flags = 0;
    bool offered = false, done = false, failed = false;
};

// Binds the globals the capture needs and passes over the rest. The xdg-output manager is bound at
// version 2 because outputs report their name only from that version on.
void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* c = static_cast<Capture*>(data);
    if (std::strcmp(interface, wl_output_interface.name) == 0) {
        c->outputs.push_back({static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1)), nullptr, {}});
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        c->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
        c->screencopy = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        c->xdgOutputs =
            static_cast<zxdg_output_manager_v1*>(wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, 2));
    }
}

void globalRemoved(void*, wl_registry*, std::uint32_t) {}

void outputName(void* data, zxdg_output_v1*, const char* name) { static_cast<Output*>(data)->name = name; }
// Stands in for both the position and the size event, which have the same signature. libwayland
// aborts on an event whose listener entry is null, so the ignored events need a function too.
void ignorePosition(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
void ignoreDone(void*, zxdg_output_v1*) {}
void ignoreDescription(void*, zxdg_output_v1*, const char*) {}

// Keeps the buffer layout the compositor asks for; main must create its buffer with exactly these
// values.
void frameBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width,
                 std::uint32_t height, std::uint32_t stride) {
    auto* c = static_cast<Capture*>(data);
    c->format = format;
    c->width = width;
    c->height = height;
    c->stride = stride;
    c->offered = true;
}
void frameFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) { static_cast<Capture*>(data)->flags = flags; }
void frameReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
    static_cast<Capture*>(data)->done = true;
}
void frameFailed(void* data, zwlr_screencopy_frame_v1*) { static_cast<Capture*>(data)->failed = true; }

int fail(const char* why) {
    std::fprintf(stderr, "output_capture: %s\n", why);
    return 1;
}

}  // namespace

// Waits for the compositor four times: for the globals, the outputs' names, the buffer offer and
// the finished copy. Each step uses the answers of the one before.
int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: output_capture NAME FILE");
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return fail("no compositor");
    Capture c;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener registryListener = {global, globalRemoved};
    wl_registry_add_listener(registry, &registryListener, &c);
    // The globals are announced in reply to the registry request; after this round trip their
    // handlers have run and the pointers can be checked.
    wl_display_roundtrip(display);
    if (c.shm == nullptr || c.screencopy == nullptr || c.xdgOutputs == nullptr)
        return fail("the compositor lacks wl_shm, zwlr_screencopy_manager_v1 or zxdg_output_manager_v1");
    static const zxdg_output_v1_listener outputListener = {ignorePosition, ignorePosition, ignoreDone, outputName,
                                                           ignoreDescription};
    // Done after the round trip and not in global(), since an output may be announced before the
    // manager that describes it.
    for (Output& o : c.outputs) {
        o.description = zxdg_output_manager_v1_get_xdg_output(c.xdgOutputs, o.output);
        zxdg_output_v1_add_listener(o.description, &outputListener, &o);
    }
    // A second round trip brings the name events; without it every name would still be empty.
    wl_display_roundtrip(display);
    wl_output* wanted = nullptr;
    for (const Output& o : c.outputs)
        if (o.name == argv[1]) wanted = o.output;
    if (wanted == nullptr) return fail("no output of that name");

    // The 0 leaves the pointer's image out of the picture.
    zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output(c.screencopy, 0, wanted);
    // Four handlers are enough because the manager is bound at version 1: later versions' events
    // are not sent, and the copy may be requested right after the buffer event.
    static const zwlr_screencopy_frame_v1_listener frameListener = {frameBuffer, frameFlags, frameReady, frameFailed};
    zwlr_screencopy_frame_v1_add_listener(frame, &frameListener, &c);
    while (!c.offered && !c.failed && wl_display_dispatch(display) >= 0) {
    }
    // offered is tested first because format starts at 0, which is also the value of
    // WL_SHM_FORMAT_ARGB8888. The two accepted formats differ only in the top byte, which is not
    // read below.
    if (!c.offered || (c.format != WL_SHM_FORMAT_XRGB8888 && c.format != WL_SHM_FORMAT_ARGB8888))
        return fail("the compositor offers no 32-bit buffer");
    // Counted from the stride, as rows may be padded: a stride of 5120 and 1024 rows make 5242880
    // bytes.
    const std::size_t size = std::size_t(c.stride) * c.height;
    // wl_shm shares memory through a file descriptor. A new memfd has length 0, so it is sized
    // before it is mapped.
    const int fd = memfd_create("output_capture", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(size)) != 0) return fail("no memory for the buffer");
    // MAP_SHARED lets the compositor's writes show up in this mapping.
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return fail("no memory for the buffer");
    wl_shm_pool* pool = wl_shm_create_pool(c.shm, fd, int(size));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, int(c.width), int(c.height), int(c.stride), c.format);
    zwlr_screencopy_frame_v1_copy(frame, buffer);
    // The pixels may be read only after the ready event; the flags arrive before it.
    while (!c.done && !c.failed && wl_display_dispatch(display) >= 0) {
    }
    if (!c.done) return fail("the copy failed");

    hl::Image image(int(c.width), int(c.height));
    const bool yInvert = (c.flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
    // With yInvert the rows are stored bottom first: for a height of 1024, y = 0 reads row 1023.
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                 std::size_t(yInvert ? image.height - 1 - y : y) * c.stride);
        // Red, green and blue lie below the top byte: 0x00FFEAF5 becomes 255, 234, 245.
        for (int x = 0; x < image.width; ++x)
            image.at(x, y) = hl::Rgb{std::uint8_t(row[x] >> 16), std::uint8_t(row[x] >> 8), std::uint8_t(row[x])};
    }
    // The image holds its own copy of the pixels by now, so the shared memory can go before the
    // PNG is written.
    munmap(pixels, size);
    close(fd);
    wl_buffer_destroy(buffer);
    wl_shm_pool_destroy(pool);
    zwlr_screencopy_frame_v1_destroy(frame);
    // Protocol objects are destroyed while the connection still exists; the disconnect comes last.
    for (const Output& o : c.outputs) {
        zxdg_output_v1_destroy(o.description);
        wl_output_destroy(o.output);
    }
    zxdg_output_manager_v1_destroy(c.xdgOutputs);
    zwlr_screencopy_manager_v1_destroy(c.screencopy);
    wl_shm_destroy(c.shm);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    std::string error;
    if (!hl::writePng(image, argv[2], error)) return fail(error.c_str());
    return 0;
}
