#pragma once
// The windows of a raster backend, in creation order.
#include <cstdint>
#include <map>
#include <utility>

#include "platform/linux/raster_window.h"

namespace hl {

/// Every live window of one X11, Wayland or headless backend, in creation
/// order, and what they do together.
class WindowTree {
public:
    /// Records a new window; returns its key, rising in creation order.
    std::uint64_t add(RasterWindow& window);
    void remove(std::uint64_t key);
    /// Looked for by address alone: a window destroyed may not be read.
    bool contains(const RasterWindow* window) const;
    /// Every window by its key: in creation order.
    const std::map<std::uint64_t, RasterWindow*>& windows() const { return m_windows; }
    /// A window was shown, hidden, moved, resized or destroyed: every window
    /// takes anew what the windows above it cover.
    void coverChanged();
    /// Paints each window that waits for its paint; returns whether any did.
    /// A paint may create or destroy windows: each one is looked up again.
    bool paintEachWaiting();
    /// The first window, in creation order, waiting for its paint; null for none.
    RasterWindow* nextToPaint() const;

private:
    std::map<std::uint64_t, RasterWindow*> m_windows;
    std::uint64_t m_lastKey = 0;
};

/// Records a focus change in `focus`; returns false when it changes
/// nothing. The window that loses the focus to another is told at once:
/// the window system's own notice of it, if one comes, then changes nothing.
template <class Window>
bool moveFocus(Window*& focus, Window& window, bool gained) {
    if (gained) {
        if (focus == &window) return false;
        Window* lost = std::exchange(focus, &window);
        if (lost != nullptr) lost->events().nativeFocus(false);
        return true;
    }
    if (focus != &window) return false;
    focus = nullptr;
    return true;
}

}  // namespace hl
