#pragma once
// The narrow interface one backend implements: native windows, the message
// loop, timers, the cursor, the display, the clock, the locale and fonts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/date_time.h"
#include "core/geometry.h"
#include "core/locale_settings.h"
#include "core/monitor.h"
#include "gfx/surface.h"

namespace hl {

/// Mouse buttons as the window system reports them.
enum class MouseButton { Left, Right, Middle };

/// Modifier keys and buttons held during an input event (bit set).
enum ShiftState : unsigned {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
};

/// The ShiftState bit that tells a mouse button is held.
constexpr unsigned buttonShiftState(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return ssLeft;
        case MouseButton::Right: return ssRight;
        case MouseButton::Middle: return ssMiddle;
    }
    return 0;
}

/// Virtual-key codes of the keys the framework itself looks at.
constexpr int VK_TAB = 9;

/// What a native window tells the framework. The framework implements it for
/// every windowed control; the backend calls it on the one UI thread.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    /// Paint the given rectangle (window coordinates) on the window's surface.
    virtual void nativePaint(const Rect& dirty) = 0;
    /// The window's client size changed (by the window system or by setBounds).
    virtual void nativeResized(Size client) = 0;
    virtual void nativeMouseDown(MouseButton button, unsigned shift, Point at) = 0;
    virtual void nativeMouseUp(MouseButton button, unsigned shift, Point at) = 0;
    virtual void nativeMouseMove(unsigned shift, Point at) = 0;
    /// The pointer left the window.
    virtual void nativeMouseLeave() = 0;
    /// A key went down (Windows virtual-key code). Returns true when the
    /// framework took the key for itself (Tab), so that no character follows.
    virtual bool nativeKeyDown(int key, unsigned shift) = 0;
    virtual void nativeKeyUp(int key, unsigned shift) = 0;
    /// The character a key produced (a UTF-16 code unit), after its key-down.
    virtual void nativeKeyPress(char16_t ch) = 0;
    /// The window received (true) or lost (false) the keyboard focus.
    virtual void nativeFocus(bool gained) = 0;
    /// The window system asks the window to close (close box, close message).
    virtual void nativeCloseRequest() = 0;
    /// A top-level window's resolution changed (it was moved onto a monitor
    /// of another density, or its monitor's changed), with the client
    /// rectangle on the screen, in device pixels, that the window system
    /// suggests for it at the new one. By default nothing is done.
    virtual void nativeResolutionChanged(int pixelsPerInch, const std::optional<Rect>& suggestedClient) {
        (void)pixelsPerInch, (void)suggestedClient;
    }
};

/// How a native window is made.
struct WindowParams {
    /// The frame around the window.
    enum class Frame {
        Child,    // a child window inside its parent's client area
        None,     // a top-level window without border or caption
        Dialog,   // a top-level fixed-size dialog frame with a close box only
    };
    Frame frame = Frame::Child;
    Rect bounds;          // client rectangle: screen coordinates, or the parent's client coordinates
    std::string title;    // UTF-8
    /// A top-level window: the monitor it stands on, as the backend named it.
    MonitorId monitor;
};

/// How far the frame the window system draws around a top-level window
/// reaches past its client area on each side, in pixels.
struct FrameExtents {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// One native window: a top-level window or a windowed control.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    /// Moves and sizes the client area (screen or parent coordinates).
    virtual void setBounds(const Rect& client) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// Puts the window into the topmost band (true) or out of it, keeping its
    /// place and size.
    virtual void setTopMost(bool topMost) = 0;
    /// Gives the window the keyboard focus.
    virtual void setFocus() = 0;
    /// A top-level window stands on another monitor from now on (placed
    /// there by setBounds). Backends that place windows by their
    /// coordinates alone need nothing more.
    virtual void setMonitor(MonitorId monitor) { (void)monitor; }
    /// Keeps delivering the pointer's events to this window while set.
    virtual void setCapture(bool capture) = 0;
    virtual void setTitle(const std::string& utf8) = 0;
    /// Asks for a paint of the rectangle; paints are served when the queue is empty.
    virtual void invalidate(const Rect& r) = 0;
    /// The window's drawing surface, usable at any time, even before the
    /// window is shown; it has the client area's size.
    virtual Surface& surface() = 0;
    /// The frame a top-level window has or will have once shown; none where
    /// the window system draws none or does not tell.
    virtual FrameExtents frameExtents() { return {}; }
    /// The window the backend made: this one, or the one that the
    /// framework's device scale stands in front of.
    virtual NativeWindow& backendWindow() { return *this; }
    const NativeWindow& backendWindow() const { return const_cast<NativeWindow*>(this)->backendWindow(); }
    /// The pointer is over the window, and the framework needs to be told
    /// when it leaves (nativeMouseLeave) this time. A window system that
    /// watches for that only on request (Windows) starts watching; the
    /// others tell every leave anyway.
    virtual void trackPointerLeave() {}
};

