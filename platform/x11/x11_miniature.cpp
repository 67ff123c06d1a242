#include "platform/x11/x11_miniature.h"

#include <algorithm>

#include "gfx/area_average.h"
#include "platform/x11/x11_platform.h"
#include "platform/x11/x11_window.h"

namespace hl {

namespace {

// How often the miniature is drawn anew (ms).
constexpr unsigned kRefreshInterval = 1000;

}  // namespace

X11Miniature::X11Miniature(X11Platform& platform, Window host, Size hostSize, Size screenSize)
    : m_platform(platform),
      m_screenSize(screenSize),
      m_screen(std::size_t(screenSize.width) * std::size_t(screenSize.height)) {
    WindowParams params;
    params.frame = WindowParams::Frame::None;
    params.bounds = Rect{0, 0, hostSize.width, hostSize.height};
    m_view = std::make_unique<X11Window>(platform, params, nullptr, host, *this);
    m_view->show();
    m_refresh = platform.startTimer(kRefreshInterval, [this] {
        const Size size = m_view->raster().size();
        m_view->invalidate(Rect{0, 0, size.width, size.height});
    });
}

X11Miniature::~X11Miniature() { m_platform.stopTimer(m_refresh); }

void X11Miniature::hostResized(Size size) { m_view->setBounds(Rect{0, 0, size.width, size.height}); }

void X11Miniature::composeSaver() {
    const Rect stage{0, 0, m_screenSize.width, m_screenSize.height};
    // A top-level window's pixels hold its child windows too; later
    // windows land on top.
    for (const auto& [id, window] : m_platform.windows()) {
        if (window == m_view.get() || !window->isTopLevel() || !window->isViewable()) continue;
        const Rect place = window->bounds();
        const RasterSurface& surface = window->raster();
        // Only the part the window holds pixels for.
        const Rect held = surface.area().offset(place.left, place.top);
        const Rect shown = place.intersect(stage).intersect(held);
        if (shown.isEmpty()) continue;
        for (int y = shown.top; y < shown.bottom; ++y) {
            const std::uint32_t* from = surface.data() + std::size_t(y - held.top) * std::size_t(surface.stride()) +
                                        std::size_t(shown.left - held.left);
            std::copy(from, from + shown.width(),
                      m_screen.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(m_screenSize.width) +
                                                        std::size_t(shown.left)));
        }
    }
}

void X11Miniature::nativePaint(const Rect&) {
    const Size size = m_view->raster().size();
    if (size.width <= 0 || size.height <= 0) return;
    composeSaver();
    m_scaled.resize(std::size_t(size.width) * std::size_t(size.height));
    scaleAreaAverage(PixelBlock{m_screen.data(), m_screenSize, m_screenSize.width},
                     PixelBlock{m_scaled.data(), size, size.width});
    if (m_image.size() != size) m_image = Image(size.width, size.height);
    for (std::size_t i = 0; i < m_scaled.size(); ++i) {
        const std::uint32_t p = m_scaled[i];
        m_image.pixels[i] = Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
    }
    m_view->surface().putImage(m_image, Point{0, 0});
}

void X11Miniature::nativeResized(Size) {}

}  // namespace hl
