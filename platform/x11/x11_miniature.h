#pragma once
// The saver shown scaled down in a host window smaller than its design size.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/image.h"
#include "platform/x11/xlib.h"
#include "ui/platform.h"

namespace hl {

class X11Platform;
class X11Window;

/// A window of the host's size inside the host window that shows the
/// saver's windows, laid out at the screen's size in an unmapped stage,
/// composed and scaled down by area averaging. It is drawn anew once a
/// second and whenever it is resized; its pixels go to the server like any
/// window's.
class X11Miniature : public WindowEvents {
public:
    X11Miniature(X11Platform& platform, Window host, Size hostSize, Size screenSize);
    ~X11Miniature() override;
    X11Miniature(const X11Miniature&) = delete;
    X11Miniature& operator=(const X11Miniature&) = delete;

    /// The host window changed its size: the miniature follows.
    void hostResized(Size size);

    void nativePaint(const Rect& dirty) override;
    void nativeResized(Size client) override;
    void nativeMouseDown(MouseButton, unsigned, Point) override {}
    void nativeMouseUp(MouseButton, unsigned, Point) override {}
    void nativeMouseMove(unsigned, Point) override {}
    void nativeMouseLeave() override {}
    bool nativeKeyDown(int, unsigned) override { return false; }
    void nativeKeyUp(int, unsigned) override {}
    void nativeKeyPress(char16_t) override {}
    void nativeFocus(bool) override {}
    void nativeCloseRequest() override {}

private:
    /// Draws every shown window of the saver into m_screen at its place.
    void composeSaver();

    X11Platform& m_platform;
    Size m_screenSize;
    std::vector<std::uint32_t> m_screen;  // the composed saver, 0x00RRGGBB
    std::vector<std::uint32_t> m_scaled;  // the same at the view's size
    Image m_image;                        // the scaled pixels on their way to the view
    std::unique_ptr<X11Window> m_view;
    TimerId m_refresh = 0;
};

}  // namespace hl
