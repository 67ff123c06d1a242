#pragma once
// A native window of the X11 backend: an X window with a back buffer.
#include <string>
#include <vector>

#include "platform/x11/xlib.h"

#include "platform/linux/raster_window.h"

namespace hl {

class X11Platform;

/// A top-level window or a windowed control's child window, as an X
/// window. The pixels that changed on its surface go to the server when
/// the platform calls pushChanges() after each message, and an Expose is
/// answered from the surface without painting again. A top-level window
/// holds what lies on the screen.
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
class X11Window : public RasterWindow {
public:
    /// A top-level window (no parent) is made in `container`: the root
    /// window, a host's window or a miniature's stage.
    X11Window(X11Platform& platform, const WindowParams& params, X11Window* parent, Window container,
              WindowEvents& events);
    ~X11Window() override;

    void setBounds(const Rect& client) override;
    void show() override;
    void hide() override;
    void setTopMost(bool topMost) override;
    void setFocus() override;
    void setCapture(bool capture) override;
    void setTitle(const std::string& utf8) override;
    /// A dialog frame's extents as the window manager tells them; none for
    /// the other frames.
    FrameExtents frameExtents() override;

    Window xid() const { return m_window; }
    /// The framework learns the window is active, as on taking the focus:
    /// once it is mapped, before any paint, as a shown window is activated
    /// before it is first painted.
    void activate();
    /// A top-level window moves into another container (a host's window or
    /// a miniature's stage), at the same place.
    void moveInto(Window container);

    /// An event the server addressed to this window (keys aside).
    void handleEvent(XEvent& event);
    /// A key event for this window, which holds the keyboard focus.
    void handleKey(XKeyEvent& event);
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
    /// A borderless window in the topmost band, once mapped, holds the keyboard.
    void grabKeyboardIfTopMost();

private:
    /// The screen, in the coordinates of a top-level window's bounds.
    Rect container() const override;
    bool topLevelViewable() const override { return m_mapped; }
    void pixelsLost() override { m_resend = Rect{}; }
    /// The whole painted part goes out, even pixels the paint left alone.
    void painting(const Rect& dirty) override { m_resend = m_resend.unite(dirty); }

    void setSizeHints(const Rect& client);
    void setWindowManagerHints(const WindowParams& params);
    void releaseKeyboard();
    void handleConfigure(const XConfigureEvent& event);
    void handleButton(const XButtonEvent& event);
    void handleFocus(const XFocusChangeEvent& event);

    X11Platform& m_platform;
    Display* m_display;
    const WindowParams::Frame m_frame;
    Window m_window = 0;
    bool m_inRootWindow;  // a top-level window in the root window
    std::vector<Rect> m_pushed;  // the rectangles of one push, kept for their capacity
    bool m_mapped = false;      // top-level: the server reported it mapped
    bool m_topMost = false;
    bool m_keyboardGrabbed = false;
    bool m_captured = false;
    Rect m_resend;  // exposed or painted: to be sent again from the surface
    unsigned long m_configureSerial = 0;  // our last size change
};

}  // namespace hl
