/*
 * Keeps a screen-sized copy of what is presented and shows it scaled in a view window of its own.
 * Pixels go from the presented surface into m_screen, from there through m_picture, and then by
 * the platform's pusher to the view. Presenting only copies and notes the touched parts; a timer
 * does the scaling and putting. Only a host resize draws at once, and an Expose skips the scaling.
 */
#include "platform/x11/x11_scaled_presenter.h"

#include <algorithm>

#include "platform/x11/x11_platform.h"

namespace hl {

namespace {

// How often the view shows what changed (ms).
constexpr unsigned kFramePeriod = 1000;

Rect whole(Size size) { return Rect{0, 0, size.width, size.height}; }

// The view: no input reaches it, and it covers the host's own children
// (below every window when the host is the root window).
Window createView(const X11Display& display, Window host, Size size) {
    Display* x = display.display();
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask;
    const Window view = display.createWindow(host, whole(size), attributes, CWEventMask);
    if (host == display.root()) {
        XLowerWindow(x, view);
    } else {
        XRaiseWindow(x, view);
    }
    XMapWindow(x, view);
    return view;
}

}  // namespace

X11ScaledPresenter::X11ScaledPresenter(X11Platform& platform, Window host, Size hostSize, Size screenSize)
    : m_platform(platform),
      m_view(createView(platform.display(), host, hostSize)),
      m_screenSize(screenSize),
      m_screen(std::size_t(screenSize.width) * std::size_t(screenSize.height)),
      m_picture(screenSize, hostSize) {
    // The callback holds a bare `this`, so the destructor stops the timer before anything it uses
    // goes away.
    m_frames = platform.startTimer(kFramePeriod, [this] { showChanges(); });
}

X11ScaledPresenter::~X11ScaledPresenter() {
    m_platform.stopTimer(m_frames);
    XDestroyWindow(m_platform.display().display(), m_view);
}

void X11ScaledPresenter::resize(Size, const Rect&) {
    // What the window held is gone: black until it presents anew.
    std::fill(m_screen.begin(), m_screen.end(), 0u);
    m_changed.add(whole(m_picture.size()));
}

void X11ScaledPresenter::present(const RasterSurface& pixels, std::span<const Rect> rects) {
    for (const Rect& rect : rects) {
        // Clipped to the source and to the screen, since the copy below writes straight into
        // m_screen: on a 1920 wide screen a rectangle at left 10, top 2 starts at element 2 * 1920
        // + 10 = 3850.
        const Rect r = rect.intersect(pixels.area()).intersect(whole(m_screenSize));
        if (r.isEmpty()) continue;
        pixels.readPixels(r, m_screen.data() + std::size_t(r.top) * std::size_t(m_screenSize.width) + std::size_t(r.left),
                          m_screenSize.width);
        // From here on the rectangle is in view coordinates, the ones m_changed holds.
        const Rect part = m_picture.partOf(r);
        if (!part.isEmpty()) m_changed.add(part);
    }
}

void X11ScaledPresenter::hostResized(Size size) {
    // X refuses a window of zero width or height, so the view stays at least 1 x 1.
    XResizeWindow(m_platform.display().display(), m_view, unsigned(std::max(1, size.width)),
                  unsigned(std::max(1, size.height)));
    // Replaced before the draw below, which clips to the picture's size and would otherwise use
    // the old one.
    m_picture = ScaledPicture(m_screenSize, size);
    // The parts waiting were measured at the old size; the resized view is drawn whole.
    m_changed.take(m_rects);
    draw(whole(size));
}

bool X11ScaledPresenter::handleEvent(const XEvent& event) {
    if (event.xany.window != m_view) return false;
    if (event.type == Expose) {
        const XExposeEvent& e = event.xexpose;
        put(Rect::fromBounds(e.x, e.y, e.width, e.height));
    }
    return true;
}

void X11ScaledPresenter::showChanges() {
    m_changed.take(m_rects);
    for (const Rect& r : m_rects) draw(r);
}

void X11ScaledPresenter::draw(const Rect& r) {
    const Rect part = r.intersect(whole(m_picture.size()));
    if (part.isEmpty()) return;
    // Scaling comes first: put() reads m_picture, never m_screen.
    m_picture.update(PixelBlock{m_screen.data(), m_screenSize, m_screenSize.width}, part);
    put(part);
}

void X11ScaledPresenter::put(const Rect& r) {
    const Rect area = whole(m_picture.size());
    const auto read = [this](const Rect& part, std::uint32_t* to, int stride) {
        m_picture.readPixels(part, to, stride);
    };
    m_platform.pusher().push(m_view, area, read, std::span<const Rect>(&r, 1));
}

}  // namespace hl
