#include "platform/x11/x11_frame_extents.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace hl {

namespace {

/// How long a window manager that offers the request is given to answer it.
constexpr std::chrono::milliseconds kAnswerTime{1000};

/// The atoms of the exchange, interned when a frame is asked for.
struct FrameAtoms {
    Atom supportingWmCheck, supported, requestFrameExtents, frameExtents;
};

FrameAtoms internFrameAtoms(Display* display) {
    const char* names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                           "_NET_FRAME_EXTENTS"};
    Atom atoms[std::size(names)];
    XInternAtoms(display, const_cast<char**>(names), int(std::size(names)), False, atoms);
    return FrameAtoms{atoms[0], atoms[1], atoms[2], atoms[3]};
}

/// The 32-bit items of a window's property of the given type; empty when
/// the window has no such property (or no longer exists).
std::vector<long> propertyItems(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count,
                           &remaining, &data) != Success)
        return items;
    if (data && actualType == type && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as longs
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

/// True when a running window manager (its check window names itself)
/// lists _NET_REQUEST_FRAME_EXTENTS among what it supports.
bool offersFrameRequest(Display* display, Window root, const FrameAtoms& atoms) {
    const std::vector<long> check = propertyItems(display, root, atoms.supportingWmCheck, XA_WINDOW);
    if (check.size() != 1) return false;
    const std::vector<long> self = propertyItems(display, Window(check[0]), atoms.supportingWmCheck, XA_WINDOW);
    if (self != check) return false;
    const std::vector<long> supported = propertyItems(display, root, atoms.supported, XA_ATOM);
    return std::find(supported.begin(), supported.end(), long(atoms.requestFrameExtents)) != supported.end();
}

std::optional<FrameExtents> readFrameExtents(Display* display, Window window, const FrameAtoms& atoms) {
    const std::vector<long> e = propertyItems(display, window, atoms.frameExtents, XA_CARDINAL);
    if (e.size() != 4) return std::nullopt;
    // Stored as left, right, top, bottom.
    return FrameExtents{int(e[0]), int(e[2]), int(e[1]), int(e[3])};
}

/// The notice that a window's property changed.
struct PropertyNotice {
    Window window;
    Atom property;
};

Bool isPropertyNotice(Display*, XEvent* event, XPointer notice) {
    const auto* n = reinterpret_cast<const PropertyNotice*>(notice);
    return event->type == PropertyNotify && event->xproperty.window == n->window && event->xproperty.atom == n->property;
}

/// Sends the request and waits, for kAnswerTime at most, for the window
/// manager to set the window's frame extents. Other events stay queued.
void requestFrameExtents(Display* display, Window root, Window window, const FrameAtoms& atoms) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XSelectInput(display, window, attributes.your_event_mask | PropertyChangeMask);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = atoms.requestFrameExtents;
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);

    PropertyNotice notice{window, atoms.frameExtents};
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    XEvent answer;
    // XCheckIfEvent sends the request, then takes in what has arrived.
    while (!XCheckIfEvent(display, &answer, isPropertyNotice, reinterpret_cast<XPointer>(&notice))) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(left.count()));
    }
    XSelectInput(display, window, attributes.your_event_mask);
}

}  // namespace

FrameExtents windowManagerFrameExtents(Display* display, Window root, Window window) {
    const FrameAtoms atoms = internFrameAtoms(display);
    // A window shown before keeps the frame it was given.
    if (const std::optional<FrameExtents> known = readFrameExtents(display, window, atoms)) return *known;
    if (!offersFrameRequest(display, root, atoms)) return {};
    requestFrameExtents(display, root, window, atoms);
    return readFrameExtents(display, window, atoms).value_or(FrameExtents{});
}

}  // namespace hl
