/*
 * Simulates a window system in memory: keys, pointer events, timers and monitor changes arrive as
 * method calls, and what the windows show is read back as images. An event method hands its event
 * to a window or handler and then calls processPending(), so posted callbacks and painting are
 * done by the time it returns. m_stack knows the windows' order, focus and capture, while
 * advance() steps m_clock from one timer wake-up to the next. Since handlers may destroy windows,
 * a window is checked with isAlive() before it is used again after such a call. Once postQuit() is
 * called, painting and timers stop, but posted callbacks still run.
 */
#include "platform/headless/headless_platform.h"

#include <utility>

#include "core/color.h"
#include "gfx/raster_surface.h"
#include "platform/headless/headless_window.h"

namespace hl {
namespace {

// The classic scheme's desktop colour shows where no window lies.
constexpr int desktopColorIndex = 1;

/// The monitors as given, each without an identity named by its place in
/// the list (1 for the first).
std::vector<Monitor> identified(std::vector<Monitor> monitors) {
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].id == MonitorId{}) monitors[i].id = MonitorId{i + 1};
    }
    return monitors;
}

/// The monitors the options give, the primary first.
std::vector<Monitor> optionMonitors(const HeadlessOptions& options) {
    // Neither case gives an empty list, which the constructor relies on when it calls front().
    if (!options.monitors.empty()) return identified(options.monitors);
    return {Monitor{Rect{0, 0, options.display.width, options.display.height}, options.pixelsPerInch, MonitorId{1}}};
}

/// The rectangle the monitors span.
Rect spannedRect(const std::vector<Monitor>& monitors) {
    Rect spanned;
    for (const Monitor& monitor : monitors) spanned = spanned.unite(monitor.bounds);
    return spanned;
}

}  // namespace

