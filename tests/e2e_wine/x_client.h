#pragma once
// A test's connection to its virtual display: windows, pixels and input.
#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "gfx/image.h"

struct _XDisplay;

namespace hl {

/// A window on the display, as the tests look for them.
struct XWindowInfo {
    unsigned long id = 0;
    Rect bounds;  // on the screen
    std::string name;
};

/// Connects to an X display to find the windows shown on it, read its
/// pixels, and drive the pointer and the keyboard through XTest as a user would.
class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return m_display != nullptr; }

    /// The viewable windows that are direct children of the root window.
    std::vector<XWindowInfo> topLevelWindows();
    /// The viewable top-level window with the given name, if any.
    std::optional<XWindowInfo> findWindow(const std::string& name);

    /// The screen's pixels in a rectangle.
    Image capture(const Rect& r);
    Rgb pixel(Point p);

    void moveTo(Point p);
    /// Presses (true) or releases a pointer button: 1 left, 2 middle, 3 right, 4 and 5 the wheel.
    void button(int number, bool down);
    /// Presses and releases a pointer button.
    void click(int number);
    /// Presses the keys in order and releases them in reverse order (X keysyms).
    void keys(const std::vector<unsigned long>& keysyms);

    /// True when the pointer's cursor image has no visible pixel.
    bool cursorHidden();

    /// Asks a window to close as a window manager's close box does (WM_DELETE_WINDOW).
    void sendDeleteWindow(unsigned long window);

private:
    void sync();

    _XDisplay* m_display = nullptr;
};

}  // namespace hl
