/*
 * Shows a screen-sized scene scaled down inside a small host window. Changes in the program's
 * windows are translated to the stage, mapped to view coordinates and collected until a timer
 * draws them. Drawing rebuilds the affected part of the screen from the top-level windows' pixels,
 * averages it down and writes it to the view's surface. Paint requests for the view take the same
 * path at once, without waiting for the timer.
 */
#include "platform/x11/x11_miniature.h"

#include <algorithm>

#include "platform/x11/x11_platform.h"
#include "platform/x11/x11_window.h"

namespace hl {

namespace {

// How often the view shows what changed (ms).
constexpr unsigned kFramePeriod = 1000;

Window createStage(const X11Display& display, Size size) {
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = kNoResource;
    attributes.border_pixel = 0;
    attributes.colormap = display.colormap();
    // X refuses windows of zero width or height, hence the minimum of 1.
    return XCreateWindow(display.display(), display.root(), 0, 0, unsigned(std::max(1, size.width)),
                         unsigned(std::max(1, size.height)), 0, display.depth(), InputOutput, display.visual(),
                         CWBackPixmap | CWBorderPixel | CWColormap, &attributes);
}

}  // namespace

X11Miniature::X11Miniature(X11Platform& platform, Window host, Size hostSize, Size screenSize)
    : m_platform(platform),
      m_stage(createStage(platform.display(), screenSize)),
      m_screenSize(screenSize),
      m_screen(std::size_t(screenSize.width) * std::size_t(screenSize.height)),
      m_scaled(std::size_t(hostSize.width) * std::size_t(hostSize.height)),
      m_scaler(screenSize, hostSize) {
    WindowParams params;
    params.frame = WindowParams::Frame::None;
    params.bounds = Rect{0, 0, hostSize.width, hostSize.height};
    // The view is handed *this, so it is made in the body, when the buffers and the scaler already
    // exist.
    m_view = std::make_unique<X11Window>(platform, params, nullptr, host, *this);
    m_view->show();
    m_frames = platform.startTimer(kFramePeriod, [this] { showChanges(); });
}

X11Miniature::~X11Miniature() {
    // The timer's callback draws on the view, so it is stopped before the view goes. The stage
    // goes last; destroying it takes any child windows it still has with it.
    m_platform.stopTimer(m_frames);
    m_view.reset();
    XDestroyWindow(m_platform.display().display(), m_stage);
}

// Compared by address; while the constructor is still making the view, m_view is null and this is
// false for any window.
bool X11Miniature::isView(const RasterWindow& window) const { return &window == m_view.get(); }

// The pixel buffer and the scaler are not touched here; nativeResized remakes them for the new
// size.
void X11Miniature::hostResized(Size size) { m_view->setBounds(Rect{0, 0, size.width, size.height}); }

void X11Miniature::takeChanges(X11Window& window) {
    if (!window.changesReady()) return;
    const std::vector<Rect>& changed = window.takeChanges();
    // The window's place on the stage, which is the screen.
    Point at{0, 0};
    for (const RasterWindow* w = &window; w != nullptr; w = w->parent()) {
        // Adds up the offsets of the window and its parents: a child at (10, 20) in a top-level
        // window at (100, 50) puts its own corner at (110, 70).
        at = Point{at.x + w->bounds().left, at.y + w->bounds().top};
    }
    for (const Rect& r : changed) {
        // Stored in view coordinates, so these rectangles hold for the current scaler alone.
        const Rect part = m_scaler.targetOf(r.offset(at.x, at.y));
        if (!part.isEmpty()) m_changed.add(part);
    }
}

void X11Miniature::showChanges() {
    m_changed.take(m_rects);
    for (const Rect& r : m_rects) draw(r);
}

void X11Miniature::draw(const Rect& r) {
    const Size size = m_scaler.targetSize();
    // The clip keeps the indexing into m_scaled below within its bounds, whatever rectangle a
    // paint request brings.
    const Rect part = r.intersect(Rect{0, 0, size.width, size.height});
    if (part.isEmpty()) return;
    // Only the screen area that feeds this part is rebuilt, and it must be done before scaling
    // reads m_screen.
    compose(m_scaler.sourceOf(part));
    m_scaler.scale(PixelBlock{m_screen.data(), m_screenSize, m_screenSize.width},
                   PixelBlock{m_scaled.data(), size, size.width}, part);
    Surface& view = m_view->surface();
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            const std::uint32_t p = m_scaled[std::size_t(y) * std::size_t(size.width) + std::size_t(x)];
            // The narrowing casts cut out the channels: 0x123456 gives 0x12, 0x34 and 0x56.
            view.setPixel(Point{x, y}, Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
        }
    }
}

void X11Miniature::compose(const Rect& r) {
    const Rect stage = r.intersect(Rect{0, 0, m_screenSize.width, m_screenSize.height});
    if (stage.isEmpty()) return;
    const auto row = [this](int y, int x) {
        // An iterator rather than a reference, because the fill below also asks for the position
        // just past a row's end.
        return m_screen.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(m_screenSize.width) + std::size_t(x));
    };
    // What no window covers is black.
    for (int y = stage.top; y < stage.bottom; ++y) std::fill(row(y, stage.left), row(y, stage.right), 0u);
    // A top-level window's pixels hold its child windows too; later
    // windows land on top.
    for (const auto& [key, window] : m_platform.tree().windows()) {
        // The view is left out, or the miniature would be drawn into itself.
        if (isView(*window) || !window->isTopLevel() || !window->isViewable()) continue;
        const Rect place = window->bounds();
        const RasterSurface& surface = window->raster();
        // Only the part the window holds pixels for.
        const Rect held = surface.area().offset(place.left, place.top);
        // `shown` is in stage coordinates and is moved back into the window's own for reading:
        // with a window at (100, 50), stage point (120, 60) is its pixel (20, 10).
        const Rect shown = stage.intersect(place).intersect(held);
        if (shown.isEmpty()) continue;
        // The stride is the screen's width, so the rows land in place in m_screen.
        surface.readPixels(shown.offset(-place.left, -place.top), &*row(shown.top, shown.left), m_screenSize.width);
    }
}

// Draws from the windows' present pixels, so it does not depend on which changes are still
// waiting.
void X11Miniature::nativePaint(const Rect& dirty) { draw(dirty); }

void X11Miniature::nativeResized(Size client) {
    // The buffer and the scaler change together: draw uses the scaler's target size as the row
    // length of m_scaled. The screen buffer stays, as the stage keeps its size.
    m_scaled.assign(std::size_t(client.width) * std::size_t(client.height), 0);
    m_scaler = AreaAverageScaler(m_screenSize, client);
    // The parts waiting were measured at the old size; the resized view is drawn whole.
    m_changed.take(m_rects);
}

}  // namespace hl
