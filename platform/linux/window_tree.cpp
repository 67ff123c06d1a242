/*
 * Keeps the backend's windows in a map under rising keys, so walks go in creation order and reach
 * a parent before its children. A RasterWindow joins on construction and drops out in leaveTree.
 */
#include "platform/linux/window_tree.h"

#include <algorithm>

namespace hl {

std::uint64_t WindowTree::add(RasterWindow& window) {
    m_windows[++m_lastKey] = &window;
    return m_lastKey;
}

void WindowTree::remove(std::uint64_t key) { m_windows.erase(key); }

bool WindowTree::contains(const RasterWindow* window) const {
    return window != nullptr && std::any_of(m_windows.begin(), m_windows.end(),
                                            [window](const auto& entry) { return entry.second == window; });
}

void WindowTree::coverChanged() {
    for (auto& [key, window] : m_windows) window->updateCovered();
}

bool WindowTree::paintEachWaiting() {
    bool painted = false;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        const std::uint64_t key = it->first;
        RasterWindow* window = it->second;
        if (window->needsPaint()) {
            window->paint();
            painted = true;
        }
        // The paint may have erased entries, so the walk resumes by key, not by the old iterator:
        // if painting 2 removes 2 and 5, upper_bound(2) still finds what follows.
        it = m_windows.upper_bound(key);
    }
    return painted;
}

RasterWindow* WindowTree::nextToPaint() const {
    for (const auto& [key, window] : m_windows)
        if (window->needsPaint()) return window;
    return nullptr;
}

}  // namespace hl
