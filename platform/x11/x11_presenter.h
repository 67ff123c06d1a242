#pragma once
// A top-level window's pixels put on its own X window.
#include <span>

#include "platform/linux/presenter.h"
#include "platform/x11/x11_image_pusher.h"
#include "platform/x11/xlib.h"

namespace hl {

/// Shows a top-level window's pixels, its child windows' within them, on
/// its X window: each rectangle goes through the display's pusher (the
/// MIT-SHM staging area, or plain puts) and covers the child windows too.
class X11Presenter : public Presenter {
public:
    X11Presenter(X11ImagePusher& pusher, Drawable target) : m_pusher(pusher), m_target(target) {}

    void resize(Size, const Rect&) override {}
    void present(const RasterSurface& pixels, std::span<const Rect> rects) override {
        const auto read = [&pixels](const Rect& r, std::uint32_t* to, int stride) { pixels.readPixels(r, to, stride); };
        m_pusher.push(m_target, pixels.area(), read, rects);
    }

private:
    X11ImagePusher& m_pusher;
    Drawable m_target;
};

}  // namespace hl
