#include "platform/x11/x11_host.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "platform/x11/x11_monitors.h"

namespace hl {

namespace {

// The saver window's design client size: smaller hosts show a miniature.
constexpr Size kDesignSize{792, 574};

bool windowSize(Display* display, Window window, Size& size) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    size = Size{attributes.width, attributes.height};
    return true;
}

}  // namespace

sigset_t holdTerminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

X11Host::X11Host(const X11Display& display, const HostWindowRequest& request) : m_display(display) {
    Display* x = display.display();
    if (request.id.empty()) {
        m_window = display.root();
    } else {
        const std::optional<unsigned long> id = parseWindowId(request.id);
        if (!id) throw HostSwitchError("'" + request.id + "' is not a window id");
        m_window = *id;
    }
    // Asked before and after the selection: a window gone in between would
    // send no DestroyNotify.
    if (!windowSize(x, m_window, m_size)) throw HostSwitchError("no window " + request.id + " on the display");
    XSelectInput(x, m_window, StructureNotifyMask);
    if (!windowSize(x, m_window, m_size)) throw HostSwitchError("no window " + request.id + " on the display");

    if (m_size.width < kDesignSize.width || m_size.height < kDesignSize.height) {
        m_monitorSize = hostMonitorSize();
        const Size screen = m_monitorSize;
        XSetWindowAttributes attributes{};
        attributes.background_pixmap = kNoResource;
        attributes.border_pixel = 0;
        attributes.colormap = display.colormap();
        m_stage = XCreateWindow(x, display.root(), 0, 0, unsigned(screen.width), unsigned(screen.height), 0,
                                display.depth(), InputOutput, display.visual(),
                                CWBackPixmap | CWBorderPixel | CWColormap, &attributes);
    }

    const sigset_t signals = holdTerminationSignals();
    m_signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_signalFd < 0) throw std::runtime_error("cannot watch for SIGTERM");
}

X11Host::~X11Host() {
    close(m_signalFd);
    if (m_stage != 0) XDestroyWindow(m_display.display(), m_stage);
}

Size X11Host::hostMonitorSize() const {
    Display* x = m_display.display();
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(x, m_window, m_display.root(), 0, 0, &left, &top, &child);
    const std::vector<Monitor> monitors = readX11Monitors(x, m_display.root(), m_display.pixelsPerInch());
    return monitorHolding(monitors, Rect::fromBounds(left, top, m_size.width, m_size.height)).bounds.size();
}

X11Host::Change X11Host::handleEvent(const XEvent& event) {
    if (event.xany.window != m_window) return Change::None;
    if (event.type == DestroyNotify && event.xdestroywindow.window == m_window) return Change::Destroyed;
    if (event.type == ConfigureNotify && event.xconfigure.window == m_window) {
        const Size size{event.xconfigure.width, event.xconfigure.height};
        if (size == m_size) return Change::None;
        m_size = size;
        return Change::Resized;
    }
    return Change::None;
}

bool X11Host::takeSignal() {
    signalfd_siginfo info{};
    bool signalled = false;
    while (read(m_signalFd, &info, sizeof info) == ssize_t(sizeof info)) signalled = true;
    return signalled;
}

}  // namespace hl
