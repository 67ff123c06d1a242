// The least an X client must do to change the screen once a second, the
// floor bench/x11/idle.sh measures the saver against: a window of the
// screen's size whose pixels are one shared image of that size (MIT-SHM),
// woken once a second on the second by a timerfd, putting one 64 x 64
// rectangle whose colour changes. Expose is answered from the image.
//
//   x11_floor_client
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include "bench/support/second_timer.h"

namespace {

constexpr int kSquare = 64;
constexpr std::uint32_t kGround = 0xffc0ff;
constexpr std::uint32_t kInk[2] = {0x800040, 0x4080ff};

/// The window's pixels: a ZPixmap image in a System V segment the server
/// reads from, marked for removal once both sides hold it.
struct SharedImage {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;

    bool make(Display* display, int width, int height) {
        const int screen = DefaultScreen(display);
        image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                nullptr, &segment, width, height);
        if (image == nullptr || image->bits_per_pixel != 32) return false;
        segment.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * height, IPC_CREAT | 0600);
        if (segment.shmid < 0) return false;
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = True;
        const bool attached = image->data != reinterpret_cast<char*>(-1) && XShmAttach(display, &segment);
        XSync(display, False);
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return attached;
    }

    void fill(int left, int top, int width, int height, std::uint32_t colour) {
        for (int y = top; y < top + height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(image->data + std::size_t(y) * image->bytes_per_line);
            for (int x = left; x < left + width; ++x) row[x] = colour;
        }
    }
};

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "x11_floor_client: no X display with MIT-SHM\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    SharedImage pixels;
    if (!pixels.make(display, width, height)) {
        std::fprintf(stderr, "x11_floor_client: no shared image of the screen's size\n");
        return 1;
    }
    pixels.fill(0, 0, width, height, kGround);

    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ExposureMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, unsigned(width),
                                        unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWEventMask, &attributes);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XMapWindow(display, window);
    XFlush(display);

    const int timer = secondTimer();
    const int left = (width - kSquare) / 2, top = (height - kSquare) / 2;
    unsigned ticks = 0;
    pollfd sources[2] = {{ConnectionNumber(display), POLLIN, 0}, {timer, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != Expose) continue;
            const XExposeEvent& area = event.xexpose;
            XShmPutImage(display, window, gc, pixels.image, area.x, area.y, area.x, area.y, unsigned(area.width),
                         unsigned(area.height), False);
        }
        XFlush(display);
        if (poll(sources, 2, -1) < 0) return 1;
        if ((sources[0].revents & (POLLHUP | POLLERR)) != 0) return 0;
        if ((sources[1].revents & POLLIN) == 0) continue;
        std::uint64_t expirations = 0;
        if (read(timer, &expirations, sizeof expirations) != sizeof expirations) continue;
        pixels.fill(left, top, kSquare, kSquare, kInk[++ticks % 2]);
        XShmPutImage(display, window, gc, pixels.image, left, top, left, top, kSquare, kSquare, False);
    }
}
