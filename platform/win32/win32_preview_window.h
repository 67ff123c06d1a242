#pragma once
// One window of the saver in the preview: drawn off-screen, never on the desktop.
#include <memory>
#include <optional>
#include <vector>

#include "platform/win32/gdi_surface.h"
#include "platform/win32/win_api.h"

namespace hl {

class Win32Preview;

/// A NativeWindow of the preview: a bitmap of 32-bit pixels of its client
/// size that the framework draws on. The saver's own window (no parent) is
/// the picture the preview shrinks into the host; a child window lies at its
/// place in its parent's client area and is copied onto that picture before
/// each shrinking. Paints are served by the preview's refresh. Reports no
/// input; the topmost band, the focus, the capture and the title do nothing;
/// the first show of the saver's window reports the focus the window system
/// gives a shown top-level window, so that it activates.
class Win32PreviewWindow final : public NativeWindow {
public:
    /// parent is null for the saver's own window.
    Win32PreviewWindow(Win32Preview& preview, const WindowParams& params, Win32PreviewWindow* parent,
                       WindowEvents& events);
    ~Win32PreviewWindow() override;
    Win32PreviewWindow(const Win32PreviewWindow&) = delete;
    Win32PreviewWindow& operator=(const Win32PreviewWindow&) = delete;

    void setBounds(const Rect& client) override;
    void show() override;
    void hide() override;
    void setTopMost(bool) override {}
    void setFocus() override {}
    void setCapture(bool) override {}
    void setTitle(const std::string&) override {}
    void invalidate(const Rect& r) override;
    Surface& surface() override { return *m_surface; }

    bool shown() const { return m_shown; }
    /// The window's own pixels.
    GdiSurface& picture() { return *m_surface; }
    /// Paints what was invalidated in this window and then in its shown
    /// children, parents first.
    void paintPending();
    /// Copies the shown children, and theirs in turn, onto target, this
    /// window's client area lying at origin there and cut to clip.
    void composeChildren(GdiSurface& target, Point origin, const Rect& clip);

private:
    Win32Preview& m_preview;
    Win32PreviewWindow* m_parent;
    WindowEvents& m_events;
    std::vector<Win32PreviewWindow*> m_children;  // in creation order, the lowest first
    Rect m_bounds;
    bool m_shown = false;
    bool m_activated = false;
    std::optional<Rect> m_pending;
    std::unique_ptr<GdiSurface> m_surface;
};

}  // namespace hl
