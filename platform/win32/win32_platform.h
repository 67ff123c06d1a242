#pragma once
// The Win32 backend: HWNDs, the Windows message loop, window timers and GDI.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/timers/timer_queue.h"
#include "platform/win32/gdi_surface.h"
#include "platform/win32/win32_monitors.h"
#include "platform/win32/win32_preview.h"
#include "platform/win32/win32_window.h"
#include "platform/win32/win_api.h"

namespace hl {

/// The Platform on the Windows API. Owns the application's hidden window,
/// which holds the task-bar button, owns every top-level window, receives the
/// timer ticks, posted callbacks and the announcements of setting changes,
/// and reports a close message sent to it to the application close handler.
/// A change of the display's monitors (WM_DISPLAYCHANGE, or the resolution of
/// a monitor under one of the windows, WM_DPICHANGED) reaches the monitor
/// change handler when the list of monitors really changed. Given a preview
/// host, its windows are those of the preview instead, drawn
/// off-screen and shown shrunk in the host, and the cursor display count is
/// one of its own: the desktop is left as it is, and the one monitor is the
/// primary display. Its timers keep their phase on the monotonic clock
/// (TimerQueue) and share one window timer, set anew to the next wake-up:
/// ticks let pass cost no message, and the timers due within a quarter of
/// a period of each other run in one wake-up.
class Win32Platform final : public Platform {
public:
    /// previewHost: the host window of a preview, or null.
    explicit Win32Platform(HINSTANCE instance, HWND previewHost = nullptr);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                               WindowEvents& events) override;
    void runMessageLoop() override;
    void postQuit() override;
    void post(std::function<void()> callback) override;
    TimerId startTimer(unsigned intervalMs, std::function<void()> tick) override;
    void stopTimer(TimerId id) override;
    void skipTicks(TimerId id, unsigned count) override;
    unsigned takeSkippedTicks(TimerId id) override;
    int showCursor(bool show) override;
    Size primaryDisplaySize() override;
    int pixelsPerInch() override;
    std::vector<Monitor> monitors() override;
    void setMonitorChangeHandler(std::function<void()> handler) override;
    bool hasFullColorDisplay() override;
    Rgb systemColor(int index) override;
    Surface& screenSurface() override;
    SystemTime localTime() override;
    LocaleSettings localeSettings() override;
    void setLocaleChangeHandler(std::function<void()> handler) override;
    void setApplicationCloseHandler(std::function<void()> handler) override;
    void setApplicationTitle(const std::string& utf8) override;

private:
    static LRESULT CALLBACK applicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleApplicationMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void runPosted();
    /// Tells the monitor change handler when the monitors differ from those
    /// last reported.
    void monitorsMayHaveChanged();
    /// The window timer came: runs the ticks due, then sets it again.
    void timerMessage();
    /// Sets the window timer to the timers' next wake-up, or stops it.
    void armTimer();

    Win32WindowClasses m_classes;
    HWND m_appWindow = nullptr;
    std::unique_ptr<GdiSurface> m_screen;
    std::unique_ptr<Win32Monitors> m_monitors;
    std::vector<Monitor> m_reportedMonitors;
    std::function<void()> m_monitorsChanged;
    LocaleSettings m_locale;
    TimerQueue m_timers;
    // Ticks run now: what they start, stop, let pass or take sets the
    // window timer once, after them, not at every call.
    bool m_ticking = false;
    std::deque<std::function<void()>> m_posted;
    std::function<void()> m_localeChanged;
    std::function<void()> m_applicationClose;
    std::unique_ptr<Win32Preview> m_preview;
    int m_previewCursorCount = 0;
};

}  // namespace hl
