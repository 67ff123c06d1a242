#pragma once
// A native window of the X11 backend: an X window with a back buffer.
#include <string>
#include <vector>

#include "platform/x11/xlib.h"

#include "platform/linux/presenter.h"
#include "platform/linux/raster_window.h"
#include "platform/x11/x11_presenter.h"

namespace hl {

class X11Platform;

/// Where a top-level X11Window is made and how it stands there.
struct X11Placement {
    /// The root window, a host's window or a miniature's stage.
    Window container = 0;
    /// In a host's window: the host decides, so the window asks for no
    /// topmost band and no focus, and lies above the host's own children
    /// (below every window when the host is the root window).
    bool hosted = false;
    /// Input reaches the window: not inside another program's window.
    bool takesInput = true;
};

/// A top-level window or a windowed control's child window, as an X
/// window. After each message the platform calls a top-level window's
/// pushChanges(), which hands the pixels that changed in it and the
/// windows within it to its presenter; an Expose is answered from the
/// surface without painting again. A top-level window holds what lies on
/// the screen.
///
/// Frame::None windows are override-redirect: they are placed exactly where
/// asked with or without a window manager. While in the topmost band they
/// raise themselves whenever something covers them and hold the keyboard,
/// so that keys reach them whatever a window manager does with the focus.
/// Frame::Dialog windows are managed: fixed size through min = max size
/// hints, a title, and WM_DELETE_WINDOW as the close box.
///
/// A hosted window never takes the keyboard or the band above the others;
/// the framework is told it is active once it is mapped.
class X11Window : public RasterWindow {
public:
    /// A top-level window (no parent) is made as `placement` says; its
    /// pixels go to its own X window until presentThrough() says otherwise.
    X11Window(X11Platform& platform, const WindowParams& params, X11Window* parent, const X11Placement& placement,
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
    void moveInto(const X11Placement& placement);
    /// A top-level window's pixels go to `presenter` from now on, or with
    /// null to its own X window again; the presenter outlives the window
    /// or this choice.
    void presentThrough(Presenter* presenter);

    /// An event the server addressed to this window (keys aside).
    void handleEvent(XEvent& event);
    /// A key event for this window, which holds the keyboard focus.
    void handleKey(XKeyEvent& event);
    /// A top-level window presents what changed in it and the windows
    /// within it since the last push.
    void pushChanges();
    /// The invisible cursor while the cursor display count is negative (top-level windows).
    void setCursorHidden(bool hidden);
    /// A borderless window in the topmost band, once mapped, holds the keyboard.
    void grabKeyboardIfTopMost();

private:
    /// The screen, in the coordinates of a top-level window's bounds.
    Rect container() const override;
    bool topLevelViewable() const override { return m_mapped; }
    void refit(Size size, const Rect& area) override;
    void pixelsLost() override { m_resend = Rect{}; }
    /// The whole painted part goes out, even pixels the paint left alone.
    void painting(const Rect& dirty) override { m_resend = m_resend.unite(dirty); }

    void setSizeHints(const Rect& client);
    void setWindowManagerHints(const WindowParams& params);
    void releaseKeyboard();
    void handleConfigure(const XConfigureEvent& event);
    void handleButton(const XButtonEvent& event);
    void handleFocus(const XFocusChangeEvent& event);
    /// Whether what changed may go out now: the window is shown and no
    /// paint waits. A window not shown counts meanwhile as wholly changed
    /// and notes nothing, since all of it goes out once it is shown.
    bool changesReady();
    /// Adds the rectangles holding what changed on the surface since they
    /// were last taken, at `origin`; once changesReady().
    void takeChanges(Point origin, std::vector<Rect>& into);

    X11Platform& m_platform;
    Display* m_display;
    const WindowParams::Frame m_frame;
    X11Placement m_placement;  // a top-level window's
    Window m_window = 0;
    X11Presenter m_onWindow;   // a top-level window's pixels on its X window
    Presenter* m_presenter;
    std::vector<Rect> m_taken;   // one window's changes, kept for their capacity
    std::vector<Rect> m_pushed;  // a top-level window's push of its tree, kept for its capacity
    bool m_mapped = false;      // top-level: the server reported it mapped
    bool m_topMost = false;
    bool m_keyboardGrabbed = false;
    bool m_captured = false;
    Rect m_resend;  // exposed or painted: to be sent again from the surface
    unsigned long m_configureSerial = 0;  // our last size change
};

}  // namespace hl
