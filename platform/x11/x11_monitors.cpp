#include "platform/x11/x11_monitors.h"

#include <algorithm>

namespace hl {

std::optional<int> randrEventBase(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor))
        return std::nullopt;
    // XRRGetMonitors needs 1.5: version 1.4 is turned down, 1.6 and 2.0 pass.
    if (major < 1 || (major == 1 && minor < 5)) return std::nullopt;
    return eventBase;
}

namespace {

std::vector<Monitor> randrMonitors(Display* display, Window root, int pixelsPerInch) {
    if (!randrEventBase(display)) return {};
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display, root, True, &count);
    if (info == nullptr) return {};
    std::vector<Monitor> monitors;
    std::optional<std::size_t> primary;
    for (int i = 0; i < count; ++i) {
        if (info[i].width <= 0 || info[i].height <= 0) continue;
        if (info[i].primary && !primary) primary = monitors.size();
        // A monitor's name stays while it does (an automatic monitor is
        // named after its output).
        monitors.push_back(Monitor{Rect::fromBounds(info[i].x, info[i].y, info[i].width, info[i].height),
                                   pixelsPerInch, MonitorId{info[i].name}});
    }
    XRRFreeMonitors(info);
    return primaryFirst(std::move(monitors), primary);
}

std::vector<Monitor> xineramaMonitors(Display* display, int pixelsPerInch) {
    int eventBase = 0, errorBase = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) return {};
    int count = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
    if (heads == nullptr) return {};
    std::vector<Monitor> monitors;
    for (int i = 0; i < count; ++i) {
        if (heads[i].width <= 0 || heads[i].height <= 0) continue;
        monitors.push_back(
            Monitor{Rect::fromBounds(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height), pixelsPerInch,
                    MonitorId{std::uint64_t(heads[i].screen_number) + 1}});
    }
    XFree(heads);
    return primaryFirst(std::move(monitors), std::nullopt);
}

}  // namespace

std::vector<Monitor> primaryFirst(std::vector<Monitor> monitors, std::optional<std::size_t> marked) {
    if (monitors.empty()) return monitors;
    std::size_t primary = 0;
    if (marked && *marked < monitors.size()) {
        primary = *marked;
    } else {
        const auto atOrigin = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) {
            return m.bounds.left == 0 && m.bounds.top == 0;
        });
        if (atOrigin != monitors.end()) primary = std::size_t(atOrigin - monitors.begin());
    }
    // Rotates only the range up to the primary: A B C D with primary 2 becomes C A B D.
    std::rotate(monitors.begin(), monitors.begin() + std::ptrdiff_t(primary),
                monitors.begin() + std::ptrdiff_t(primary) + 1);
    return monitors;
}

std::vector<Monitor> readX11Monitors(Display* display, Window root, int pixelsPerInch) {
    std::vector<Monitor> monitors = randrMonitors(display, root, pixelsPerInch);
    if (monitors.empty()) monitors = xineramaMonitors(display, pixelsPerInch);
    if (monitors.empty()) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, root, &attributes);
        monitors.push_back(Monitor{Rect{0, 0, attributes.width, attributes.height}, pixelsPerInch, MonitorId{1}});
    }
    return monitors;
}

// The list must not be empty, and the result refers into it, so it is valid only as long as the
// list is unchanged.
const Monitor& monitorHolding(const std::vector<Monitor>& monitors, const Rect& area) {
    const Monitor* best = &monitors.front();
    long long bestArea = 0;
    for (const Monitor& monitor : monitors) {
        const Rect common = monitor.bounds.intersect(area);
        // Widened before multiplying, so that a large area cannot overflow int.
        const long long shared = common.isEmpty() ? 0 : (long long)common.width() * common.height();
        // On a tie the earlier monitor stays: an area split evenly between two goes to the one
        // listed first.
        if (shared > bestArea) {
            best = &monitor;
            bestArea = shared;
        }
    }
    return *best;
}

}  // namespace hl
