/*
 * Settles which window an embedded saver draws into and keeps that window's size current. The
 * constructor opens a window, takes the root or parses an id, and then asks for events on it. From
 * then on handleEvent must be given the host's events, because it updates the size that size(),
 * screenSize() and needsMiniature() work from. It reports destruction and close requests to the
 * caller and destroys nothing itself.
 */
#include "platform/x11/x11_host.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "core/device_scale.h"
#include "platform/x11/x11_monitors.h"

namespace hl {

namespace {

bool windowSize(Display* display, Window window, Size& size) {
    XWindowAttributes attributes{};
    // Zero means Xlib got no attributes; `size` then keeps its old value.
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    size = Size{attributes.width, attributes.height};
    return true;
}

// A window id written in hex (0x1a00003) or decimal (27262979); nothing
// when the text is no such number or is 0.
std::optional<unsigned long> parseWindowId(const std::string& text) {
    // A bare "0x" is too short to count as hex, so it is read as decimal and rejected at the 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty()) return std::nullopt;
    // Checked by hand because strtoull would skip leading blanks, take a sign and stop quietly at
    // the first foreign character.
    for (const char c : digits) {
        const bool digit = c >= '0' && c <= '9';
        const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hex && hexLetter)) return std::nullopt;
    }
    errno = 0;
    // The base is given outright, so a leading 0 does not mean octal: "010" is 10. 0x1a00003 and
    // 27262979 give the same id.
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    // X ids have 29 bits.
    if (errno == ERANGE || value == 0 || value > 0x1FFFFFFF) return std::nullopt;
    return static_cast<unsigned long>(value);
}

// An ordinary window as XScreenSaver's hacks open with -window: titled,
// resizable, at the saver's design size, closed through WM_DELETE_WINDOW.
// Returned once mapped, so that the saver inside can take the focus.
Window openOwnWindow(const X11Display& display, Size size) {
    Display* x = display.display();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    // Colormap and border pixel are both set because X's defaults come from the parent, and
    // creation fails with BadMatch when the parent's visual or depth differs.
    attributes.colormap = display.colormap();
    attributes.border_pixel = 0;
    // Selected at creation, before the window is mapped, so that the MapNotify awaited below
    // cannot be missed.
    attributes.event_mask = StructureNotifyMask;
    const Window window = XCreateWindow(x, display.root(), 0, 0, unsigned(size.width), unsigned(size.height), 0,
                                        display.depth(), InputOutput, display.visual(),
                                        CWBackPixel | CWColormap | CWBorderPixel | CWEventMask, &attributes);
    setProgramWindowHints(display, window);
    char title[] = "Horalune - Merivane";
    XStoreName(x, window, title);
    XMapWindow(x, window);
    XEvent event;
    do {
        // This also takes size changes that arrive before the MapNotify off the queue; the
        // constructor loses nothing by it, as it asks for the size afterwards.
        XWindowEvent(x, window, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    return window;
}

}  // namespace

X11Host::X11Host(const X11Display& display, const HostWindowRequest& request, Size designSize)
    : m_display(display), m_designSize(designSize) {
    Display* x = display.display();
    // A request for an own window wins over an id; with neither, the root window is the host.
    if (request.ownWindow) {
        m_window = openOwnWindow(display, designSize);
        m_own = true;
    } else if (!request.id) {
        m_window = display.root();
    } else {
        const std::optional<unsigned long> id = parseWindowId(*request.id);
        if (!id) throw std::runtime_error("'" + *request.id + "' is not a window id");
        m_window = *id;
    }
    const std::string named = request.ownWindow ? "of its own" : request.id.value_or("root");
    // Asked before and after the selection: a window gone in between would
    // send no DestroyNotify.
    if (!windowSize(x, m_window, m_size)) throw std::runtime_error("no window " + named + " on the display");
    // This replaces the event mask our connection had on the window; other programs' selections on
    // it stay as they are.
    XSelectInput(x, m_window, StructureNotifyMask);
    // Also picks up a resize that came before the selection took effect; later ones arrive as
    // ConfigureNotify.
    if (!windowSize(x, m_window, m_size)) throw std::runtime_error("no window " + named + " on the display");
}

X11Host::~X11Host() {
    // A window found by id or the root belongs to others and is left alone.
    if (m_own) XDestroyWindow(m_display.display(), m_window);
}

Size X11Host::screenSize() const {
    Display* x = m_display.display();
    int left = 0, top = 0;
    Window child = 0;
    // The host may lie inside other windows, so its corner is translated to root coordinates, the
    // ones the monitors are compared in.
    XTranslateCoordinates(x, m_window, m_display.root(), 0, 0, &left, &top, &child);
    const std::vector<Monitor> monitors = readX11Monitors(x, m_display.root(), m_display.pixelsPerInch());
    return monitorHolding(monitors, Rect::fromBounds(left, top, m_size.width, m_size.height)).bounds.size();
}

bool X11Host::needsMiniature() const {
    const DeviceScale scale = DeviceScale::forPixelsPerInch(m_display.pixelsPerInch());
    // One short side is enough; a host of exactly the scaled design size needs no miniature.
    return m_size.width < scale.toDevice(m_designSize.width) || m_size.height < scale.toDevice(m_designSize.height);
}

X11Host::Change X11Host::handleEvent(const XEvent& event) {
    if (event.xany.window != m_window) return Change::None;
    // The first test looks at the window the event was reported to, which for a child's event can
    // be the parent; the window the event is about is therefore compared too.
    if (event.type == DestroyNotify && event.xdestroywindow.window == m_window) return Change::Destroyed;
    const X11Atoms& atoms = m_display.atoms();
    if (event.type == ClientMessage && event.xclient.message_type == atoms.wmProtocols &&
        Atom(event.xclient.data.l[0]) == atoms.wmDeleteWindow) {
        return Change::Closed;
    }
    if (event.type == ConfigureNotify && event.xconfigure.window == m_window) {
        const Size size{event.xconfigure.width, event.xconfigure.height};
        // Moving a window also sends ConfigureNotify; with the size unchanged it must not count as
        // a resize.
        if (size == m_size) return Change::None;
        m_size = size;
        return Change::Resized;
    }
    return Change::None;
}

}  // namespace hl
