#pragma once
// The X11 backend: Xlib windows drawn by the raster canvas.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/x11/xlib.h"

#include "core/host_window.h"

#include "gfx/font_engine.h"
#include "gfx/raster_surface.h"
#include "platform/linux/loop_platform.h"
#include "platform/linux/window_tree.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_host.h"
#include "platform/x11/x11_image_pusher.h"
#include "platform/x11/x11_scaled_presenter.h"
#include "platform/x11/x11_window.h"
#include "ui/platform.h"

namespace hl {

/// The backend for an X display, on the Linux loop: the X events are its
/// queued events, following a monitor change and waiting paints its own
/// work, and after each message it sends the changed pixels of every window.
///
/// Made with a host window, the saver's windows live inside that window
/// (or, while the host is smaller than the saver's design, on a stage of
/// the screen's size, shown scaled down in it by an X11ScaledPresenter):
/// the display the saver covers is the host's, nothing is done to the
/// desktop, and the loop ends on SIGTERM, SIGINT or the host's destruction.
class X11Platform : public LoopPlatform {
public:
    /// Opens $DISPLAY; throws std::runtime_error when that fails.
    X11Platform();
    /// Opens $DISPLAY for a run embedded in the requested window, for a
    /// saver whose form is designed at `designSize` (logical pixels); throws
    /// std::runtime_error when it names no window.
    X11Platform(const HostWindowRequest& host, Size designSize);
    ~X11Platform() override;
    X11Platform(const X11Platform&) = delete;
    X11Platform& operator=(const X11Platform&) = delete;

    std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                               WindowEvents& events) override;
    int showCursor(bool show) override;
    Size primaryDisplaySize() override;
    int pixelsPerInch() override;
    /// The screen's monitors (x11_monitors); in a host window, one monitor
    /// at 0,0 of the host's size, or for a miniature of the size of the
    /// monitor that holds most of the host.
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
    const X11Display& display() const { return m_display; }
    FontEngine& fonts() { return m_fonts; }
    X11ImagePusher& pusher() { return m_pusher; }
    WindowTree& tree() { return m_tree; }
    /// A window left the tree: the focus it held goes elsewhere.
    void windowGone(X11Window& window);
    X11Window* windowFor(Window id) const;
    bool cursorHidden() const { return m_cursorCount < 0; }
    /// Records a focus change; returns false when it changes nothing. The
    /// window that loses the focus to another is told at once.
    bool focusChanged(X11Window& window, bool gained);
    /// Gives the window the focus once its top-level window is mapped.
    void focusWhenMapped(X11Window& window);
    /// The framework gave the window the focus: top-level windows mapped
    /// later do not take it, and it takes it back when the window holding
    /// it goes.
    void focusGiven(X11Window& window);
    /// A top-level window has been mapped: it takes the focus, as a shown
    /// window is activated.
    void topLevelMapped(X11Window& topLevel);
private:
    // The loop's hooks.
    int connectionFd() const override { return m_display.fd(); }
    bool prepareRead() override;
    void finishRead(bool readable) override;
    bool dispatchEvent() override;
    /// A monitor change to follow, else a waiting paint.
    bool dispatchWork() override;
    /// Sends the changed pixels of every window.
    void afterMessage() override;
    void loopEnded() override;

    /// The number of events queued, reading the connection only when it
    /// was seen readable.
    int takeQueuedEvents();
    void handleEvent(XEvent& event);
    void hostChanged(X11Host::Change change);
    /// After RandR told of a change: fits the windows to the screen's size,
    /// reads the monitors again and, when they differ, calls the monitor
    /// change handler. False when no change was told.
    bool followMonitors();
    /// Moves the saver's top-level windows onto a stage shown scaled down,
    /// or back into the host, as the host's size asks.
    void followHostSize();
    /// The saver's top-level windows go onto a stage, shown scaled down in the host.
    void beginMiniature();
    /// The saver's top-level windows go back into the host.
    void endMiniature();
    /// Where a top-level window is made now, and how it stands there.
    X11Placement placement() const;
    /// Whether input reaches the saver: not inside another program's
    /// window, whose owner decides when it ends.
    bool takesInput() const { return m_host == nullptr || m_host->ownWindow(); }
    /// The window holding the focus went: another of ours takes it.
    void focusAnotherTopLevel();
    std::vector<X11Window*> topLevels() const;

    X11Display m_display;
    X11ImagePusher m_pusher;
    FontEngine m_fonts;
    RasterSurface m_screenSurface;
    WindowTree m_tree;  // of X11Windows
    X11Window* m_focus = nullptr;
    X11Window* m_focusWhenMapped = nullptr;
    X11Window* m_focusWanted = nullptr;  // the window the framework last gave the focus
    int m_cursorCount = 0;
    bool m_connectionReadable = true;       // poll() saw data, or nothing was read yet
    unsigned long m_requestAtLastRead = 0;  // NextRequest() when XPending last read
    std::vector<Monitor> m_monitors;
    std::optional<int> m_randrEventBase;
    bool m_screenChanged = false;  // RandR told of a change not yet followed
    std::function<void()> m_monitorsChanged;
    std::unique_ptr<X11Host> m_host;
    Window m_stage = 0;  // while the host is smaller than the design
    Size m_stageSize;
    std::unique_ptr<X11ScaledPresenter> m_scaled;  // shows the stage in the host
};

}  // namespace hl
