#pragma once
// The Win32 backend: HWNDs, the Windows message loop, window timers and GDI.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/tick_schedule.h"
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
/// primary display. Its timers keep their phase on the performance counter,
/// each a window timer set anew to its next tick that runs, so that ticks
/// let pass cost no message.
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
    /// One of our timers is due: runs its tick at its due time, sets it again.
    void timerMessage(TimerId id);
    /// Sets the window timer of ours to its next tick that runs.
    void armTimer(TimerId id);

    Win32WindowClasses m_classes;
    HWND m_appWindow = nullptr;
    std::unique_ptr<GdiSurface> m_screen;
    std::unique_ptr<Win32Monitors> m_monitors;
    std::vector<Monitor> m_reportedMonitors;
    std::function<void()> m_monitorsChanged;
    LocaleSettings m_locale;
    // A timer of ours: its ticks in phase, and a one-shot window timer set
    // to the next tick that runs. The tick is shared so that it may stop
    // its own timer while it runs.
    struct Timer {
        TickSchedule schedule;
        std::shared_ptr<std::function<void()>> tick;
    };
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextTimerId = 1;
    // The timer whose tick runs now: what its tick lets pass or takes sets
    // the window timer once, after the tick, not at every call.
    TimerId m_ticking = 0;
    std::deque<std::function<void()>> m_posted;
    std::function<void()> m_localeChanged;
    std::function<void()> m_applicationClose;
    std::unique_ptr<Win32Preview> m_preview;
    int m_previewCursorCount = 0;
};

}  // namespace hl
