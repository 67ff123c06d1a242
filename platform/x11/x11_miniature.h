#pragma once
// The saver shown scaled down in a host window smaller than its design size.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/area_average.h"
#include "gfx/damage_list.h"
#include "gfx/raster_surface.h"
#include "platform/linux/raster_window.h"
#include "platform/x11/xlib.h"
#include "ui/platform.h"

namespace hl {

class X11Platform;
class X11Window;

/// The saver's windows laid out at the screen's size in an unmapped stage
/// window, and a view of the host's size inside the host window that shows
/// them composed and scaled down by area averaging. The saver's windows
/// hand the miniature the rectangles their drawing changed instead of
/// sending them to the server; once a period the view composes and scales
/// again only the part of it those touch (so a frame costs what changed,
/// the whole screen at most), and its own changed pixels go to the server
/// like any window's. A frame that falls behind is not made up: the next
/// one takes everything changed since. Resizing or showing the view draws
/// all of it.
class X11Miniature : public WindowEvents {
public:
    X11Miniature(X11Platform& platform, Window host, Size hostSize, Size screenSize);
    ~X11Miniature() override;
    X11Miniature(const X11Miniature&) = delete;
    X11Miniature& operator=(const X11Miniature&) = delete;

    /// The unmapped window of the screen's size the saver's top-level windows live in.
    Window stage() const { return m_stage; }
    /// The stage's size: the size the saver is laid out at.
    Size screenSize() const { return m_screenSize; }
    /// True for the miniature's own window, which lives in the host.
    bool isView(const RasterWindow& window) const;
    /// The host window changed its size: the view follows.
    void hostResized(Size size);
    /// Takes what a window on the stage changed since it was last asked, to
    /// be shown in the next frame.
    void takeChanges(X11Window& window);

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
    /// Shows the changes taken since the last frame.
    void showChanges();
    /// Composes, scales and puts on the view the part `r` of it.
    void draw(const Rect& r);
    /// Draws every shown window of the saver that lies in `r` (screen
    /// coordinates) into m_screen at its place.
    void compose(const Rect& r);

    X11Platform& m_platform;
    Window m_stage = 0;
    Size m_screenSize;
    std::vector<std::uint32_t> m_screen;  // the composed saver, 0x00RRGGBB
    std::vector<std::uint32_t> m_scaled;  // the composed saver at the view's size
    AreaAverageScaler m_scaler;
    DamageList m_changed;                 // parts of the view to draw in the next frame
    std::vector<Rect> m_rects;            // kept for their capacity
    std::unique_ptr<X11Window> m_view;
    TimerId m_frames = 0;
};

}  // namespace hl
