#include "platform/x11/x11_platform.h"

#include <utility>

#include "platform/posix/posix_local_time.h"
#include "platform/posix/posix_locale.h"
#include "platform/x11/x11_monitors.h"
#include "platform/x11/x11_window.h"
#include "platform/x11/xlib.h"

namespace hl {

X11Platform::X11Platform()
    : m_pusher(m_display),
      m_screenSurface(Size{1, 1}, m_fonts),
      m_monitors(readX11Monitors(m_display.display(), m_display.root(), m_display.pixelsPerInch())),
      m_randrEventBase(randrEventBase(m_display.display())) {
    // Monitors switched on or off, moved or made primary change the screen's
    // configuration.
    if (m_randrEventBase) XRRSelectInput(m_display.display(), m_display.root(), RRScreenChangeNotifyMask);
}

X11Platform::X11Platform(const HostWindowRequest& host, Size designSize) : X11Platform() {
    m_host = std::make_unique<X11Host>(m_display, host, designSize);
    if (m_host->needsMiniature()) beginMiniature();
}

X11Platform::~X11Platform() {
    m_scaled.reset();
    if (m_stage != 0) XDestroyWindow(m_display.display(), m_stage);
}

std::unique_ptr<NativeWindow> X11Platform::createWindow(const WindowParams& params, NativeWindow* parent,
                                                        WindowEvents& events) {
    auto window = std::make_unique<X11Window>(*this, params, static_cast<X11Window*>(parent), placement(), events);
    if (parent == nullptr && m_scaled != nullptr) window->presentThrough(m_scaled.get());
    return window;
}

X11Placement X11Platform::placement() const {
    if (m_host == nullptr) return X11Placement{m_display.root(), false, true};
    return X11Placement{m_stage != 0 ? m_stage : m_host->window(), true, takesInput()};
}

bool X11Platform::dispatchEvent() {
    if (takeQueuedEvents() == 0) return false;
    XEvent event;
    XNextEvent(m_display.display(), &event);
    handleEvent(event);
    return true;
}

bool X11Platform::dispatchWork() { return followMonitors() || m_tree.paintEachWaiting(); }

void X11Platform::loopEnded() { XFlush(m_display.display()); }

void X11Platform::handleEvent(XEvent& event) {
    Display* display = m_display.display();
    if (event.type == ConfigureNotify) {
        // Only the last of a window's queued geometry reports counts: a
        // host resized a thousand times in a burst is followed once.
        XEvent next;
        while (XCheckTypedWindowEvent(display, event.xany.window, ConfigureNotify, &next)) event = next;
    }
    if (m_randrEventBase && event.type == *m_randrEventBase + RRScreenChangeNotify) {
        // A change comes as several events; the monitors are read once they
        // have all been taken.
        XRRUpdateConfiguration(&event);
        m_screenChanged = true;
        return;
    }
    if (event.type == MotionNotify) {
        // Only the latest position of a run of movements counts, as the
        // window system coalesces them.
        XEvent next;
        while (XEventsQueued(display, QueuedAlready) > 0) {
            XPeekEvent(display, &next);
            if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window) break;
            XNextEvent(display, &event);
        }
    }
    if (event.type == KeyPress || event.type == KeyRelease) {
        // Keys go to the window holding the focus, wherever the pointer is.
        X11Window* target = m_focus != nullptr ? m_focus : windowFor(event.xkey.window);
        if (target != nullptr) target->handleKey(event.xkey);
        return;
    }
    if (m_host != nullptr && event.xany.window == m_host->window()) {
        hostChanged(m_host->handleEvent(event));
        return;
    }
    if (m_scaled != nullptr && m_scaled->handleEvent(event)) return;
    if (X11Window* window = windowFor(event.xany.window)) window->handleEvent(event);
}

void X11Platform::hostChanged(X11Host::Change change) {
    switch (change) {
        case X11Host::Change::Destroyed:
        case X11Host::Change::Closed:
            postQuit();
            break;
        case X11Host::Change::Resized:
            followHostSize();
            break;
        case X11Host::Change::None:
            break;
    }
}

