#pragma once
// What the X11 and Wayland backends do alike over their trees of windows.
// Each keeps its windows in a map from a window's id to the window, the ids
// rising in creation order.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "gfx/raster_surface.h"

namespace hl {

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

/// Paints each window that waits for its paint; returns whether any did. A
/// paint may create or destroy windows: each one is looked up again.
template <class Windows>
bool paintEachWaiting(const Windows& windows) {
    bool painted = false;
    for (auto it = windows.begin(); it != windows.end();) {
        const auto id = it->first;
        auto* window = it->second;
        if (window->needsPaint()) {
            window->paint();
            painted = true;
        }
        it = windows.upper_bound(id);
    }
    return painted;
}

/// The rectangles of `window`, in its own coordinates, that shown child
/// windows cover: its own children, and the later-made siblings of it or of
/// an ancestor below the top level. `idOf` gives a window's key in `windows`.
template <class Windows, class Node, class IdOf>
std::vector<Rect> rectsCovering(const Windows& windows, const Node& window, IdOf idOf) {
    std::vector<Rect> covered;
    for (const auto& [id, other] : windows) {
        if (other == &window || !other->isShown() || other->isTopLevel()) continue;
        if (other->parent() == &window) {
            covered.push_back(other->bounds());
            continue;
        }
        // Siblings stack in creation order, the later above.
        Point offset{0, 0};  // the window's origin in the coordinates of a's parent, less a's
        for (const Node* a = &window; a != nullptr && !a->isTopLevel(); a = a->parent()) {
            offset = Point{offset.x + a->bounds().left, offset.y + a->bounds().top};
            if (other->parent() == a->parent() && id > idOf(*a)) {
                covered.push_back(other->bounds().offset(-offset.x, -offset.y));
                break;
            }
        }
    }
    return covered;
}

/// Whether `window` is `ancestor` or lies within it.
template <class Node>
bool liesWithin(const Node& window, const Node& ancestor) {
    for (const Node* w = &window; w != nullptr; w = w->parent()) {
        if (w == &ancestor) return true;
    }
    return false;
}

/// Gives `surface` the parts of it that windows above now cover; returns
/// the parts they no longer cover, which are the window's to paint again.
inline std::vector<Rect> changeCover(RasterSurface& surface, std::vector<Rect> now) {
    std::vector<Rect> uncovered;
    if (now == surface.covered()) return uncovered;
    for (const Rect& r : surface.covered())
        if (std::find(now.begin(), now.end(), r) == now.end()) uncovered.push_back(r);
    surface.setCovered(std::move(now));
    return uncovered;
}

}  // namespace hl
