#pragma once
// The test's own connection to the X server: it watches, reads and types.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace hl::e2e {

/// A colour read back from the screen.
struct Pixel {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

/// A window's place on the screen.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A connection opened before the program starts. It records every
/// top-level window mapped on the screen, reads pixels and the cursor image
/// back, and sends real input through XTest.
class XTestClient {
public:
    explicit XTestClient(const std::string& display);
    ~XTestClient();
    XTestClient(const XTestClient&) = delete;
    XTestClient& operator=(const XTestClient&) = delete;

    /// Top-level windows mapped so far, oldest first.
    const std::vector<Window>& mappedWindows();
    /// Waits for the first top-level window to be mapped.
    std::optional<Window> waitForMappedWindow(std::chrono::milliseconds timeout);

    WindowGeometry geometry(Window window);
    std::string title(Window window);
    Pixel pixel(int x, int y);
    /// True when the cursor now shown has no visible pixel.
    bool cursorInvisible();

    void moveTo(int x, int y);
    void press(unsigned button);
    void release(unsigned button);
    void click(unsigned button);
    /// Presses and releases the key of a keysym.
    void tapKey(unsigned long keysym);
    /// What a window manager's close box sends: WM_PROTOCOLS / WM_DELETE_WINDOW.
    void sendDeleteWindow(Window window);
    /// Maps a plain black window of the test's own at the given place.
    void mapBlackWindow(int x, int y, int width, int height);

private:
    void collectEvents();

    Display* m_display;
    std::vector<Window> m_mapped;
};

}  // namespace hl::e2e
