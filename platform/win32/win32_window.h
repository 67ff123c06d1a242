#pragma once
// One native window of the Win32 backend: an HWND with its GDI surface.
#include <memory>
#include <optional>

#include "platform/win32/gdi_surface.h"
#include "platform/win32/win_api.h"

namespace hl {

/// What a top-level window posts to its owner, the application's window,
/// when the resolution of the monitor it stands on changed (WM_DPICHANGED).
constexpr UINT kMonitorResolutionChanged = WM_APP + 2;

/// The window classes a Win32Window is made of; registered by the platform.
struct Win32WindowClasses {
    HINSTANCE instance = nullptr;
    const wchar_t* form = nullptr;     // top-level windows
    const wchar_t* control = nullptr;  // child windows
};

/// A NativeWindow on an HWND. Top-level windows are owned by the
/// application's hidden window, so that it alone holds the task-bar button;
/// child windows clip their siblings, and every window clips its children.
/// Reports the window's messages to its WindowEvents.
class Win32Window final : public NativeWindow {
public:
    /// parent is the parent window for a child frame, else the owner.
    Win32Window(const Win32WindowClasses& classes, const WindowParams& params, HWND parent, WindowEvents& events);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return m_hwnd; }

    void setBounds(const Rect& client) override;
    void show() override;
    void hide() override;
    void setTopMost(bool topMost) override;
    void setFocus() override;
    void setCapture(bool capture) override;
    void setTitle(const std::string& utf8) override;
    void invalidate(const Rect& r) override;
    Surface& surface() override { return *m_surface; }
    /// The frame of the window's style around its client area (AdjustWindowRectEx).
    FrameExtents frameExtents() override;
    /// TrackMouseEvent(TME_LEAVE) until the next WM_MOUSELEAVE: Windows polls
    /// the pointer meanwhile, so only a window whose control needs it asks.
    void trackPointerLeave() override;

    /// Reports a key going down before the message is translated. Returns
    /// true when the framework took the key, so that no character may follow;
    /// false, without reporting, for messages that are not key-downs to one
    /// of our windows.
    static bool preTranslateKey(const MSG& msg);
    /// The window procedure of both window classes.
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// The pointer's and the keyboard's messages; nothing for the others.
    std::optional<LRESULT> inputMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void mouseButton(UINT message, WPARAM wParam, LPARAM lParam);
    /// The window rectangle whose client area is the given one.
    RECT outerRect(const Rect& client) const;
    /// The client area of a window rectangle, the frame measured at the
    /// window's resolution now.
    Rect clientWithin(const RECT& outer) const;

    HWND m_hwnd = nullptr;
    WindowEvents& m_events;
    bool m_topLevel;
    bool m_trackingLeave = false;
    std::unique_ptr<GdiSurface> m_surface;
};

}  // namespace hl