void X11Platform::followHostSize() {
    const Size size = m_host->size();
    if (m_host->needsMiniature()) {
        if (m_scaled == nullptr) {
            beginMiniature();
        } else {
            m_scaled->hostResized(size);
        }
        return;
    }
    if (m_scaled != nullptr) endMiniature();
    // The saver's top-level window fills the host.
    for (X11Window* window : topLevels()) window->setBounds(Rect{0, 0, size.width, size.height});
}

void X11Platform::beginMiniature() {
    m_stageSize = m_host->screenSize();
    // The unmapped window the saver's top-level windows live in meanwhile.
    m_stage = m_display.createWindow(m_display.root(), Rect{0, 0, m_stageSize.width, m_stageSize.height});
    m_scaled = std::make_unique<X11ScaledPresenter>(*this, m_host->window(), m_host->size(), m_stageSize);
    for (X11Window* window : topLevels()) {
        window->moveInto(placement());
        window->presentThrough(m_scaled.get());
        window->setBounds(Rect{0, 0, m_stageSize.width, m_stageSize.height});
    }
}

void X11Platform::endMiniature() {
    // Back into the host before the stage goes, which would take them along.
    const Window stage = std::exchange(m_stage, 0);
    for (X11Window* window : topLevels()) {
        window->presentThrough(nullptr);
        window->moveInto(placement());
    }
    m_scaled.reset();
    XDestroyWindow(m_display.display(), stage);
}

std::vector<X11Window*> X11Platform::topLevels() const {
    std::vector<X11Window*> topLevels;
    for (const auto& [key, window] : m_tree.windows()) {
        if (window->isTopLevel()) topLevels.push_back(static_cast<X11Window*>(window));
    }
    return topLevels;
}

void X11Platform::afterMessage() {
    for (const auto& [key, window] : m_tree.windows()) {
        if (window->isTopLevel()) static_cast<X11Window*>(window)->pushChanges();
    }
}

int X11Platform::takeQueuedEvents() {
    Display* display = m_display.display();
    const int queued = XEventsQueued(display, QueuedAlready);
    // The connection is read only when poll() saw it readable: a wake-up
    // for a timer costs no read. Once quit is posted only events already
    // taken in are served, so that a stream of new input cannot hold the
    // loop open.
    if (queued > 0 || !m_connectionReadable || quitPosted()) return queued;
    m_connectionReadable = false;
    return XEventsQueued(display, QueuedAfterReading);
}

bool X11Platform::prepareRead() {
    Display* display = m_display.display();
    if (XEventsQueued(display, QueuedAlready) > 0) return false;
    // Xlib may read events while it writes or waits for a reply, and those
    // would not wake poll(): after any request, XPending sends what is
    // buffered and takes in what has arrived.
    if (NextRequest(display) != m_requestAtLastRead) {
        const int pending = XPending(display);
        m_requestAtLastRead = NextRequest(display);
        if (pending > 0) return false;
    }
    return true;
}

void X11Platform::finishRead(bool readable) {
    if (readable) m_connectionReadable = true;
}

int X11Platform::showCursor(bool show) {
    const bool wasHidden = cursorHidden();
    m_cursorCount += show ? 1 : -1;
    // A host window's cursor is the host's business.
    if (cursorHidden() != wasHidden && m_host == nullptr) {
        for (const auto& [key, window] : m_tree.windows())
            static_cast<X11Window*>(window)->setCursorHidden(cursorHidden());
        XFlush(m_display.display());
    }
    return m_cursorCount;
}

Size X11Platform::primaryDisplaySize() { return monitors().front().bounds.size(); }

std::vector<Monitor> X11Platform::monitors() {
    if (m_host == nullptr) return m_monitors;
    const Size size = m_scaled != nullptr ? m_stageSize : m_host->size();
    return {Monitor{Rect{0, 0, size.width, size.height}, m_display.pixelsPerInch(), MonitorId{1}}};
}

void X11Platform::setMonitorChangeHandler(std::function<void()> handler) { m_monitorsChanged = std::move(handler); }

