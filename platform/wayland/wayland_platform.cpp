/*
 * Connects one compositor connection to the tree of windows: outputs are turned into monitors,
 * seat events into calls on a window's WindowEvents, and changed pixels into commits once the loop
 * is idle. Events are read by prepareRead and finishRead, and their listeners run later, inside
 * dispatchEvent. The input handlers share plain pointers to the focused, capturing and hovered
 * windows, which windowGone has to clear before a window's memory goes. Handlers in a window may
 * destroy windows, so code that goes on after such a call checks the tree again first.
 */
#include "platform/wayland/wayland_platform.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/posix/posix_local_time.h"
#include "platform/posix/posix_locale.h"
#include "platform/wayland/wayland_window.h"

namespace hl {

namespace {

std::optional<MouseButton> mouseButton(std::uint32_t button) {
    switch (button) {
        case BTN_LEFT: return MouseButton::Left;
        case BTN_MIDDLE: return MouseButton::Middle;
        case BTN_RIGHT: return MouseButton::Right;
        default: return std::nullopt;
    }
}

// The bounds mix two units: the corner is in layout coordinates, the size in pixels. An output at
// (1280, 0) with logical size 1280x720 and scale 1.5 gives left 1280, width 1920 and height 1080,
// so the bounds of neighbouring outputs can overlap.
WaylandMonitor monitorOfOutput(const WaylandOutput& output) {
    const Rect logical = output.logical();
    const Size pixels = output.pixelSize();
    return WaylandMonitor{Rect::fromBounds(logical.left, logical.top, pixels.width, pixels.height),
                          output.scale().pixelsPerInch(), output.scale(), Size{logical.width(), logical.height()},
                          output.output(), MonitorId{output.globalName()}};
}

}  // namespace

WaylandPlatform::WaylandPlatform(WaylandRun run)
    : m_run(run),
      m_display(std::make_unique<WaylandDisplay>([this] { outputsChanged(); })),
      m_screenSurface(Size{1, 1}, m_fonts) {
    // On the desktop either shell is enough; only a compositor with neither is refused. A
    // wallpaper has no such choice and needs the layer shell.
    if (m_run == WaylandRun::Desktop && m_display->layerShell() == nullptr && m_display->wmBase() == nullptr) {
        throw std::runtime_error("the Wayland compositor offers no shell for windows");
    }
    if (m_run == WaylandRun::Wallpaper) {
        if (m_display->layerShell() == nullptr) {
            throw std::runtime_error("the Wayland compositor offers no zwlr_layer_shell_v1 for a background surface");
        }
    } else if (wl_seat* seat = m_display->bindSeat()) {
        // A wallpaper takes no input: it has no pointer or keyboard at all.
        m_seat = std::make_unique<WaylandSeat>(seat, m_display->shm(), m_display->compositor(),
                                               static_cast<SeatEvents&>(*this));
        m_display->roundtrip();
    }
}

// The seat calls back into this object, so it goes first, while the tree and the window pointers
// its events use still exist. Left to member order, those would be destroyed before it.
WaylandPlatform::~WaylandPlatform() { m_seat.reset(); }

// The parent must be null or a window this platform made, since the cast is not checked.
std::unique_ptr<NativeWindow> WaylandPlatform::createWindow(const WindowParams& params, NativeWindow* parent,
                                                            WindowEvents& events) {
    return std::make_unique<WaylandWindow>(*this, params, static_cast<WaylandWindow*>(parent), events);
}

int WaylandPlatform::connectionFd() const { return wl_display_get_fd(m_display->display()); }

// After true the caller must call finishRead exactly once, because libwayland expects each
// prepared read to be read or cancelled. Quit is tested first so that no read is prepared on that
// path.
bool WaylandPlatform::prepareRead() {
    wl_display* display = m_display->display();
    // Events already read wait in the queue: serve them first. Once quit is
    // posted only events already taken in are served.
    if (quitPosted() || wl_display_prepare_read(display) != 0) return false;
    // Requests are only buffered until flushed; without this the loop could sleep waiting for the
    // answer to a request the compositor never received.
    wl_display_flush(display);
    return true;
}

// Both branches end the read that prepareRead began. Reading only puts events in their queues; no
// listener runs here.
void WaylandPlatform::finishRead(bool readable) {
    wl_display* display = m_display->display();
    if (!readable) {
        wl_display_cancel_read(display);
    } else if (wl_display_read_events(display) < 0) {
        throw std::runtime_error("the Wayland compositor closed the connection");
    }
}

// One call serves everything waiting in the default queue, not a single event, and true means at
// least one was served. Buffer releases sit in the presenters' own queues and are not counted.
bool WaylandPlatform::dispatchEvent() {
    const int dispatched = wl_display_dispatch_pending(m_display->display());
    if (dispatched < 0) throw std::runtime_error("the Wayland compositor closed the connection");
    return dispatched > 0;
}

bool WaylandPlatform::dispatchWork() { return m_tree.paintEachWaiting(); }

// No further prepareRead will flush, so requests made by the last handlers are sent here.
void WaylandPlatform::loopEnded() { wl_display_flush(m_display->display()); }

// Each top-level tree is handled by itself, so one still waiting for a paint does not hold back
// the others. The plain iteration requires that no call in the loop removes the window it stands
// on.
void WaylandPlatform::whenIdle() {
    for (const auto& [key, node] : m_tree.windows()) {
        if (!node->isTopLevel()) continue;
        auto* top = static_cast<WaylandWindow*>(node);
        top->releaseRetired();
        const bool viewable = top->isViewable();
        bool waiting = false;
        top->forEachWithin([&](RasterWindow& window) {
            // Nothing of it shows: all of it goes out once it does.
            if (!viewable) static_cast<WaylandWindow&>(window).damageAll();
            waiting = waiting || window.needsPaint();
        });
        // A tree waiting for its paint goes out once painted.
        if (!viewable || waiting) continue;
        // m_damage is one scratch list for all trees: it is filled for this one and must be used
        // before the next takeTreeDamage clears it.
        takeTreeDamage(*top);
        top->pushChanges(m_damage);
    }
    wl_display_flush(m_display->display());
}

void WaylandPlatform::takeTreeDamage(WaylandWindow& top) {
    m_damage.clear();
    top.forEachWithin([this](RasterWindow& window) {
        static_cast<WaylandWindow&>(window).takeDamage(m_damage, window.originInTopLevel());
    });
}

// Calls are counted, not just the last one kept: from 0 a hide gives -1 and hides the cursor, and
// two hides need two shows. A show at 0 gives 1, after which a single hide leaves the cursor
// visible.
int WaylandPlatform::showCursor(bool show) {
    m_cursorCount += show ? 1 : -1;
    if (m_seat != nullptr) m_seat->setCursorHidden(cursorHidden());
    return m_cursorCount;
}

std::vector<WaylandMonitor> WaylandPlatform::waylandMonitors() const {
    std::vector<WaylandMonitor> monitors;
    for (const WaylandOutput* output : m_display->outputs()) monitors.push_back(monitorOfOutput(*output));
    const auto origin = std::find_if(monitors.begin(), monitors.end(), [](const WaylandMonitor& m) {
        return m.bounds.left == 0 && m.bounds.top == 0;
    });
    // Rotating brings the primary to the front and keeps the others in order: A, B, C with C at
    // the origin becomes C, A, B. With no output at the origin the order stays as it is.
    if (origin != monitors.end()) std::rotate(monitors.begin(), origin, origin + 1);
    return monitors;
}

// Without outputs the default monitor is returned, so pixelsPerInch still answers 96.
WaylandMonitor WaylandPlatform::primaryMonitor() const {
    const std::vector<WaylandMonitor> monitors = waylandMonitors();
    return monitors.empty() ? WaylandMonitor{} : monitors.front();
}

// An id may outlive its output, so the outputs are searched on every call and nothing is cached.
std::optional<WaylandMonitor> WaylandPlatform::monitorNamed(MonitorId id) const {
    for (const WaylandOutput* output : m_display->outputs()) {
        if (MonitorId{output->globalName()} == id) return monitorOfOutput(*output);
    }
    return std::nullopt;
}

Size WaylandPlatform::primaryDisplaySize() { return primaryMonitor().bounds.size(); }

int WaylandPlatform::pixelsPerInch() { return primaryMonitor().pixelsPerInch; }

bool WaylandPlatform::hasFullColorDisplay() { return true; }

Rgb WaylandPlatform::systemColor(int index) { return classicSystemColor(index); }

Surface& WaylandPlatform::screenSurface() { return m_screenSurface; }

SystemTime WaylandPlatform::localTime() { return readPosixLocalTime(); }

LocaleSettings WaylandPlatform::localeSettings() { return readPosixLocale(); }

// The C library announces no change of the user's locale, and Wayland has
// no application window that could be asked to close.
void WaylandPlatform::setLocaleChangeHandler(std::function<void()>) {}

void WaylandPlatform::setApplicationCloseHandler(std::function<void()>) {}

// Only pointers are cleared and no handler is called. When the top-level window under the pointer
// goes, the hover goes too, even if it is another window; the next pointerEnter sets both again.
void WaylandPlatform::windowGone(WaylandWindow& window) {
    for (WaylandWindow** w : {&m_focus, &m_focusWhenConfigured, &m_capture, &m_hover}) {
        if (*w == &window) *w = nullptr;
    }
    if (m_pointerTop == &window) {
        m_pointerTop = nullptr;
        m_hover = nullptr;
    }
}

bool WaylandPlatform::focusChanged(WaylandWindow& window, bool gained) { return moveFocus(m_focus, window, gained); }

// One request is kept, so a later call replaces an earlier one. topLevelConfigured uses it up.
void WaylandPlatform::focusWhenConfigured(WaylandWindow& window) { m_focusWhenConfigured = &window; }

// A release counts only from the window that holds the capture, so a window that has lost it to
// another cannot end the other's.
void WaylandPlatform::setCapture(WaylandWindow& window, bool capture) {
    if (capture) {
        m_capture = &window;
    } else if (m_capture == &window) {
        m_capture = nullptr;
    }
}

void WaylandPlatform::topLevelConfigured(WaylandWindow& topLevel) {
    WaylandWindow* target = &topLevel;
    if (m_focusWhenConfigured != nullptr && m_focusWhenConfigured->isWithin(topLevel)) {
        // The request is cleared before activate runs, so it is used only once. A request for a
        // window in another tree stays until that tree's top-level window is configured.
        target = std::exchange(m_focusWhenConfigured, nullptr);
    }
    // Active at once, before any paint: a window laid out on activation is
    // first painted at its place.
    target->activate();
}

void WaylandPlatform::setPreferredScale(const wl_output* output, std::uint32_t scale120) {
    m_display->setPreferredScale(output, scale120);
}

void WaylandPlatform::outputsChanged() {
    // The windows and the framework hear of it as a message of its own,
    // once for a burst of changes. Until then the windows keep their old
    // scale: a pointer at rest reports the place it had, and from the
    // message on the framework knows that its coordinates changed.
    if (m_monitorChangePosted) return;
    m_monitorChangePosted = true;
    post([this] {
        // Cleared before the handlers run, so that a change arriving while they work posts a
        // message of its own.
        m_monitorChangePosted = false;
        const auto& windows = m_tree.windows();
        for (auto it = windows.begin(); it != windows.end();) {
            const std::uint64_t key = it->first;
            static_cast<WaylandWindow*>(it->second)->outputsChanged();
            // The next window is found by key, because the call may have removed windows and left
            // the iterator dangling. With keys 3, 5 and 8, if 5 and 8 vanish during the call for
            // 5, the search past 5 ends the loop.
            it = windows.upper_bound(key);
        }
        if (m_monitorChanged) m_monitorChanged();
        // A pointer at rest is told again where it is, in the coordinates
        // its window has now.
        if (m_pointerTop != nullptr) pointerMotion(m_pointerAt.x, m_pointerAt.y);
    });
}

std::vector<Monitor> WaylandPlatform::monitors() {
    std::vector<Monitor> monitors;
    for (const WaylandMonitor& m : waylandMonitors()) monitors.push_back(Monitor{m.bounds, m.pixelsPerInch, m.id});
    return monitors;
}

void WaylandPlatform::setMonitorChangeHandler(std::function<void()> handler) { m_monitorChanged = std::move(handler); }

// Null covers a surface that is none of ours or whose window has left the tree, and callers then
// ignore the event. Child windows are skipped.
WaylandWindow* WaylandPlatform::topLevelOf(const wl_surface* surface) const {
    if (surface == nullptr) return nullptr;
    for (const auto& [key, node] : m_tree.windows()) {
        auto* window = static_cast<WaylandWindow*>(node);
        if (window->isTopLevel() && window->waylandSurface() == surface) return window;
    }
    return nullptr;
}

// The entry point counts as the first motion: with the hover empty, pointerMotion picks the window
// there.
void WaylandPlatform::pointerEnter(wl_surface* surface, double x, double y) {
    m_pointerTop = topLevelOf(surface);
    m_hover = nullptr;
    pointerMotion(x, y);
}

// A capturing window is not told that the pointer left, since it goes on receiving the button
// events. The hover is cleared before the handler runs.
void WaylandPlatform::pointerLeave(wl_surface*) {
    WaylandWindow* left = std::exchange(m_hover, nullptr);
    m_pointerTop = nullptr;
    if (left != nullptr && m_capture == nullptr) left->events().nativeMouseLeave();
}

// The raw position is stored even when nothing can receive it, because outputsChanged replays it.
// At scale 1.5 the point (100, 50) becomes pixel (150, 75), and a child window at (40, 20) is told
// (110, 55).
void WaylandPlatform::pointerMotion(double x, double y) {
    m_pointerAt = SurfacePoint{x, y};
    if (m_pointerTop == nullptr || !m_pointerTop->isViewable()) return;
    m_pointer = m_pointerTop->scale().toDevice(x, y);
    WaylandWindow* target =
        m_capture != nullptr ? m_capture : static_cast<WaylandWindow*>(m_pointerTop->windowAt(m_pointer));
    // During a capture the capturing window also becomes the hover; the first motion after the
    // release finds the window really under the pointer.
    if (m_hover != target) {
        WaylandWindow* left = std::exchange(m_hover, target);
        if (left != nullptr) left->events().nativeMouseLeave();
        // The leave handler may have destroyed the new target.
        if (!m_tree.contains(target)) return;
    }
    const Point origin = target->originInTopLevel();
    target->events().nativeMouseMove(m_keyShift | m_buttons, Point{m_pointer.x - origin.x, m_pointer.y - origin.y});
}

// Wayland sends no position with a button, so the one from the last motion is used. Other buttons,
// such as side buttons, are dropped.
void WaylandPlatform::pointerButton(std::uint32_t button, bool pressed) {
    const std::optional<MouseButton> which = mouseButton(button);
    WaylandWindow* target = m_capture != nullptr ? m_capture : m_hover;
    if (!which || target == nullptr) return;
    const Point origin = target->originInTopLevel();
    const Point at{m_pointer.x - origin.x, m_pointer.y - origin.y};
    if (pressed) {
        // The held buttons change before the handler is called: a press reports its own button as
        // held, a release does not.
        m_buttons |= buttonShiftState(*which);
        target->events().nativeMouseDown(*which, m_keyShift | m_buttons, at);
    } else {
        m_buttons &= ~buttonShiftState(*which);
        target->events().nativeMouseUp(*which, m_keyShift | m_buttons, at);
    }
}

void WaylandPlatform::keyboardEnter(wl_surface* surface) {
    WaylandWindow* top = topLevelOf(surface);
    // A focus already inside this top-level window, perhaps on a child, stays where it is.
    if (top == nullptr || (m_focus != nullptr && m_focus->isWithin(*top))) return;
    top->activate();
}

void WaylandPlatform::keyboardLeave(wl_surface* surface) {
    WaylandWindow* top = topLevelOf(surface);
    if (top == nullptr || m_focus == nullptr || !m_focus->isWithin(*top)) return;
    // Kept in a local because focusChanged may clear m_focus. The window told is the one that had
    // the focus, which may be a child of the surface's window.
    WaylandWindow* lost = m_focus;
    if (focusChanged(*lost, false)) lost->events().nativeFocus(false);
}

void WaylandPlatform::key(const KeyMeaning& meaning, bool pressed) {
    // Stored even when no window has the focus, because mouse events report these keys as well.
    m_keyShift = meaning.shift;
    WaylandWindow* target = m_focus;
    if (target == nullptr) return;
    if (!pressed) {
        target->events().nativeKeyUp(meaning.virtualKey, meaning.shift);
        return;
    }
    // The handlers may destroy the window: keep what the character needs.
    WindowEvents& events = target->events();
    const bool taken = events.nativeKeyDown(meaning.virtualKey, meaning.shift);
    // The character follows only if the key-down handler did not take the key and the window is
    // still in the tree.
    if (!taken && meaning.character && m_tree.contains(target)) events.nativeKeyPress(*meaning.character);
}

}  // namespace hl
