/*
 * Puts a framework window on a Wayland compositor. Showing a top-level window makes its shell
 * surface, whose first configure event lets the window be seen and activated; hiding it or moving
 * it to another output retires that surface. A retired surface lives on until releaseRetired, as
 * its own event may still be running. Changed pixels are gathered by takeDamage and sent by
 * pushChanges, which first brings the surface's scale and viewport up to date.
 */
#include "platform/wayland/wayland_window.h"

#include <algorithm>

#include "platform/linux/window_tree.h"
#include "platform/wayland/wayland_platform.h"

namespace hl {

namespace {

Size clientSize(const Rect& r) { return Size{std::max(0, r.width()), std::max(0, r.height())}; }

}  // namespace

WaylandWindow::WaylandWindow(WaylandPlatform& platform, const WindowParams& params, WaylandWindow* parent,
                             WindowEvents& events)
    : RasterWindow(platform.tree(), platform.fonts(), params, parent, events, ChangeTracking::On),
      m_platform(platform),
      m_frame(params.frame),
      m_title(params.title),
      m_monitor(params.monitor) {
    if (isTopLevel())
        m_presenter = std::make_unique<WaylandPresenter>(platform.display().display(), platform.display().shm());
}

WaylandWindow::~WaylandWindow() {
    setCapture(false);
    leaveTree();
    m_platform.windowGone(*this);
}

void WaylandWindow::setBounds(const Rect& client) {
    const Size size = clientSize(client);
    // Compared before place, while the raster still has its old size. A move without a change of
    // size sends nothing to the surface.
    if (isTopLevel() && m_shell != nullptr && size != raster().size()) m_shell->setDialogSize(size);
    place(client);
}

Rect WaylandWindow::container() const {
    if (m_frame != WindowParams::Frame::None) return bounds();
    // A window of 2000 x 1200 on an output of 1920 x 1080 pixels is cut to 1920 x 1080, counted
    // from its own top left corner.
    return Rect::fromBounds(bounds().left, bounds().top, m_outputPixels.width, m_outputPixels.height);
}

void WaylandWindow::refit(Size size, const Rect& area) {
    RasterWindow::refit(size, area);
    m_presenter->resize(size, area);
}

void WaylandWindow::retireShell() {
    // Moved, not destroyed: closedByCompositor gets here from a callback that the surface itself
    // holds. With m_shell null the window no longer counts as viewable.
    if (m_shell != nullptr) m_retired.push_back(std::move(m_shell));
    m_presenter->showOn(nullptr);
}

void WaylandWindow::makeShellSurface() {
    retireShell();
    // A monitor gone since shows nothing until the window is given another:
    // meanwhile it stands on the primary.
    const WaylandMonitor monitor = m_platform.monitorNamed(m_monitor).value_or(m_platform.primaryMonitor());
    m_scale = m_frame == WindowParams::Frame::None ? monitor.scale : SurfaceScale();
    m_logical = monitor.logical;
    // A new wl_surface starts with buffer scale 1 and no viewport destination. Without this reset
    // pushChanges would take the old surface's state for the new one's and send nothing.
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
    // The scale is handed to the platform for the whole output; m_scale itself changes only when
    // the monitor is read again, here or in outputsChanged.
    events.preferredScale = [this](std::uint32_t scale120) {
        if (m_shell != nullptr) m_platform.setPreferredScale(m_shell->output(), scale120);
    };
    m_shell = std::make_unique<WaylandShellSurface>(m_platform.display(), role, monitor.output,
                                                    clientSize(bounds()), m_title, std::move(events));
    m_presenter->showOn(m_shell->surface());
}

void WaylandWindow::configured(Size) {
    // A surface may be configured many times. Only the first time since the window was shown
    // reaches the platform, as only hide clears m_activated.
    if (m_activated) return;
    m_activated = true;
    m_platform.topLevelConfigured(*this);
}

void WaylandWindow::closedByCompositor() {
    if (m_frame == WindowParams::Frame::Dialog) {
        events().nativeCloseRequest();
        return;
    }
    // The output went away: the window shows nowhere until it is placed
    // again. (The surface goes later: this runs within its own event.)
    retireShell();
}

void WaylandWindow::outputsChanged() {
    if (!isTopLevel() || m_shell == nullptr || m_frame != WindowParams::Frame::None) return;
    const std::optional<WaylandMonitor> now = m_platform.monitorNamed(m_monitor);
    if (!now) return;
    // Taken even when scale and pixel size are the same: pushChanges compares it with the
    // committed destination.
    m_logical = now->logical;
    if (now->scale != m_scale || Size{now->bounds.width(), now->bounds.height()} != m_outputPixels) {
        m_scale = now->scale;
        m_outputPixels = Size{now->bounds.width(), now->bounds.height()};
        updateShownArea();
        m_platform.tree().coverChanged();
    }
}

void WaylandWindow::show() {
    if (isShown()) return;
    if (isTopLevel()) makeShellSurface();
    setShown(true);
}

void WaylandWindow::hide() {
    if (!isShown()) return;
    setCapture(false);
    if (isTopLevel()) {
        retireShell();
        // The next show makes a new surface, whose first configure has to activate the window
        // again.
        m_activated = false;
    }
    setShown(false);
}

// A borderless window is above every window from the start (an overlay
// surface), and a dialog's place is the compositor's.
void WaylandWindow::setTopMost(bool) {}

void WaylandWindow::setFocus() {
    if (isViewable()) {
        if (m_platform.focusChanged(*this, true)) events().nativeFocus(true);
    } else {
        m_platform.focusWhenConfigured(*this);
    }
}

void WaylandWindow::setMonitor(MonitorId monitor) {
    if (monitor == m_monitor) return;
    m_monitor = monitor;
    // A surface covering an output is made anew on the new one.
    if (isTopLevel() && isShown() && m_frame == WindowParams::Frame::None) makeShellSurface();
}

void WaylandWindow::setCapture(bool capture) { m_platform.setCapture(*this, capture); }

void WaylandWindow::setTitle(const std::string& utf8) {
    m_title = utf8;
    if (isTopLevel() && m_shell != nullptr) m_shell->setTitle(utf8);
}

wl_surface* WaylandWindow::waylandSurface() const { return m_shell != nullptr ? m_shell->surface() : nullptr; }

wl_output* WaylandWindow::output() const { return m_shell != nullptr ? m_shell->output() : nullptr; }

void WaylandWindow::activate() {
    if (m_platform.focusChanged(*this, true)) events().nativeFocus(true);
}

void WaylandWindow::takeDamage(std::vector<Rect>& into, Point offset) {
    pixels().takeDamage(m_taken);
    for (const Rect& r : m_taken) into.push_back(r.offset(offset.x, offset.y));
}

// For top-level windows only: a child window has neither shell nor presenter. A viewable top-level
// window has a configured shell, so m_shell is not null below.
void WaylandWindow::pushChanges(const std::vector<Rect>& changed) {
    if (!isViewable()) return;
    // The surface's scale and viewport take effect with the presenter's commit.
    wl_surface* surface = m_shell->surface();
    if (m_scale.bufferScale() != m_committedScale) {
        wl_surface_set_buffer_scale(surface, m_scale.bufferScale());
        m_committedScale = m_scale.bufferScale();
    }
    // At scale 1.5 a buffer of 1920 x 1080 pixels is mapped onto 1280 x 720 surface coordinates.
    // At an integer scale the zero size takes the mapping away, and the buffer scale alone
    // decides.
    const Size destination = m_scale.isFractional() ? m_logical : Size{};
    if (destination != m_committedLogical) {
        m_shell->setViewportDestination(destination);
        m_committedLogical = destination;
    }
    m_presenter->present(raster(), changed);
}

}  // namespace hl