bool X11Platform::followMonitors() {
    if (!m_screenChanged) return false;
    m_screenChanged = false;
    // The screen's size may have changed after the monitors were last
    // read (its event can come after them): what each window can show is
    // taken anew, and a window that can show more is painted whole.
    for (const auto& [key, window] : m_tree.windows()) {
        if (window->isTopLevel()) window->updateShownArea();
    }
    m_tree.coverChanged();
    std::vector<Monitor> monitors = readX11Monitors(m_display.display(), m_display.root(), m_display.pixelsPerInch());
    if (monitors == m_monitors) return true;
    m_monitors = std::move(monitors);
    // A host's saver follows the host, not the screen.
    if (m_host == nullptr && m_monitorsChanged) m_monitorsChanged();
    return true;
}

int X11Platform::pixelsPerInch() { return m_display.pixelsPerInch(); }

bool X11Platform::hasFullColorDisplay() { return m_display.hasFullColor(); }

Rgb X11Platform::systemColor(int index) { return classicSystemColor(index); }

Surface& X11Platform::screenSurface() { return m_screenSurface; }

SystemTime X11Platform::localTime() { return readPosixLocalTime(); }

LocaleSettings X11Platform::localeSettings() { return readPosixLocale(); }

// The C library announces no change of the user's locale, and X has no
// application window that could be asked to close: neither handler is called.
void X11Platform::setLocaleChangeHandler(std::function<void()>) {}

void X11Platform::setApplicationCloseHandler(std::function<void()>) {}

void X11Platform::windowGone(X11Window& window) {
    if (m_focusWhenMapped == &window) m_focusWhenMapped = nullptr;
    if (m_focusWanted == &window) m_focusWanted = nullptr;
    if (m_focus == &window) {
        m_focus = nullptr;
        focusAnotherTopLevel();
    }
}

void X11Platform::focusAnotherTopLevel() {
    if (m_host != nullptr) return;
    // The server would hand the focus to the root window, where no key
    // reaches the program: it goes to the window last given it, else to
    // another shown top-level window. Its FocusIn tells the framework.
    X11Window* next = m_focusWanted != nullptr && m_focusWanted->isViewable() ? m_focusWanted : nullptr;
    for (auto it = m_tree.windows().begin(); next == nullptr && it != m_tree.windows().end(); ++it) {
        if (it->second->isTopLevel() && it->second->isViewable()) next = static_cast<X11Window*>(it->second);
    }
    if (next == nullptr) return;
    XSetInputFocus(m_display.display(), next->xid(), RevertToParent, CurrentTime);
    next->grabKeyboardIfTopMost();
}

X11Window* X11Platform::windowFor(Window id) const {
    for (const auto& [key, window] : m_tree.windows()) {
        if (static_cast<X11Window*>(window)->xid() == id) return static_cast<X11Window*>(window);
    }
    return nullptr;
}

bool X11Platform::focusChanged(X11Window& window, bool gained) { return moveFocus(m_focus, window, gained); }

void X11Platform::focusWhenMapped(X11Window& window) { m_focusWhenMapped = &window; }

void X11Platform::focusGiven(X11Window& window) { m_focusWanted = &window; }

void X11Platform::topLevelMapped(X11Window& topLevel) {
    if (!takesInput()) {
        topLevel.activate();
        return;
    }
    X11Window* target = &topLevel;
    if (m_focusWhenMapped != nullptr && m_focusWhenMapped->isWithin(topLevel) && m_focusWhenMapped->isViewable()) {
        target = std::exchange(m_focusWhenMapped, nullptr);
    }
    // Active at once, not when the server's FocusIn comes: a window laid out
    // on activation is then first painted at its place.
    target->activate();
    // A window given the focus since keeps it: a window mapped later is
    // activated without taking it away.
    if (m_focusWanted != nullptr && m_focusWanted->isViewable() && !m_focusWanted->isWithin(topLevel)) {
        target = m_focusWanted;
        target->activate();
    }
    XSetInputFocus(m_display.display(), target->xid(), RevertToParent, CurrentTime);
}

}  // namespace hl
