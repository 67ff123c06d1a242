#pragma once
// An end-to-end test's own connection to its X display: windows, pixels and input.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "gfx/image.h"

struct _XDisplay;

namespace hl {

/// A viewable top-level window on the display, as the tests look for them.
struct XWindowInfo {
    unsigned long id = 0;  // the X window
    Rect bounds;           // on the screen
    std::string name;
};

/// Connects to an X display before the program under test starts. It keeps
/// every top-level window mapped from then on, finds the windows shown, reads
/// the screen's pixels and the cursor image back, and drives the pointer and
/// the keyboard through XTest as a user would. Window ids are X windows.
class XTestClient {
public:
    explicit XTestClient(const std::string& display);
    ~XTestClient();
    XTestClient(const XTestClient&) = delete;
    XTestClient& operator=(const XTestClient&) = delete;

    /// False when the display could not be opened; nothing else works then.
    bool connected() const { return m_display != nullptr; }

    /// The viewable windows that are direct children of the root window.
    std::vector<XWindowInfo> topLevelWindows();
    /// The viewable top-level window with the given name, if any.
    std::optional<XWindowInfo> findWindow(const std::string& name);
    /// Top-level windows mapped since the connection was made, oldest first.
    const std::vector<unsigned long>& mappedWindows();
    /// Waits for the first top-level window to be mapped.
    std::optional<unsigned long> waitForMappedWindow(std::chrono::milliseconds timeout);
    /// A window's client rectangle on the screen.
    Rect bounds(unsigned long window);
    /// The viewable window with the given name anywhere below the root,
    /// such as a client window a window manager has put into its frame.
    std::optional<unsigned long> findClientWindow(const std::string& name);
    /// The rectangle, border included, of the root's child that holds the
    /// window: its frame under a reparenting window manager, else itself.
    Rect frameBounds(unsigned long window);
    /// A window's property of 32-bit items (CARDINAL, WINDOW, ATOM); empty
    /// when it has none. Window 0 is the root window.
    std::vector<long> property32(unsigned long window, const std::string& name);
    std::string title(unsigned long window);

    /// The screen's pixels in a rectangle, whatever the screen's depth.
    Image capture(const Rect& r);
    Rgb pixel(Point p);
    /// True when the pointer's cursor image has no visible pixel.
    bool cursorHidden();
    /// The window holding the keyboard focus (XGetInputFocus): a window,
    /// the root window, or 0 (None) or 1 (PointerRoot).
    unsigned long focus();

    void moveTo(Point p);
    /// Presses or releases a pointer button: 1 left, 2 middle, 3 right, 4 to 7 the wheel.
    void press(unsigned button);
    void release(unsigned button);
    void click(unsigned button);
    /// Presses the keys in order and releases them in reverse order (X keysyms).
    void keys(const std::vector<unsigned long>& keysyms);
    /// Asks a window to close as a window manager's close box does (WM_DELETE_WINDOW).
    void sendDeleteWindow(unsigned long window);
    /// Maps a plain black window of the test's own at the given place;
    /// returns its id.
    unsigned long mapBlackWindow(const Rect& r);
    void resizeWindow(unsigned long window, Size size);
    /// Resizes a window to each size in turn, all requests sent at once.
    void resizeInBurst(unsigned long window, const std::vector<Size>& sizes);
    void destroyWindow(unsigned long window);
    /// Makes the windows of this connection outlive it, until the server
    /// ends (the close-down mode RetainPermanent).
    void keepWindowsAfterClose();
    /// Sets the resource database the server holds for its clients (what
    /// xrdb loads), such as "Xft.dpi: 192".
    void setResources(const std::string& resources);

private:
    void sync();
    void collectEvents();

    _XDisplay* m_display = nullptr;
    std::vector<unsigned long> m_mapped;
};

}  // namespace hl
