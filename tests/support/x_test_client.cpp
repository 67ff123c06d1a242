/*
 * Lets a test act as a second client of an X server: it looks at the windows and pixels there and
 * feeds in pointer and key input through XTest. All of it goes through one connection opened by
 * the constructor, and the methods need that connection to be open. Those that change something
 * end with a round trip to the server, so their requests have been processed on return, though the
 * program under test may not have reacted yet. Windows being mapped are learnt from events on the
 * root window, gathered into a list whenever it is asked for.
 */
#include "tests/support/x_test_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <bit>
#include <cstdio>
#include <thread>

namespace hl {

namespace {

// The 8-bit value of one channel of a true-colour pixel.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // A visual without colour masks would otherwise lead to a shift by the full word width and a
    // division by zero.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    // Scales the channel's own range to 0-255. With mask 0xF800 the shift is 11 and the maximum
    // 31, so 31 becomes 255 and 16 becomes 131.
    return std::uint8_t(((pixel & mask) >> shift) * 255 / maximum);
}

// The program under test creates and destroys its windows while the test
// looks at them: a window listed by one request may be gone by the next. The
// request then fails and its caller sees no window; Xlib's default handler
// would end the test process instead. Any other error is reported.
int reportUnexpectedError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error in the test client: %s (request %d)\n", text, int(error->request_code));
    return 0;
}

}  // namespace

XTestClient::XTestClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
    if (!m_display) return;
    // The handler holds for the whole process, including other Xlib connections it has open.
    XSetErrorHandler(reportUnexpectedError);
    // Asks for the MapNotify events of the root's children. Windows mapped earlier are not
    // reported, so the client has to exist before the program whose window is awaited; the sync
    // makes the selection take effect before returning.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    sync();
}

XTestClient::~XTestClient() {
    // Closing the connection also destroys the windows made through it, unless
    // keepWindowsAfterClose was called.
    if (m_display) XCloseDisplay(m_display);
}

// False keeps the queued events; True would discard the MapNotify events that collectEvents still
// has to read.
void XTestClient::sync() { XSync(m_display, False); }

void XTestClient::collectEvents() {
    sync();
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Other events are dropped. A window mapped again is added again, so the list may hold an
        // id twice.
        if (event.type == MapNotify) m_mapped.push_back(event.xmap.window);
    }
}

std::vector<XWindowInfo> XTestClient::topLevelWindows() {
    std::vector<XWindowInfo> found;
    Window root = DefaultRootWindow(m_display), parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // The window may have been destroyed since the tree was listed, so it is skipped.
        if (!XGetWindowAttributes(m_display, children[i], &attributes)) continue;
        // Leaves out unmapped windows and input-only ones, which show nothing on the screen.
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
        XWindowInfo info;
        info.id = children[i];
        info.bounds = Rect::fromBounds(attributes.x, attributes.y, attributes.width, attributes.height);
        info.name = title(children[i]);
        found.push_back(info);
    }
    if (children) XFree(children);
    return found;
}

// The server lists children from the bottom of the stack up, so the lowest of several windows with
// one name is returned.
std::optional<XWindowInfo> XTestClient::findWindow(const std::string& name) {
    for (const XWindowInfo& w : topLevelWindows())
        if (w.name == name) return w;
    return std::nullopt;
}

const std::vector<unsigned long>& XTestClient::mappedWindows() {
    collectEvents();
    return m_mapped;
}

std::optional<unsigned long> XTestClient::waitForMappedWindow(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        collectEvents();
        // Gives the first window mapped since the client connected, not since this call, so it may
        // return at once. Looking before testing the deadline means that a timeout of zero still
        // checks once.
        if (!m_mapped.empty()) return m_mapped.front();
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Rect XTestClient::bounds(unsigned long window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the origin is translated to root coordinates.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return Rect::fromBounds(x, y, attributes.width, attributes.height);
}

// Searches the whole tree with a stack of windows still to visit, since a window manager may have
// put the client window inside a frame. Unviewable windows are skipped with all below them, as a
// child of an unviewable window cannot be viewable.
std::optional<unsigned long> XTestClient::findClientWindow(const std::string& name) {
    std::vector<Window> pending{DefaultRootWindow(m_display)};
    while (!pending.empty()) {
        const Window window = pending.back();
        pending.pop_back();
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count)) continue;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            if (title(children[i]) == name) {
                const Window found = children[i];
                XFree(children);
                return found;
            }
            pending.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    return std::nullopt;
}

// Climbs from parent to parent until the next one up is the root; that window is the frame, or the
// window itself when nothing encloses it. The result is empty if a window vanishes on the way.
Rect XTestClient::frameBounds(unsigned long window) {
    Window current = window;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, current, &root, &parent, &children, &count)) return {};
        if (children) XFree(children);
        if (parent == root) break;
        current = parent;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, current, &attributes)) return {};
    const int border = attributes.border_width;
    // The position is the border's outer corner, but the size leaves the border out: width 100
    // with border 2 covers 104.
    return Rect::fromBounds(attributes.x, attributes.y, attributes.width + 2 * border,
                            attributes.height + 2 * border);
}

