/*
 * Wraps one Xlib connection for reading the screen and faking input. Queries ask the server afresh
 * on each call and work in root window coordinates, while the input methods end in sync(), so the
 * server has processed their requests before they return. The constructor may leave the connection
 * null, so connected() must be checked before the other methods are used.
 */
#include "tests/e2e_wine/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

namespace hl {

XClient::XClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

XClient::~XClient() {
    if (m_display) XCloseDisplay(m_display);
}

// The server has then handled the requests, but the program under test may not yet have reacted to
// the resulting events.
void XClient::sync() { XSync(m_display, False); }

std::vector<XWindowInfo> XClient::topLevelWindows() {
    std::vector<XWindowInfo> found;
    Window root = DefaultRootWindow(m_display), parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, children[i], &attributes)) continue;
        // An input-only window can be mapped yet shows no pixels, so the map state alone is not
        // enough.
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
        XWindowInfo info;
        info.id = children[i];
        info.bounds = Rect::fromBounds(attributes.x, attributes.y, attributes.width, attributes.height);
        char* name = nullptr;
        if (XFetchName(m_display, children[i], &name) && name) {
            info.name = name;
            XFree(name);
        }
        found.push_back(info);
    }
    if (children) XFree(children);
    return found;
}

std::optional<XWindowInfo> XClient::findWindow(const std::string& name) {
    // XQueryTree lists children from the bottom of the stack to the top, so of two windows with
    // the same name the lower one is returned.
    for (const XWindowInfo& w : topLevelWindows())
        if (w.name == name) return w;
    return std::nullopt;
}

Image XClient::capture(const Rect& r) {
    Image image(r.width(), r.height());
    XImage* x = XGetImage(m_display, DefaultRootWindow(m_display), r.left, r.top, unsigned(r.width()),
                          unsigned(r.height()), AllPlanes, ZPixmap);
    if (!x) return image;
    for (int y = 0; y < r.height(); ++y) {
        for (int col = 0; col < r.width(); ++col) {
            unsigned long p = XGetPixel(x, col, y);
            // Takes the pixel as 0xRRGGBB: 0xFFEAF5 becomes 255, 234, 245.
            image.at(col, y) = Rgb{std::uint8_t((p >> 16) & 0xFF), std::uint8_t((p >> 8) & 0xFF), std::uint8_t(p & 0xFF)};
        }
    }
    XDestroyImage(x);
    return image;
}

Rgb XClient::pixel(Point p) { return capture(Rect::fromBounds(p.x, p.y, 1, 1)).at(0, 0); }

void XClient::moveTo(Point p) {
    XTestFakeMotionEvent(m_display, -1, p.x, p.y, CurrentTime);
    sync();
}

void XClient::button(int number, bool down) {
    XTestFakeButtonEvent(m_display, unsigned(number), down ? True : False, CurrentTime);
    sync();
}

void XClient::click(int number) {
    button(number, true);
    button(number, false);
}

void XClient::keys(const std::vector<unsigned long>& keysyms) {
    // A keycode carries no modifier, so a capital letter needs a Shift keysym before it in the
    // list.
    for (unsigned long k : keysyms) XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, k), True, CurrentTime);
    for (auto k = keysyms.rbegin(); k != keysyms.rend(); ++k)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *k), False, CurrentTime);
    sync();
}

bool XClient::cursorHidden() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
    if (!cursor) return false;
    // The top byte of each ARGB pixel is its alpha, and a single nonzero one makes the cursor
    // visible. A failed query counts as not hidden.
    bool hidden = true;
    for (int i = 0; i < int(cursor->width) * int(cursor->height); ++i)
        if ((cursor->pixels[i] >> 24) & 0xFF) hidden = false;
    XFree(cursor);
    return hidden;
}

void XClient::sendDeleteWindow(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    sync();
}

}  // namespace hl
