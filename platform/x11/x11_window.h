#pragma once
// A native window of the X11 backend: an X window with a back buffer.
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/xlib.h"

#include "gfx/raster_surface.h"
#include "platform/x11/x11_pixel_store.h"
#include "ui/platform.h"

namespace hl {

class X11Platform;

/// A top-level window or a windowed control's child window. Controls draw
/// on its RasterSurface; the pixels that changed go to the server when the
/// platform calls pushChanges() after each message, and an Expose is
/// answered from the surface without painting again. A top-level window
/// holds one block of pixels for itself and all its child windows, which
/// draw into their part of it; each window's drawing leaves alone what the
/// windows above it cover. The block holds only what the window can show
/// (its part on the screen), from when it is shown: a window laid out
/// larger than the screen never costs more than the screen.
///
/// Frame::None windows are override-redirect: they are placed exactly where
/// asked with or without a window manager. While in the topmost band they
/// raise themselves whenever something covers them and hold the keyboard,
/// so that keys reach them whatever a window manager does with the focus.
/// Frame::Dialog windows are managed: fixed size through min = max size
/// hints, a title, and WM_DELETE_WINDOW as the close box.
///
/// In a host window (an embedded run) the window asks for no input, never
/// takes the keyboard or the band above the others, and lies above the
/// host's own children (below every window when the host is the root
/// window); the framework is told it is active once it is mapped.
class X11Window : public NativeWindow {
public:
    /// A top-level window (no parent) is made in `container`: the root
    /// window, a host's window or a miniature's stage.
    X11Window(X11Platform& platform, const WindowParams& params, X11Window* parent, Window container,
              WindowEvents& events);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    void setBounds(const Rect& client) override;
    void show() override;
    void hide() override;
    void setTopMost(bool topMost) override;
    void setFocus() override;
    void setCapture(bool capture) override;
    void setTitle(const std::string& utf8) override;
    void invalidate(const Rect& r) override;
    Surface& surface() override;
    /// A dialog frame's extents as the window manager tells them; none for
    /// the other frames.
    FrameExtents frameExtents() override;

    Window xid() const { return m_window; }
    X11Window* parent() const { return m_parent; }
    /// The client rectangle, in the parent's client coordinates or the screen's.
    const Rect& bounds() const { return m_bounds; }
    bool isShown() const { return m_shown; }
    const RasterSurface& raster() const { return m_surface; }
    bool isTopLevel() const { return m_topLevel; }
    /// Shown, with every ancestor shown and the top-level mapped on the server.
    bool isViewable() const;
    /// True when this window or one of its ancestors is `other`.
    bool isWithin(const X11Window& other) const;
    /// The framework learns the window is active, as on taking the focus:
    /// once it is mapped, before any paint, as a shown window is activated
    /// before it is first painted.
    void activate();
    /// Called by the platform when the parent window is destroyed first
    /// (the server has then destroyed this X window too).
    void detachFromParent(const X11Window& parent);
    /// A top-level window moves into another container (a host's window or
    /// a miniature's stage), at the same place.
    void moveInto(Window container);

    /// An event the server addressed to this window (keys aside).
    void handleEvent(XEvent& event);
    /// A key event for this window, which holds the keyboard focus.
    void handleKey(XKeyEvent& event);
    WindowEvents& events() { return m_events; }
    bool needsPaint() const { return isViewable() && !m_invalid.isEmpty(); }
    /// Runs the controls' paint for the part waiting for it.
    void paint();
    /// Sends what changed on the surface since the last push.
    void pushChanges();
    /// Whether what changed may go out now: the window is shown and no
    /// paint waits. A window not shown counts meanwhile as wholly changed
    /// and notes nothing, since all of it goes out once it is shown.
    bool changesReady();
    /// The rectangles (client coordinates) holding what changed on the
    /// surface since they were last taken; once changesReady().
    const std::vector<Rect>& takeChanges();
    /// The invisible cursor while the cursor display count is negative (top-level windows).
    void setCursorHidden(bool hidden);
    /// Fits the surface to what the window can show now; called when the
    /// window or its parent moved, changed size, or was shown or hidden.
    void updateShownArea();
    /// Takes anew the parts that windows above cover; what they no longer
    /// cover is painted again.
    void updateCovered();
    /// A borderless window in the topmost band, once mapped, holds the keyboard.
    void grabKeyboardIfTopMost();

private:
    void setSizeHints(const Rect& client);
    void setWindowManagerHints(const WindowParams& params);
    void releaseKeyboard();
    void handleConfigure(const XConfigureEvent& event);
    void handleButton(const XButtonEvent& event);
    void handleFocus(const XFocusChangeEvent& event);
    Rect clientRect() const;
    /// The part of the client area on the screen, within the parent's (client coordinates).
    Rect visibleArea() const;
    /// Fits the surface, and every window's covered parts, after this
    /// window changed place, size or visibility.
    void updateWithParent();
    /// The shared segment of the top-level window's pixels, if they are in one.
    const XShmSegmentInfo* segment() const;

    X11Platform& m_platform;
    Display* m_display;
    WindowEvents& m_events;
    X11Window* m_parent;
    const bool m_topLevel;
    const WindowParams::Frame m_frame;
    Window m_window = 0;
    bool m_inRootWindow;  // a top-level window in the root window
    Rect m_bounds;  // the client rectangle last asked for or reported (parent or screen coordinates)
    X11PixelStore m_pixels;  // a top-level window's block
    RasterSurface m_surface;
    std::vector<Rect> m_pushed;  // the rectangles of one push, kept for their capacity
    bool m_shown = false;
    bool m_mapped = false;      // top-level: the server reported it mapped
    bool m_topMost = false;
    bool m_keyboardGrabbed = false;
    bool m_captured = false;
    Rect m_invalid;             // waiting for a paint
    Rect m_resend;  // exposed or painted: to be sent again from the surface
    unsigned long m_configureSerial = 0;  // our last size change
};

}  // namespace hl
