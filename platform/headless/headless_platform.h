#pragma once
// The headless backend: windows in memory, a virtual clock, scripted input.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/font_engine.h"
#include "gfx/image.h"
#include "platform/headless/virtual_clock.h"
#include "platform/headless/window_stack.h"
#include "ui/platform.h"

namespace hl {

class HeadlessWindow;
class RasterWindow;

/// Settings of a headless run.
struct HeadlessOptions {
    /// One monitor at 0,0: its size and pixels per inch.
    Size display{1024, 768};
    int pixelsPerInch = 96;
    /// Several monitors, the primary first; when given, they take the place
    /// of display and pixelsPerInch. A monitor given no identity is named
    /// by its place in the list (1 for the first).
    std::vector<Monitor> monitors;
    SystemTime start{2004, 5, 4, 1, 44, 45, 705};  // local time at virtual time 0
    bool fullColor = true;                          // hasFullColorDisplay()
    int cursorCount = 0;                            // starting cursor display count
    LocaleSettings locale;                          // empty entries: the formatter's defaults
    /// Every timer tick runs: letting ticks pass (skipTicks) is ignored, as
    /// a backend that wakes for each tick would do.
    bool runEveryTick = false;
};

/// A backend that keeps windows in memory, runs on a virtual clock that moves
/// only when told, takes scripted input and reads the screen back.
///
/// Messages: posted callbacks are served first, then the paints that wait
/// (coalesced per window), whenever a call here has emptied the queue; timer
/// ticks come only from advance(). Once the quit message has been posted the
/// loop counts as ended: posted callbacks still run, paints and ticks no longer.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(HeadlessOptions options = {});
    ~HeadlessPlatform() override;

    FontEngine& fonts() { return m_fonts; }

    // The message loop of a headless run: serves what is pending, runs the
    // script (once; it drives the clock and the input and reads the screen),
    // serves what is pending again and returns, quit message or not.
    void setMessageLoopScript(std::function<void()> script);

    // The virtual clock.
    /// Moves the clock by ms, firing due timers in time order; pending
    /// messages and paints are served before and after each tick.
    void advance(unsigned ms);
    /// Serves posted messages and paints; the clock stays where it is.
    void processPending();
    bool quitPosted() const { return m_quitPosted; }
    /// Virtual milliseconds since the run began.
    std::uint64_t elapsed() const { return m_clock.now(); }
    /// When the timers wake the loop next (virtual ms), if a timer runs:
    /// the moment the next tick that runs fires.
    std::optional<std::uint64_t> nextTick() const { return m_clock.nextWake(); }
    /// The user sets the system time ms later (earlier when negative); the
    /// virtual time and the timers go on as they were.
    void shiftWallClock(std::int64_t ms);

    // Scripted input, in screen coordinates. Each call is dispatched at once,
    // then what it left pending is served. Held buttons join the shift state.
    /// A key press to the focused window, followed by its character (when ch
    /// is not 0) unless the framework took the key.
    void keyDown(int vk, unsigned shift = 0, char16_t ch = 0);
    void keyUp(int vk, unsigned shift = 0);
    /// To the capturing window, or else to the window under the point.
    void mouseMove(Point screen, unsigned shift = 0);
    void mouseDown(MouseButton button, Point screen, unsigned shift = 0);
    void mouseUp(MouseButton button, Point screen, unsigned shift = 0);
    /// A turn of the wheel. It goes to the focused window, and the framework
    /// takes no wheel input, so no window sees it.
    void wheel(Point screen, int delta);
    /// The window system's close request to a window (close box, Alt+F4).
    void closeMessage(NativeWindow& window);
    /// A close request to the application's hidden main window.
    void applicationCloseMessage();
    /// The user changed the locale settings; the change is announced.
    void changeLocale(const LocaleSettings& locale);
    /// Monitors were switched on or off, moved or changed (the primary
    /// first, never empty; identities as in HeadlessOptions::monitors); the
    /// change is announced.
    void changeMonitors(std::vector<Monitor> monitors);

    // What a test reads back.
    int cursorCount() const { return m_cursorCount; }
    /// Every shown window composed in z-order over the desktop colour: the
    /// rectangle the monitors span, from its top-left corner.
    Image screenshot() const;
    /// The part of the screenshot one monitor shows.
    Image monitorImage(const Monitor& monitor) const;
    /// The window's client area with its shown child windows; black where
    /// the window lies beyond the display.
    Image clientImage(const NativeWindow& window) const;
    /// Shown top-level windows, front first.
    std::vector<NativeWindow*> shownWindows() const;
    bool isTopMost(const NativeWindow& window) const;
    /// The client rectangle on the screen.
    Rect screenBounds(const NativeWindow& window) const;
    /// The title the window was given (UTF-8).
    const std::string& title(const NativeWindow& window) const;
    /// The monitor a top-level window stands on, as it was made or moved.
    MonitorId monitorOf(const NativeWindow& window) const;
    /// The window that has the keyboard focus, if any.
    NativeWindow* focusedWindow() const;

    // Platform
    std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                               WindowEvents& events) override;
    void runMessageLoop() override;
    void postQuit() override;
    void post(std::function<void()> callback) override;
    TimerId startTimer(unsigned intervalMs, std::function<void()> tick) override;
    void stopTimer(TimerId id) override;
    void skipTicks(TimerId id, unsigned count) override;
    unsigned takeSkippedTicks(TimerId id) override;
    int showCursor(bool show) override;
    Size primaryDisplaySize() override;
    int pixelsPerInch() override;
    std::vector<Monitor> monitors() override;
    void setMonitorChangeHandler(std::function<void()> handler) override;
    bool hasFullColorDisplay() override;
    Rgb systemColor(int index) override;
    Surface& screenSurface() override;
    SystemTime localTime() override;
    LocaleSettings localeSettings() override;
    void setLocaleChangeHandler(std::function<void()> handler) override;
    void setApplicationCloseHandler(std::function<void()> handler) override;

private:
    RasterWindow* pointerTarget(Point screen);
    Point toClient(const RasterWindow& window, Point screen) const;
    static const HeadlessWindow& headless(const NativeWindow& window);

    HeadlessOptions m_options;
    FontEngine m_fonts;
    std::unique_ptr<Surface> m_screen;
    VirtualClock m_clock;
    WindowStack m_stack;
    std::deque<std::function<void()>> m_posted;
    std::function<void()> m_script;
    std::function<void()> m_localeChanged;
    std::function<void()> m_monitorsChanged;
    std::function<void()> m_applicationClose;
    bool m_quitPosted = false;
    int m_cursorCount;
    unsigned m_buttons = 0;
};

}  // namespace hl