// Window 0 stands for the root. A property that is absent or not of 32-bit format gives an empty
// list, and at most 1024 items are read.
std::vector<long> XTestClient::property32(unsigned long window, const std::string& name) {
    if (window == 0) window = DefaultRootWindow(m_display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name.c_str(), False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &data) != Success)
        return items;
    // Xlib delivers 32-bit items as an array of long, even where long has 64 bits, so stepping in
    // 4-byte units would misread them.
    if (data && format == 32) items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return items;
}

std::string XTestClient::title(unsigned long window) {
    char* name = nullptr;
    if (!XFetchName(m_display, window, &name) || !name) return {};
    std::string result(name);
    XFree(name);
    return result;
}

Image XTestClient::capture(const Rect& r) {
    Image image(r.width(), r.height());
    // Reading from the root takes in the windows shown above it. The rectangle has to lie within
    // the screen: otherwise the request fails and the image comes back without any pixels read.
    XImage* x = XGetImage(m_display, DefaultRootWindow(m_display), r.left, r.top, unsigned(r.width()),
                          unsigned(r.height()), AllPlanes, ZPixmap);
    if (!x) return image;
    const Visual* visual = DefaultVisual(m_display, DefaultScreen(m_display));
    for (int y = 0; y < r.height(); ++y) {
        for (int col = 0; col < r.width(); ++col) {
            const unsigned long p = XGetPixel(x, col, y);
            image.at(col, y) = Rgb{channel(p, visual->red_mask), channel(p, visual->green_mask),
                                   channel(p, visual->blue_mask)};
        }
    }
    XDestroyImage(x);
    return image;
}

Rgb XTestClient::pixel(Point p) { return capture(Rect::fromBounds(p.x, p.y, 1, 1)).at(0, 0); }

bool XTestClient::cursorHidden() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
    if (!cursor) return false;
    // Counts as hidden when each pixel's alpha, the top byte of its ARGB value, is 0; one visible
    // pixel is enough to say no.
    bool hidden = true;
    for (int i = 0; i < int(cursor->width) * int(cursor->height); ++i)
        if ((cursor->pixels[i] >> 24) & 0xFF) hidden = false;
    XFree(cursor);
    return hidden;
}

unsigned long XTestClient::focus() {
    Window window = 0;
    int revertTo = 0;
    // The result need not be a window: X also reports None (0) or PointerRoot (1) here.
    XGetInputFocus(m_display, &window, &revertTo);
    return window;
}

void XTestClient::moveTo(Point p) {
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(m_display, -1, p.x, p.y, CurrentTime);
    sync();
}

void XTestClient::press(unsigned button) {
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    sync();
}

void XTestClient::release(unsigned button) {
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    sync();
}

void XTestClient::click(unsigned button) {
    press(button);
    release(button);
}

// Presses the keys in order and releases them in reverse, so modifiers listed first enclose the
// rest: Control, C gives Control down, C down, C up, Control up. A keysym is reduced to its key,
// so a capital letter needs Shift in the list too.
void XTestClient::keys(const std::vector<unsigned long>& keysyms) {
    for (unsigned long k : keysyms) XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, k), True, CurrentTime);
    for (auto k = keysyms.rbegin(); k != keysyms.rend(); ++k)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *k), False, CurrentTime);
    sync();
}

void XTestClient::sendDeleteWindow(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, which may
    // close it or ignore the request.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    sync();
}

void XTestClient::setResources(const std::string& resources) {
    // Replaces the whole property. Xlib clients fetch it while opening their display, so it has to
    // be set before the program starts.
    XChangeProperty(m_display, DefaultRootWindow(m_display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
    sync();
}

unsigned long XTestClient::mapBlackWindow(const Rect& r) {
    const int screen = DefaultScreen(m_display);
    const Window window =
        XCreateSimpleWindow(m_display, RootWindow(m_display, screen), r.left, r.top, unsigned(r.width()),
                            unsigned(r.height()), 0, BlackPixel(m_display, screen), BlackPixel(m_display, screen));
    // This client hears of the mapping as well, so the window can turn up in mappedWindows.
    XMapRaised(m_display, window);
    sync();
    return window;
}

void XTestClient::resizeWindow(unsigned long window, Size size) {
    XResizeWindow(m_display, window, unsigned(size.width), unsigned(size.height));
    sync();
}

void XTestClient::resizeInBurst(unsigned long window, const std::vector<Size>& sizes) {
    // No round trip between the requests, so the sizes reach the server close together and the
    // program may find several changes waiting at once.
    for (const Size& size : sizes) XResizeWindow(m_display, window, unsigned(size.width), unsigned(size.height));
    sync();
}

void XTestClient::destroyWindow(unsigned long window) {
    XDestroyWindow(m_display, window);
    sync();
}

void XTestClient::keepWindowsAfterClose() {
    // The windows then outlive this connection, until some client kills them or the server resets.
    XSetCloseDownMode(m_display, RetainPermanent);
    sync();
}

}  // namespace hl