// The clock and the cursor count read m_options because the parameter has been moved from, so
// m_options has to be declared before them.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : m_options(std::move(options)),
      m_clock(m_options.start, m_options.runEveryTick),
      m_cursorCount(m_options.cursorCount) {
    // Stored back first, as the lines below and the later queries read the resolved list.
    m_options.monitors = optionMonitors(m_options);
    m_screen = std::make_unique<RasterSurface>(m_options.monitors.front().bounds.size(), m_fonts);
    m_stack.setScreen(spannedRect(m_options.monitors));
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::setMessageLoopScript(std::function<void()> script) { m_script = std::move(script); }

void HeadlessPlatform::runMessageLoop() {
    processPending();
    // Taken out of m_script before it runs, so it runs once: a nested runMessageLoop() finds none
    // and only drains what is pending.
    if (auto script = std::exchange(m_script, nullptr)) script();
    processPending();
}

void HeadlessPlatform::processPending() {
    for (;;) {
        // One callback runs per round, and painting waits until the queue is empty, so several
        // callbacks that change a window can share one paint.
        if (!m_posted.empty()) {
            auto callback = std::move(m_posted.front());
            // Removed before the call, since the callback may post others or enter
            // processPending() itself.
            m_posted.pop_front();
            callback();
            continue;
        }
        // Tested after the queue, so a quit drops the painting but not the callbacks already
        // posted.
        if (m_quitPosted) return;
        // Asked anew each round, as painting may change which windows still need it.
        RasterWindow* window = m_stack.tree().nextToPaint();
        if (!window) return;
        window->paint();
    }
}

// Time moves in steps so that a tick sees the time it was due. From 1000, advance(100) with
// wake-ups at 1050, 1100 and 1150 stops at the first two, and the third lies past the target.
void HeadlessPlatform::advance(unsigned ms) {
    const std::uint64_t target = m_clock.now() + ms;
    processPending();
    // As the Linux loop does: every timer due runs, then the clock sleeps
    // until the timers' next wake-up.
    while (!m_quitPosted) {
        if (m_clock.fireDue()) {
            // What a tick posted or asked to be painted is done before the clock moves on.
            processPending();
            continue;
        }
        const std::optional<std::uint64_t> wake = m_clock.nextWake();
        if (!wake || *wake > target) break;
        m_clock.moveTo(*wake);
    }
    // Reached even when no timer is left or a quit ended the loop early.
    m_clock.moveTo(target);
}

// The hover follows the window under the pointer even while another holds the capture and receives
// the event. The capture and the window's life are looked up after setHover(), which may change
// both. Null means that no window gets the event.
RasterWindow* HeadlessPlatform::pointerTarget(Point screen) {
    RasterWindow* under = m_stack.windowAt(screen);
    m_stack.setHover(under);
    if (m_stack.capture()) return m_stack.capture();
    return m_stack.isAlive(under) ? under : nullptr;
}

Point HeadlessPlatform::toClient(const RasterWindow& window, Point screen) const {
    const Point origin = m_stack.screenOrigin(window);
    return Point{screen.x - origin.x, screen.y - origin.y};
}

void HeadlessPlatform::keyDown(int vk, unsigned shift, char16_t ch) {
    RasterWindow* target = m_stack.focus();
    if (target) {
        // A key the window takes yields no character, and ch = 0 stands for a key that has none.
        const bool taken = target->events().nativeKeyDown(vk, shift);
        // The character goes to the window the key went to, if it still exists.
        if (!taken && ch != 0 && m_stack.isAlive(target)) target->events().nativeKeyPress(ch);
    }
    processPending();
}

void HeadlessPlatform::keyUp(int vk, unsigned shift) {
    if (RasterWindow* target = m_stack.focus()) target->events().nativeKeyUp(vk, shift);
    processPending();
}

void HeadlessPlatform::mouseMove(Point screen, unsigned shift) {
    if (RasterWindow* target = pointerTarget(screen))
        target->events().nativeMouseMove(shift | m_buttons, toClient(*target, screen));
    processPending();
}

void HeadlessPlatform::mouseDown(MouseButton button, Point screen, unsigned shift) {
    if (RasterWindow* target = pointerTarget(screen)) {
        // A press on an inactive top-level window activates it first.
        RasterWindow* top = &target->topLevel();
        // Focus already inside the same top-level window stays where it is, so pressing beside a
        // focused child does not take it away.
        if (m_stack.focus() == nullptr || top != &m_stack.focus()->topLevel()) m_stack.setFocus(top);
        // Added before the event goes out, so a press reports its own button as down; later moves
        // report it too.
        m_buttons |= buttonShiftState(button);
        // The change of focus may have destroyed the target.
        if (m_stack.isAlive(target))
            target->events().nativeMouseDown(button, shift | m_buttons, toClient(*target, screen));
    }
    processPending();
}

void HeadlessPlatform::mouseUp(MouseButton button, Point screen, unsigned shift) {
    // Cleared first, so a release does not report its own button, and cleared even when no window
    // is under the pointer.
    m_buttons &= ~buttonShiftState(button);
    if (RasterWindow* target = pointerTarget(screen))
        target->events().nativeMouseUp(button, shift | m_buttons, toClient(*target, screen));
    processPending();
}

void HeadlessPlatform::wheel(Point, int) { processPending(); }

void HeadlessPlatform::closeMessage(NativeWindow& window) {
    headless(window).events().nativeCloseRequest();
    processPending();
}

void HeadlessPlatform::applicationCloseMessage() {
    if (m_applicationClose) m_applicationClose();
    processPending();
}

void HeadlessPlatform::changeLocale(const LocaleSettings& locale) {
    // Stored before the handler runs, so that localeSettings() already gives it the new values.
    m_options.locale = locale;
    if (m_localeChanged) m_localeChanged();
    processPending();
}

void HeadlessPlatform::changeMonitors(std::vector<Monitor> monitors) {
    m_options.monitors = identified(std::move(monitors));
    // Both the list and the spanned area are renewed before the handler runs, as it may ask for
    // the monitors or move windows.
    m_stack.setScreen(spannedRect(m_options.monitors));
    if (m_monitorsChanged) m_monitorsChanged();
    processPending();
}

// The cast is not checked at run time: backendWindow() has to yield a HeadlessWindow, the kind
// createWindow() makes.
const HeadlessWindow& HeadlessPlatform::headless(const NativeWindow& window) {
    return static_cast<const HeadlessWindow&>(window.backendWindow());
}

Image HeadlessPlatform::screenshot() const {
    const Rect spanned = m_stack.screen();
    Image screen(spanned.width(), spanned.height(), classicSystemColor(desktopColorIndex));
    const auto shown = m_stack.shownTopLevel();
    // Goes from the last window to the first, so the first is composed last and covers the others.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const Point origin = m_stack.screenOrigin(**it);
        // The image starts at the spanned area's corner, which is negative with a monitor left of
        // the primary: with spanned.left = -1280, a window at x = -1200 lands in column 80.
        m_stack.compose(screen, **it, Point{origin.x - spanned.left, origin.y - spanned.top});
    }
    return screen;
}