/// Names a timer the backend started.
using TimerId = std::uint32_t;

/// The backend: everything the framework asks of the window system.
class Platform {
public:
    virtual ~Platform() = default;

    /// A new native window, hidden. parent is null for a top-level window.
    virtual std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                                       WindowEvents& events) = 0;

    /// Fetches and dispatches messages until the quit message is taken.
    virtual void runMessageLoop() = 0;
    /// Posts the quit message that ends the message loop.
    virtual void postQuit() = 0;
    /// Runs the callback later on the UI thread, as a posted message.
    virtual void post(std::function<void()> callback) = 0;

    /// A periodic timer; its ticks arrive as messages. Returns its id (never 0).
    /// Tick k (k = 1, 2, ...) of a timer started at t0 is due at
    /// t0 + k x intervalMs on a monotonic clock, whether or not the ticks
    /// before it ran: a tick that runs late does not move the ones after
    /// it, and ticks that fell due while the program was busy are dropped,
    /// not queued up. Intervals below 10 ms run at 10 ms.
    virtual TimerId startTimer(unsigned intervalMs, std::function<void()> tick) = 0;
    virtual void stopTimer(TimerId id) = 0;
    /// Lets the timer's next `count` ticks pass without running them: the
    /// program is not woken for them, and the tick after them arrives at its
    /// own due time. A timer whose owner knows that its coming ticks would
    /// change nothing says so here; takeSkippedTicks tells how many went by.
    /// A change of the wall clock (the system time set) ends the letting
    /// pass at once, where the window system announces it, so that the next
    /// due tick arrives and reads the new time. A new call replaces the
    /// letting pass before it, counting what that let pass so far.
    virtual void skipTicks(TimerId id, unsigned count) = 0;
    /// The number of ticks let pass that have fallen due since the last call
    /// (0 for a timer that lets none pass); ends the letting pass, so the
    /// next due tick arrives.
    virtual unsigned takeSkippedTicks(TimerId id) = 0;

    /// The cursor display count: raises (true) or lowers it by one and
    /// returns the new count. The cursor shows while it is 0 or more.
    virtual int showCursor(bool show) = 0;

    virtual Size primaryDisplaySize() = 0;
    virtual int pixelsPerInch() = 0;
    /// The display's monitors, the primary first, each with an identity of
    /// its own; empty only while a display that had monitors has none left
    /// (a compositor's last output unplugged). A backend that knows one
    /// display gives it at 0,0.
    virtual std::vector<Monitor> monitors() {
        const Size size = primaryDisplaySize();
        return {Monitor{Rect{0, 0, size.width, size.height}, pixelsPerInch(), MonitorId{1}}};
    }
    /// Called on the UI thread when monitors come, go or change; a backend
    /// whose monitors never change ignores it.
    virtual void setMonitorChangeHandler(std::function<void()> handler) { (void)handler; }
    /// True when the display has more than 8 bits per pixel.
    virtual bool hasFullColorDisplay() = 0;
    virtual Rgb systemColor(int index) = 0;
    /// A surface of the screen, for measuring text outside any window.
    virtual Surface& screenSurface() = 0;

    /// The local wall-clock time to the millisecond.
    virtual SystemTime localTime() = 0;
    /// The user's locale entries, as they stand now.
    virtual LocaleSettings localeSettings() = 0;
    /// Called on the UI thread when the user's locale settings change.
    virtual void setLocaleChangeHandler(std::function<void()> handler) = 0;
    /// Called when the window system asks the application itself to close.
    virtual void setApplicationCloseHandler(std::function<void()> handler) = 0;
    /// Names the application where the window system shows it apart from
    /// its windows (the Windows task-bar button); other backends ignore it.
    virtual void setApplicationTitle(const std::string& utf8) { (void)utf8; }
};

}  // namespace hl
