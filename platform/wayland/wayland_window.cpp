#include "platform/wayland/wayland_window.h"

#include <algorithm>

#include "platform/linux/window_tree.h"
#include "platform/wayland/wayland_platform.h"

namespace hl {

namespace {

Size clientSize(const Rect& r) { return Size{std::max(0, r.width()), std::max(0, r.height())}; }

// Past this many rectangles the changes waiting for a buffer go as one.
constexpr std::size_t kMaxPendingRects = 256;

}  // namespace

WaylandWindow::WaylandWindow(WaylandPlatform& platform, const WindowParams& params, WaylandWindow* parent,
                             WindowEvents& events)
    : m_platform(platform),
      m_events(events),
      m_parent(parent),
      m_topLevel(parent == nullptr),
      m_frame(params.frame),
      m_title(params.title),
      m_monitor(params.monitor),
      m_bounds(Rect::fromBounds(params.bounds.left, params.bounds.top, clientSize(params.bounds).width,
                                clientSize(params.bounds).height)),
      m_buffers(platform.display().display(), platform.display().shm()),
      // Nothing is held until the window is shown. A top-level window draws
      // into the buffers the compositor reads, a child window into the
      // pixels of its top-level window.
      m_surface(clientSize(params.bounds), Rect{}, platform.fonts(), ChangeTracking::On,
                parent == nullptr ? &m_buffers : nullptr),
      m_id(platform.addWindow(*this)) {}

WaylandWindow::~WaylandWindow() {
    setCapture(false);
    m_platform.removeWindow(m_id, *this);
}

Rect WaylandWindow::clientRect() const { return Rect{0, 0, m_surface.size().width, m_surface.size().height}; }

void WaylandWindow::setBounds(const Rect& client) {
    const Size size = clientSize(client);
    m_bounds = Rect::fromBounds(client.left, client.top, size.width, size.height);
    const bool resized = size != m_surface.size();
    if (m_topLevel && m_shell != nullptr && resized) m_shell->setDialogSize(size);
    updateWithParent();
    if (resized) m_events.nativeResized(size);
}

void WaylandWindow::updateWithParent() {
    updateShownArea();
    m_platform.coverChanged();
}

Rect WaylandWindow::visibleArea() const {
    if (!m_shown) return Rect{};
    if (m_topLevel) {
        // A window covering an output shows no more than the output.
        const Rect all{0, 0, m_bounds.width(), m_bounds.height()};
        if (m_frame != WindowParams::Frame::None) return all;
        return all.intersect(Rect{0, 0, m_outputPixels.width, m_outputPixels.height});
    }
    if (m_parent == nullptr) return Rect{};
    const Rect shown = m_parent->visibleArea().intersect(m_bounds);
    return shown.isEmpty() ? Rect{} : shown.offset(-m_bounds.left, -m_bounds.top);
}

void WaylandWindow::updateShownArea() {
    const Size size{m_bounds.width(), m_bounds.height()};
    const Rect area = visibleArea();
    if (m_parent != nullptr) {
        if (!m_surface.share(size, area, m_parent->m_surface, Point{m_bounds.left, m_bounds.top})) return;
    } else {
        if (size == m_surface.size() && area == m_surface.area()) return;
        m_surface.resize(size, m_topLevel ? area : Rect{});
    }
    // What the surface held is lost: the window is painted again.
    invalidate(clientRect());
    m_platform.shownAreaChanged(*this);
}

void WaylandWindow::makeShellSurface() {
    if (m_shell != nullptr) m_retired.push_back(std::move(m_shell));
    m_buffers.newSurface();
    // A new surface shows nothing yet: all of it goes out with its first buffer.
    m_pending.assign(1, clientRect());
    // A monitor gone since shows nothing until the window is given another:
    // meanwhile it stands on the primary.
    const WaylandMonitor monitor = m_platform.monitorNamed(m_monitor).value_or(m_platform.primaryMonitor());
    m_scale = m_frame == WindowParams::Frame::None ? monitor.scale : SurfaceScale();
    m_logical = monitor.logical;
    m_committedScale = 1;
    m_committedLogical = Size{};
    m_outputPixels = Size{monitor.bounds.width(), monitor.bounds.height()};
    ShellRole role = ShellRole::Dialog;
    if (m_frame == WindowParams::Frame::None) {
        if (m_platform.run() == WaylandRun::Wallpaper) {
            role = ShellRole::Background;
        } else {
            role = m_platform.display().layerShell() != nullptr ? ShellRole::Overlay : ShellRole::Fullscreen;
        }
    }
    WaylandShellSurface::Events events;
    events.configured = [this](Size logical) { configured(logical); };
    events.closed = [this] { closedByCompositor(); };
    events.preferredScale = [this](std::uint32_t scale120) {
        if (m_shell != nullptr) m_platform.setPreferredScale(m_shell->output(), scale120);
    };
    m_shell = std::make_unique<WaylandShellSurface>(m_platform.display(), role, monitor.output,
                                                    clientSize(m_bounds), m_title, std::move(events));
}

void WaylandWindow::configured(Size) {
    if (m_activated) return;
    m_activated = true;
    m_platform.topLevelConfigured(*this);
}

void WaylandWindow::closedByCompositor() {
    if (m_frame == WindowParams::Frame::Dialog) {
        m_events.nativeCloseRequest();
        return;
    }
    // The output went away: the window shows nowhere until it is placed
    // again. (The surface goes later: this runs within its own event.)
    m_retired.push_back(std::move(m_shell));
}

void WaylandWindow::outputsChanged() {
    if (!m_topLevel || m_shell == nullptr || m_frame != WindowParams::Frame::None) return;
    const std::optional<WaylandMonitor> now = m_platform.monitorNamed(m_monitor);
    if (!now) return;
    m_logical = now->logical;
    if (now->scale != m_scale || Size{now->bounds.width(), now->bounds.height()} != m_outputPixels) {
        m_scale = now->scale;
        m_outputPixels = Size{now->bounds.width(), now->bounds.height()};
        updateWithParent();
    }
}

void WaylandWindow::show() {
    if (m_shown) return;
    m_shown = true;
    if (m_topLevel) makeShellSurface();
    updateWithParent();
    invalidate(clientRect());
}

void WaylandWindow::hide() {
    if (!m_shown) return;
    m_shown = false;
    setCapture(false);
    if (m_topLevel) {
        if (m_shell != nullptr) m_retired.push_back(std::move(m_shell));
        m_pending.clear();
        m_activated = false;
    }
    updateWithParent();
}

// A borderless window is above every window from the start (an overlay
// surface), and a dialog's place is the compositor's.
void WaylandWindow::setTopMost(bool) {}

void WaylandWindow::setFocus() {
    if (isViewable()) {
        if (m_platform.focusChanged(*this, true)) m_events.nativeFocus(true);
    } else {
        m_platform.focusWhenConfigured(*this);
    }
}

void WaylandWindow::setMonitor(MonitorId monitor) {
    if (monitor == m_monitor) return;
    m_monitor = monitor;
    // A surface covering an output is made anew on the new one.
    if (m_topLevel && m_shown && m_frame == WindowParams::Frame::None) makeShellSurface();
}

void WaylandWindow::setCapture(bool capture) { m_platform.setCapture(*this, capture); }

void WaylandWindow::setTitle(const std::string& utf8) {
    m_title = utf8;
    if (m_topLevel && m_shell != nullptr) m_shell->setTitle(utf8);
}

void WaylandWindow::invalidate(const Rect& r) { m_invalid = m_invalid.unite(r.intersect(clientRect())); }

Surface& WaylandWindow::surface() { return m_surface; }

void WaylandWindow::updateCovered() {
    for (const Rect& r : changeCover(m_surface, m_platform.coveringRects(*this))) invalidate(r);
}

bool WaylandWindow::isViewable() const {
    if (!m_shown) return false;
    if (m_topLevel) return m_shell != nullptr && m_shell->isConfigured();
    return m_parent != nullptr && m_parent->isViewable();
}

bool WaylandWindow::isWithin(const WaylandWindow& other) const { return liesWithin(*this, other); }

wl_surface* WaylandWindow::waylandSurface() const { return m_shell != nullptr ? m_shell->surface() : nullptr; }

wl_output* WaylandWindow::output() const { return m_shell != nullptr ? m_shell->output() : nullptr; }

void WaylandWindow::activate() {
    if (m_platform.focusChanged(*this, true)) m_events.nativeFocus(true);
}

void WaylandWindow::detachFromParent(const WaylandWindow& parent) {
    if (m_parent != &parent) return;
    m_parent = nullptr;
    updateShownArea();
}

void WaylandWindow::paint() {
    const Rect dirty = m_invalid;
    m_invalid = Rect{};
    m_events.nativePaint(dirty);
}

void WaylandWindow::takeDamage(std::vector<Rect>& into, Point offset) {
    m_surface.takeDamage(m_taken);
    for (const Rect& r : m_taken) into.push_back(r.offset(offset.x, offset.y));
}

std::pair<const std::uint32_t*, std::uint32_t*> WaylandWindow::moveToFreeBuffer(const std::vector<Rect>& changed) {
    addPending(changed);
    const std::uint32_t* from = m_buffers.drawing();
    const Rect area = m_surface.area();
    return {from, m_buffers.moveToFreeBuffer(Size{area.width(), area.height()}, m_pending)};
}

void WaylandWindow::addPending(const std::vector<Rect>& changed) {
    m_pending.insert(m_pending.end(), changed.begin(), changed.end());
    if (m_pending.size() > kMaxPendingRects) {
        Rect bounds;
        for (const Rect& r : m_pending) bounds = bounds.unite(r);
        m_pending.assign(1, bounds);
    }
}

void WaylandWindow::pushChanges(const std::vector<Rect>& changed) {
    addPending(changed);
    if (m_pending.empty() || !isViewable()) return;
    const Rect area = m_surface.area();
    wl_buffer* buffer = m_buffers.commit(Size{area.width(), area.height()}, m_pending);
    if (buffer == nullptr) return;
    wl_surface* surface = m_shell->surface();
    wl_surface_attach(surface, buffer, 0, 0);
    if (m_scale.bufferScale() != m_committedScale) {
        wl_surface_set_buffer_scale(surface, m_scale.bufferScale());
        m_committedScale = m_scale.bufferScale();
    }
    const Size destination = m_scale.isFractional() ? m_logical : Size{};
    if (destination != m_committedLogical) {
        m_shell->setViewportDestination(destination);
        m_committedLogical = destination;
    }
    for (const Rect& r : m_pending) wl_surface_damage_buffer(surface, r.left, r.top, r.width(), r.height());
    wl_surface_commit(surface);
    m_pending.clear();
}

}  // namespace hl