Image HeadlessPlatform::monitorImage(const Monitor& monitor) const {
    const Rect spanned = m_stack.screen();
    const Image screen = screenshot();
    // From screen coordinates to the screenshot's; the monitor has to lie within the spanned area
    // for the reads below to stay inside the image.
    const Rect part = monitor.bounds.offset(-spanned.left, -spanned.top);
    Image image(part.width(), part.height());
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) image.at(x, y) = screen.at(part.left + x, part.top + y);
    return image;
}

Image HeadlessPlatform::clientImage(const NativeWindow& window) const {
    const HeadlessWindow& w = headless(window);
    Image image(w.bounds().width(), w.bounds().height());
    // Composed by itself, so other top-level windows in front of it do not show.
    m_stack.compose(image, w, Point{0, 0});
    return image;
}

std::vector<NativeWindow*> HeadlessPlatform::shownWindows() const {
    const auto shown = m_stack.shownTopLevel();
    return std::vector<NativeWindow*>(shown.begin(), shown.end());
}

bool HeadlessPlatform::isTopMost(const NativeWindow& window) const { return headless(window).isTopMost(); }

Rect HeadlessPlatform::screenBounds(const NativeWindow& window) const {
    const HeadlessWindow& w = headless(window);
    const Point origin = m_stack.screenOrigin(w);
    return Rect::fromBounds(origin.x, origin.y, w.bounds().width(), w.bounds().height());
}

const std::string& HeadlessPlatform::title(const NativeWindow& window) const { return headless(window).title(); }

MonitorId HeadlessPlatform::monitorOf(const NativeWindow& window) const { return headless(window).monitor(); }

NativeWindow* HeadlessPlatform::focusedWindow() const { return m_stack.focus(); }

std::unique_ptr<NativeWindow> HeadlessPlatform::createWindow(const WindowParams& params, NativeWindow* parent,
                                                             WindowEvents& events) {
    // The parent is cast directly, not through backendWindow(), so it has to be null or a
    // HeadlessWindow itself.
    return std::make_unique<HeadlessWindow>(m_stack, m_fonts, params,
                                            static_cast<HeadlessWindow*>(parent), events);
}

void HeadlessPlatform::postQuit() { m_quitPosted = true; }

// Only queued here; callbacks run in the order posted, at the next processPending().
void HeadlessPlatform::post(std::function<void()> callback) { m_posted.push_back(std::move(callback)); }

TimerId HeadlessPlatform::startTimer(unsigned intervalMs, std::function<void()> tick) {
    return m_clock.startTimer(intervalMs, std::move(tick));
}

void HeadlessPlatform::stopTimer(TimerId id) { m_clock.stopTimer(id); }

void HeadlessPlatform::skipTicks(TimerId id, unsigned count) { m_clock.skipTicks(id, count); }

unsigned HeadlessPlatform::takeSkippedTicks(TimerId id) { return m_clock.takeSkippedTicks(id); }

void HeadlessPlatform::shiftWallClock(std::int64_t ms) {
    m_clock.shiftWallClock(ms);
    processPending();
}

// Returns the count after the change, as ShowCursor() does on Windows, so two hides take two shows
// to undo.
int HeadlessPlatform::showCursor(bool show) { return show ? ++m_cursorCount : --m_cursorCount; }

Size HeadlessPlatform::primaryDisplaySize() { return m_options.monitors.front().bounds.size(); }

int HeadlessPlatform::pixelsPerInch() { return m_options.monitors.front().pixelsPerInch; }

std::vector<Monitor> HeadlessPlatform::monitors() { return m_options.monitors; }

// One handler is kept: a later call replaces it, and changeMonitors() skips an empty one.
void HeadlessPlatform::setMonitorChangeHandler(std::function<void()> handler) {
    m_monitorsChanged = std::move(handler);
}

bool HeadlessPlatform::hasFullColorDisplay() { return m_options.fullColor; }

Rgb HeadlessPlatform::systemColor(int index) { return classicSystemColor(index); }

Surface& HeadlessPlatform::screenSurface() { return *m_screen; }

SystemTime HeadlessPlatform::localTime() { return m_clock.localTime(); }

LocaleSettings HeadlessPlatform::localeSettings() { return m_options.locale; }

void HeadlessPlatform::setLocaleChangeHandler(std::function<void()> handler) { m_localeChanged = std::move(handler); }

void HeadlessPlatform::setApplicationCloseHandler(std::function<void()> handler) {
    m_applicationClose = std::move(handler);
}

}  // namespace hl
