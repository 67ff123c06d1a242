#pragma once
// The window another program owns, into which an embedded saver draws.
#include "platform/x11/xlib.h"

#include "core/geometry.h"
#include "core/host_window.h"
#include "platform/x11/x11_display.h"

namespace hl {

/// The host window of an embedded run (a screensaver daemon's window, any
/// window named by id, the root window, or with -window an ordinary window
/// of the program's own). It follows the host's size and learns of its
/// destruction through the host's StructureNotify events, and of a request
/// to close its own window through WM_DELETE_WINDOW.
class X11Host {
public:
    /// What a host event meant.
    enum class Change { None, Resized, Destroyed, Closed };

    /// Finds the window, or opens the program's own at `designSize`, the
    /// saver's design client size in logical pixels (smaller hosts show a
    /// miniature); throws std::runtime_error naming the id when it is
    /// malformed or names no window.
    X11Host(const X11Display& display, const HostWindowRequest& request, Size designSize);
    ~X11Host();
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    Window window() const { return m_window; }
    /// True for the program's own window (-window): input reaches the
    /// saver, which ends on it as in saver mode.
    bool ownWindow() const { return m_own; }
    /// The host window's current size.
    Size size() const { return m_size; }
    /// The size the saver is laid out at in a miniature: that of the
    /// monitor that holds most of the host window.
    Size screenSize() const;
    /// True when the host is narrower or lower than the saver's design
    /// size at the display's device scale: the saver is then drawn at
    /// screen size and shown scaled down.
    bool needsMiniature() const;

    /// Takes an event about the host window (any other gives Change::None).
    Change handleEvent(const XEvent& event);

private:
    const X11Display& m_display;
    Window m_window = 0;
    bool m_own = false;
    Size m_size;
    Size m_designSize;
};

}  // namespace hl
