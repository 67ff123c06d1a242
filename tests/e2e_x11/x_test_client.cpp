/*
 * Acts as user and observer on an X display over one Xlib connection: it fakes input through
 * XTest, records the windows that get mapped and reads back geometry, titles, pixels and the
 * cursor. Mapped windows are known only from events, so the client must be connected before the
 * program under test maps its window. The input methods end in XSync: the server has then handled
 * the request, but the program may not have reacted yet.
 */
#include "tests/e2e_x11/x_test_client.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <bit>
#include <stdexcept>
#include <thread>

namespace hl::e2e {

namespace {

// The 8-bit value of one channel of a true-colour pixel.
int channel(unsigned long pixel, unsigned long mask) {
    // A zero mask would lead to a division by zero below. With mask 0xF800 the shift is 11 and the
    // maximum 31, so a field of 16 gives 16 * 255 / 31 = 131.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    return int(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

XTestClient::XTestClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
    // Throwing here skips the destructor, so XCloseDisplay never gets a null display.
    if (m_display == nullptr) throw std::runtime_error("cannot open display " + display);
    // Reports the mapping of the root's direct children, not of windows nested deeper.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

XTestClient::~XTestClient() { XCloseDisplay(m_display); }

void XTestClient::collectEvents() {
    // The round trip brings in the events the server has already sent, so the loop below sees
    // them.
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Entries are never removed: a closed window stays listed, and one mapped twice appears
        // twice.
        if (event.type == MapNotify) m_mapped.push_back(event.xmap.window);
    }
}

const std::vector<Window>& XTestClient::mappedWindows() {
    collectEvents();
    return m_mapped;
}

std::optional<Window> XTestClient::waitForMappedWindow(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        collectEvents();
        // The first window ever recorded, so an earlier mapping returns at once.
        if (!m_mapped.empty()) return m_mapped.front();
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

WindowGeometry XTestClient::geometry(Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child;
    // The attributes give a position relative to the parent; translating the window's origin gives
    // root coordinates even if a window manager has reparented it.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return WindowGeometry{x, y, attributes.width, attributes.height};
}

std::string XTestClient::title(Window window) {
    char* name = nullptr;
    if (!XFetchName(m_display, window, &name) || name == nullptr) return {};
    std::string result(name);
    XFree(name);
    return result;
}

Pixel XTestClient::pixel(int x, int y) {
    // The point must lie on the screen, or the server answers with a BadMatch error.
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const Visual* visual = DefaultVisual(m_display, DefaultScreen(m_display));
    return Pixel{channel(value, visual->red_mask), channel(value, visual->green_mask), channel(value, visual->blue_mask)};
}

bool XTestClient::cursorInvisible() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
    if (cursor == nullptr) return false;
    bool invisible = true;
    for (int i = 0; i < int(cursor->width) * int(cursor->height); ++i) {
        // The top byte of each ARGB pixel is its alpha; a single pixel above zero makes the cursor
        // visible.
        if ((cursor->pixels[i] >> 24) != 0) invisible = false;
    }
    XFree(cursor);
    return invisible;
}

void XTestClient::moveTo(int x, int y) {
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
}

void XTestClient::press(unsigned button) {
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XSync(m_display, False);
}

void XTestClient::release(unsigned button) {
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
}

void XTestClient::click(unsigned button) {
    press(button);
    release(button);
}

void XTestClient::tapKey(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    // No modifier is pressed, so a keysym that needs Shift arrives as the plain key.
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
}

void XTestClient::sendDeleteWindow(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

}  // namespace hl::e2e

namespace hl::e2e {

void XTestClient::mapBlackWindow(int x, int y, int width, int height) {
    const int screen = DefaultScreen(m_display);
    const Window window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), x, y, unsigned(width),
                                              unsigned(height), 0, BlackPixel(m_display, screen),
                                              BlackPixel(m_display, screen));
    // The client watches the root, so this window joins m_mapped as well. It lasts until the
    // connection closes.
    XMapRaised(m_display, window);
    XSync(m_display, False);
}

}  // namespace hl::e2e
