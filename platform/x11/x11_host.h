#pragma once
// The window another program owns, into which an embedded saver draws.
#include <signal.h>

#include "platform/x11/xlib.h"

#include "core/geometry.h"
#include "platform/x11/host_switches.h"
#include "platform/x11/x11_display.h"

namespace hl {

/// Blocks SIGTERM and SIGINT, so that from now on they wait to be read from
/// the host's signalfd instead of ending the process; returns the two.
sigset_t holdTerminationSignals();

/// The host window of an embedded run (a screensaver daemon's window, any
/// window named by id, or the root window) and what ends such a run.
///
/// It follows the host's size and learns of its destruction through the
/// host's StructureNotify events. SIGTERM and SIGINT are blocked and read
/// from a signalfd that the message loop polls beside the X connection.
/// Hosts narrower or lower than the saver's design size get a miniature:
/// the saver then lives in an unmapped stage window of the size of the
/// monitor that holds most of the host window.
class X11Host {
public:
    /// What a host event meant.
    enum class Change { None, Resized, Destroyed };

    /// Finds the window; throws HostSwitchError naming the id when it is
    /// malformed or names no window.
    X11Host(const X11Display& display, const HostWindowRequest& request);
    ~X11Host();
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    Window window() const { return m_window; }
    /// The host window's current size.
    Size size() const { return m_size; }
    /// For a miniature, the size the saver is laid out at: that of the
    /// monitor that held most of the host window when the run began.
    Size monitorSize() const { return m_monitorSize; }
    /// True when the saver is drawn at screen size and shown scaled down.
    bool miniature() const { return m_stage != 0; }
    /// The window the saver's top-level window is made in: the host, or
    /// the unmapped stage of a miniature.
    Window saverParent() const { return miniature() ? m_stage : m_window; }

    /// Takes an event about the host window (any other gives Change::None).
    Change handleEvent(const XEvent& event);
    /// The descriptor that becomes readable on SIGTERM or SIGINT.
    int signalFd() const { return m_signalFd; }
    /// True once a terminating signal has been read from signalFd().
    bool takeSignal();

private:
    Size hostMonitorSize() const;

    const X11Display& m_display;
    Window m_window = 0;
    Size m_size;
    Size m_monitorSize;
    Window m_stage = 0;
    int m_signalFd = -1;
};

}  // namespace hl
