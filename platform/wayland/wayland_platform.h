#pragma once
// The Wayland backend: layer-shell surfaces drawn by the raster canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gfx/font_engine.h"
#include "gfx/raster_surface.h"
#include "platform/linux/loop_platform.h"
#include "platform/linux/window_tree.h"
#include "platform/wayland/wayland_display.h"
#include "platform/wayland/wayland_seat.h"
#include "ui/platform.h"

namespace hl {

class WaylandWindow;

/// How the program's windows show on the compositor.
enum class WaylandRun {
    Desktop,    // the saver above everything on its output, the about window as a dialog
    Wallpaper,  // the saver below every window, taking no input
};

/// One output as a window covering it sees it: its place (the output's
/// position in the compositor's layout), the pixels the window draws there
/// (scale x the logical size), and the pixels per inch text is scaled for
/// (scale x 96). It is named by its output's global, which the compositor
/// gives no other output.
struct WaylandMonitor {
    Rect bounds;
    int pixelsPerInch = 96;
    SurfaceScale scale;
    Size logical;  // the size in surface coordinates
    wl_output* output = nullptr;
    MonitorId id;
};

/// The backend for a Wayland desktop, on the Linux loop: the compositor's
/// events are its queued events and waiting paints its own work; once
/// nothing is due the loop commits what changed on each top-level window.
class WaylandPlatform : public LoopPlatform, private SeatEvents {
public:
    /// Connects to $WAYLAND_DISPLAY; throws std::runtime_error naming why
    /// that fails or what the compositor lacks.
    explicit WaylandPlatform(WaylandRun run = WaylandRun::Desktop);
    ~WaylandPlatform() override;
    WaylandPlatform(const WaylandPlatform&) = delete;
    WaylandPlatform& operator=(const WaylandPlatform&) = delete;

    std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                               WindowEvents& events) override;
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

    // What the windows ask of the platform.
    const WaylandDisplay& display() const { return *m_display; }
    FontEngine& fonts() { return m_fonts; }
    WaylandRun run() const { return m_run; }
    /// The outputs, the primary (the one at the layout's origin, else the
    /// first) first.
    std::vector<WaylandMonitor> waylandMonitors() const;
    /// The primary output; none (no output, and null) while there is none.
    WaylandMonitor primaryMonitor() const;
    /// The output so named, if it is still there.
    std::optional<WaylandMonitor> monitorNamed(MonitorId id) const;
    WindowTree& tree() { return m_tree; }
    /// A window left the tree: the focus, the capture and the pointer it
    /// held are let go.
    void windowGone(WaylandWindow& window);
    bool cursorHidden() const { return m_cursorCount < 0; }
    /// Records a focus change; returns false when it changes nothing. The
    /// window that loses the focus to another is told at once.
    bool focusChanged(WaylandWindow& window, bool gained);
    /// Gives the window the focus once its top-level window is configured.
    void focusWhenConfigured(WaylandWindow& window);
    void setCapture(WaylandWindow& window, bool capture);
    /// The compositor configured a top-level window for the first time: it
    /// takes the focus, as a shown window is activated.
    void topLevelConfigured(WaylandWindow& topLevel);
    /// The compositor prefers this fractional scale (in 120ths) for a
    /// surface covering the output.
    void setPreferredScale(const wl_output* output, std::uint32_t scale120);

private:
    // The loop's hooks.
    int connectionFd() const override;
    bool prepareRead() override;
    void finishRead(bool readable) override;
    bool dispatchEvent() override;
    /// A waiting paint.
    bool dispatchWork() override;
    /// Commits what changed on each top-level window.
    void whenIdle() override;
    void loopEnded() override;

    /// The damage of a top-level window and its child windows, in its
    /// coordinates, into m_damage.
    void takeTreeDamage(WaylandWindow& top);
    void outputsChanged();
    WaylandWindow* topLevelOf(const wl_surface* surface) const;

    // SeatEvents
    void pointerEnter(wl_surface* surface, double x, double y) override;
    void pointerLeave(wl_surface* surface) override;
    void pointerMotion(double x, double y) override;
    void pointerButton(std::uint32_t button, bool pressed) override;
    void keyboardEnter(wl_surface* surface) override;
    void keyboardLeave(wl_surface* surface) override;
    void key(const KeyMeaning& meaning, bool pressed) override;

    const WaylandRun m_run;
    std::unique_ptr<WaylandDisplay> m_display;
    std::unique_ptr<WaylandSeat> m_seat;  // none for a wallpaper
    FontEngine m_fonts;
    RasterSurface m_screenSurface;
    WindowTree m_tree;  // of WaylandWindows
    std::vector<Rect> m_damage;  // one tree's damage, kept for its capacity
    WaylandWindow* m_focus = nullptr;
    WaylandWindow* m_focusWhenConfigured = nullptr;
    WaylandWindow* m_capture = nullptr;
    WaylandWindow* m_pointerTop = nullptr;  // the top-level window under the pointer
    WaylandWindow* m_hover = nullptr;       // the window the pointer's events go to
    /// A position in surface coordinates.
    struct SurfacePoint {
        double x = 0, y = 0;
    };
    SurfacePoint m_pointerAt;               // in m_pointerTop's surface coordinates
    Point m_pointer;                        // in m_pointerTop's pixels
    unsigned m_buttons = 0;                 // ssLeft, ssRight, ssMiddle held
    unsigned m_keyShift = 0;                // ssShift, ssCtrl, ssAlt held at the last key
    int m_cursorCount = 0;
    std::function<void()> m_monitorChanged;
    bool m_monitorChangePosted = false;
};

}  // namespace hl
