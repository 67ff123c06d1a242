// Counts what the X server reports drawn on its screen over a number of
// seconds: the raw rectangles of XDamage on the root window, which take in
// every window on it, whoever draws there, from the moment the count starts.
// Prints the pixels and the rectangles per second.
//
//   x11_damage_count SECONDS
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: x11_damage_count SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "no X display with XDamage\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    // The server reports the whole screen damaged as it creates the damage
    // object, though nothing was drawn: that report is in the queue once
    // the server has answered, and is dropped before the count starts.
    XSync(display, True);
    std::uint64_t pixels = 0, rectangles = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify) continue;
            const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            pixels += std::uint64_t(area.width) * area.height;
            ++rectangles;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(left.count()));
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    std::printf("%.0f %.0f\n", double(pixels) / seconds, double(rectangles) / seconds);
    return 0;
}
