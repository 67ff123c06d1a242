#include "platform/win32/win32_platform.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "platform/win32/locale_reader.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_preview_window.h"

namespace hl {

namespace {

constexpr const wchar_t* kApplicationClass = L"HoraluneApplication";
constexpr const wchar_t* kFormClass = L"HoraluneForm";
constexpr const wchar_t* kControlClass = L"HoraluneControl";
// Asks the application window to run the oldest posted callback.
constexpr UINT kRunPosted = WM_APP + 1;
// The icon's name in the module's resources.
constexpr const wchar_t* kMainIcon = L"MAINICON";
// The application window's one window timer, set to the timers' next wake-up.
constexpr UINT_PTR kWakeTimer = 1;

void registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, UINT style, HICON icon) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    info.style = style;
    info.lpfnWndProc = proc;
    info.hInstance = instance;
    info.hIcon = icon;
    info.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    info.lpszClassName = name;
    RegisterClassExW(&info);
}

TimerQueue::Clock::time_point now() { return TimerQueue::Clock::now(); }

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance, HWND previewHost) {
    m_classes = Win32WindowClasses{instance, kFormClass, kControlClass};
    HICON icon = LoadIconW(instance, kMainIcon);
    registerClass(instance, kApplicationClass, &Win32Platform::applicationProc, 0, icon);
    // Own device contexts: a window's surface is usable at any time.
    registerClass(instance, kFormClass, &Win32Window::windowProc, CS_OWNDC, nullptr);
    registerClass(instance, kControlClass, &Win32Window::windowProc, CS_OWNDC, nullptr);

    // The application's window has no size; shown with the first form, it
    // holds the task-bar button, while the forms it owns have none.
    int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
    m_appWindow = CreateWindowExW(0, kApplicationClass, L"",
                                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    // Messages sent during creation come before this pointer is stored, and applicationProc leaves
    // them to the default handling.
    SetWindowLongPtrW(m_appWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_screen = GdiSurface::display();
    // pixelsPerInch() reads m_screen, so the screen surface has to exist by now.
    m_monitors = std::make_unique<Win32Monitors>(pixelsPerInch());
    m_locale = readUserLocale();
    if (previewHost) m_preview = std::make_unique<Win32Preview>(instance, previewHost);
}

Win32Platform::~Win32Platform() {
    KillTimer(m_appWindow, kWakeTimer);
    m_preview.reset();
    m_monitors.reset();
    m_screen.reset();
    SetWindowLongPtrW(m_appWindow, GWLP_USERDATA, 0);
    DestroyWindow(m_appWindow);
    UnregisterClassW(kControlClass, m_classes.instance);
    UnregisterClassW(kFormClass, m_classes.instance);
    UnregisterClassW(kApplicationClass, m_classes.instance);
}

std::unique_ptr<NativeWindow> Win32Platform::createWindow(const WindowParams& params, NativeWindow* parent,
                                                          WindowEvents& events) {
    // The downcasts of parent hold because m_preview does not change after construction: one
    // platform creates windows of one kind only.
    if (m_preview)
        return std::make_unique<Win32PreviewWindow>(*m_preview, params, static_cast<Win32PreviewWindow*>(parent),
                                                    events);
    HWND parentOrOwner = parent ? static_cast<Win32Window*>(parent)->handle() : m_appWindow;
    return std::make_unique<Win32Window>(m_classes, params, parentOrOwner, events);
}

void Win32Platform::runMessageLoop() {
    MSG msg;
    // GetMessageW returns 0 for the quit message and -1 for an error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // A key the framework takes for itself (Tab) yields no character.
        if (!Win32Window::preTranslateKey(msg)) TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Platform::postQuit() { PostQuitMessage(0); }

void Win32Platform::post(std::function<void()> callback) {
    m_posted.push_back(std::move(callback));
    // One message goes out per callback, and runPosted() takes one callback per message, so other
    // messages can be handled in between.
    PostMessageW(m_appWindow, kRunPosted, 0, 0);
}

void Win32Platform::runPosted() {
    if (m_posted.empty()) return;
    // Taken off the queue before it runs: the callback may post again or run a nested message loop
    // without meeting itself at the front.
    std::function<void()> callback = std::move(m_posted.front());
    m_posted.pop_front();
    callback();
}

TimerId Win32Platform::startTimer(unsigned intervalMs, std::function<void()> tick) {
    const TimerId id = m_timers.start(intervalMs, std::move(tick), now());
    if (!m_ticking) armTimer();
    return id;
}

void Win32Platform::stopTimer(TimerId id) {
    m_timers.stop(id);
    if (!m_ticking) armTimer();
}

void Win32Platform::skipTicks(TimerId id, unsigned count) {
    m_timers.skip(id, count, now());
    if (!m_ticking) armTimer();
}

unsigned Win32Platform::takeSkippedTicks(TimerId id) {
    const unsigned skipped = m_timers.takeSkipped(id, now());
    if (!m_ticking) armTimer();
    return skipped;
}

void Win32Platform::armTimer() {
    // Rounded up, so that the ticks are due when the message comes.
    const int ms = m_timers.pollTimeoutMs(now());
    if (ms < 0)
        KillTimer(m_appWindow, kWakeTimer);
    else
        SetTimer(m_appWindow, kWakeTimer, std::max<UINT>(UINT(ms), USER_TIMER_MINIMUM), nullptr);
}

void Win32Platform::timerMessage() {
    // A tick may run a message loop of its own, where the window timer,
    // still set, runs other ticks; the outermost sets it anew.
    struct EndTicks {
        bool& ticking;
        bool outer;
        ~EndTicks() { ticking = outer; }
    } endTicks{m_ticking, m_ticking};
    m_ticking = true;
    // Each timer due when the message came runs once; one whose tick took
    // longer than its period waits for the next message.
    const TimerQueue::Clock::time_point came = now();
    while (m_timers.fireDue(came)) {
    }
    if (!endTicks.outer) {
        m_ticking = false;
        armTimer();
    }
}

int Win32Platform::showCursor(bool show) {
    // Like ShowCursor, this returns the count after the change.
    if (m_preview) return m_previewCursorCount += show ? 1 : -1;
    return ShowCursor(show ? TRUE : FALSE);
}

Size Win32Platform::primaryDisplaySize() {
    return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32Platform::pixelsPerInch() { return GetDeviceCaps(m_screen->dc(), LOGPIXELSY); }

std::vector<Monitor> Win32Platform::monitors() {
    if (m_preview) return Platform::monitors();
    // Remembered as what the caller knows; monitorsMayHaveChanged() compares against it.
    m_reportedMonitors = m_monitors->list();
    return m_reportedMonitors;
}

void Win32Platform::setMonitorChangeHandler(std::function<void()> handler) {
    m_monitorsChanged = std::move(handler);
}

void Win32Platform::monitorsMayHaveChanged() {
    // A window moved onto a monitor of another resolution is told so too,
    // the saver's own windows as they take their places included: only a
    // real change is passed on.
    if (m_preview || !m_monitorsChanged || m_monitors->list() == m_reportedMonitors) return;
    m_monitorsChanged();
}

// NUMCOLORS is -1 for a device with more than 8 bits per pixel, that is, one without a
// palette-sized color count.
bool Win32Platform::hasFullColorDisplay() { return GetDeviceCaps(m_screen->dc(), NUMCOLORS) == -1; }

Rgb Win32Platform::systemColor(int index) { return fromColorRef(GetSysColor(index)); }

Surface& Win32Platform::screenSurface() { return *m_screen; }

SystemTime Win32Platform::localTime() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return SystemTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

LocaleSettings Win32Platform::localeSettings() { return m_locale; }

void Win32Platform::setLocaleChangeHandler(std::function<void()> handler) { m_localeChanged = std::move(handler); }

void Win32Platform::setApplicationCloseHandler(std::function<void()> handler) {
    m_applicationClose = std::move(handler);
}

void Win32Platform::setApplicationTitle(const std::string& utf8) {
    SetWindowTextW(m_appWindow, toWide(utf8).c_str());
}

LRESULT CALLBACK Win32Platform::applicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Null before the constructor stores the pointer and after the destructor clears it.
    if (!platform) return DefWindowProcW(hwnd, message, wParam, lParam);
    return platform->handleApplicationMessage(message, wParam, lParam);
}

LRESULT Win32Platform::handleApplicationMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kWakeTimer) timerMessage();
        return 0;
    case WM_TIMECHANGE:
        // The system time was set: the next due tick of every timer reads it.
        m_timers.endSkips(now());
        if (!m_ticking) armTimer();
        return 0;
    case kRunPosted:
        runPosted();
        return 0;
    case WM_SETTINGCHANGE: {
        const auto* area = reinterpret_cast<const wchar_t*>(lParam);
        if (area && std::wcscmp(area, L"intl") == 0) {
            m_locale = readUserLocale();
            if (m_localeChanged) m_localeChanged();
        }
        return 0;
    }
    case WM_DISPLAYCHANGE:
    case kMonitorResolutionChanged:
        monitorsMayHaveChanged();
        return 0;
    case WM_CLOSE:
        if (m_applicationClose) m_applicationClose();
        return 0;
    default:
        return DefWindowProcW(m_appWindow, message, wParam, lParam);
    }
}

}  // namespace hl
