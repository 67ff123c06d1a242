#pragma once
// The saver's preview in a window of another program (the settings dialog).
#include <memory>
#include <optional>

#include "gfx/scaled_picture.h"
#include "platform/win32/gdi_surface.h"
#include "platform/win32/win_api.h"

namespace hl {

class Win32PreviewWindow;

/// The preview in a host window: a child window of ours filling the host's
/// client area shows the saver's window, laid out and drawn off-screen at the
/// display's size, shrunk by area averaging. The picture is refreshed once a
/// second and after paints, and only the pixels of the shrunk picture that
/// changed reach the child window. The message loop ends when the host
/// destroys the child window with itself, or is found gone.
class Win32Preview {
public:
    Win32Preview(HINSTANCE instance, HWND host);
    ~Win32Preview();
    Win32Preview(const Win32Preview&) = delete;
    Win32Preview& operator=(const Win32Preview&) = delete;

    /// The saver's window, whose picture the preview shows (null: none).
    void setSaverWindow(Win32PreviewWindow* window) { m_saver = window; }
    /// Shows the child window and starts the refresh timer.
    void show();
    /// A window of the saver has something to paint: a refresh follows from
    /// the message queue.
    void paintRequested();

private:
    static LRESULT CALLBACK viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Paints what is pending, shrinks the saver's picture and sends the
    /// changed part to the child window.
    void refresh();
    /// Gives the child window the host's client size; ends the loop when the
    /// host is gone.
    void followHost();
    void resizeMiniature(Size size);

    HINSTANCE m_instance;
    HWND m_host;
    HWND m_view = nullptr;
    Win32PreviewWindow* m_saver = nullptr;
    bool m_refreshPosted = false;
    std::unique_ptr<GdiSurface> m_miniature;  // what the child window shows
    std::optional<ScaledPicture> m_shrunk;    // the latest shrinking, before it is compared
};

}  // namespace hl
