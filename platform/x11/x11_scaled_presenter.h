#pragma once
// A top-level window laid out at the screen's size, shown scaled down in a
// host window smaller than its design.
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/damage_list.h"
#include "gfx/scaled_picture.h"
#include "platform/linux/presenter.h"
#include "platform/x11/xlib.h"
#include "ui/platform.h"

namespace hl {

class X11Platform;

/// Shows the saver's top-level windows, laid out at the screen's size from
/// the corner of an unmapped stage, in a view of the host's size inside the
/// host window, scaled down by area averaging. What the windows present is
/// copied into a picture of the screen's size and noted; once a period the
/// view scales anew only the parts of it that those touch (so a frame costs
/// what changed, the whole screen at most) and puts them. A frame that falls
/// behind is not made up: the next one takes everything changed since. The
/// host resized, the view is drawn whole; exposed, it is put again as it was.
class X11ScaledPresenter : public Presenter {
public:
    X11ScaledPresenter(X11Platform& platform, Window host, Size hostSize, Size screenSize);
    ~X11ScaledPresenter() override;
    X11ScaledPresenter(const X11ScaledPresenter&) = delete;
    X11ScaledPresenter& operator=(const X11ScaledPresenter&) = delete;

    void resize(Size size, const Rect& area) override;
    void present(const RasterSurface& pixels, std::span<const Rect> rects) override;

    /// The host window changed its size: the view follows.
    void hostResized(Size size);
    /// Takes an event for the view; false for any other window's.
    bool handleEvent(const XEvent& event);

private:
    /// Scales anew and puts the parts changed since the last frame.
    void showChanges();
    /// Scales anew the part `r` of the view and puts it.
    void draw(const Rect& r);
    /// Puts the part `r` of the view as it is.
    void put(const Rect& r);

    X11Platform& m_platform;
    Window m_view = 0;
    Size m_screenSize;
    std::vector<std::uint32_t> m_screen;  // what the windows presented, 0x00RRGGBB
    ScaledPicture m_picture;               // m_screen at the view's size
    DamageList m_changed;                  // parts of the view to draw in the next frame
    std::vector<Rect> m_rects;             // kept for their capacity
    TimerId m_frames = 0;
};

}  // namespace hl
