/*
 * Makes a framework window out of an HWND and turns the messages sent to it into calls on
 * WindowEvents. The constructor creates the HWND and then hangs the object on it as a window
 * property, by which windowProc and preTranslateKey find their way back. handleMessage offers a
 * message to inputMessage first and deals with painting, size, focus, closing and resolution
 * itself. Key-downs go another way: the message loop has to hand them to preTranslateKey, as the
 * window procedure reports none. Bounds are client areas throughout, and outerRect adds the frame.
 */
#include "platform/win32/win32_window.h"

#include "platform/win32/dpi_frame.h"
#include "platform/win32/wide_text.h"

namespace hl {

namespace {

// The window property that leads from an HWND to its Win32Window.
constexpr const wchar_t* kWindowProperty = L"HoraluneWindow";

Win32Window* windowOf(HWND hwnd) { return static_cast<Win32Window*>(GetPropW(hwnd, kWindowProperty)); }

// The high bit of the state means held, which makes the value negative; the low bit is only the
// toggle of keys such as Caps Lock.
bool keyHeld(int key) { return GetKeyState(key) < 0; }

unsigned keyShift() {
    unsigned shift = 0;
    if (keyHeld(VK_SHIFT)) shift |= ssShift;
    if (keyHeld(VK_MENU)) shift |= ssAlt;
    if (keyHeld(VK_CONTROL)) shift |= ssCtrl;
    return shift;
}

// The message carries Shift, Ctrl and the buttons but has no bit for Alt, so Alt is asked of the
// keyboard.
unsigned mouseShift(WPARAM wParam) {
    unsigned shift = 0;
    if (wParam & MK_SHIFT) shift |= ssShift;
    if (wParam & MK_CONTROL) shift |= ssCtrl;
    if (keyHeld(VK_MENU)) shift |= ssAlt;
    if (wParam & MK_LBUTTON) shift |= ssLeft;
    if (wParam & MK_RBUTTON) shift |= ssRight;
    if (wParam & MK_MBUTTON) shift |= ssMiddle;
    return shift;
}

// The halves are signed: with the capture held, the pointer may be left of or above the client
// area. A low word of 0xFFFB is 65531 unsigned and becomes -5 through short.
Point pointOf(LPARAM lParam) { return Point{int(short(LOWORD(lParam))), int(short(HIWORD(lParam)))}; }

struct FrameStyle {
    DWORD style;
    DWORD exStyle;
};

FrameStyle frameStyle(WindowParams::Frame frame) {
    switch (frame) {
    case WindowParams::Frame::Child:
        return {WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0};
    case WindowParams::Frame::None:
        return {WS_POPUP | WS_CLIPCHILDREN, 0};
    case WindowParams::Frame::Dialog:
        // A fixed dialog frame without an icon; the close box is the only button.
        return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
    }
    return {WS_POPUP, 0};
}

}  // namespace

Win32Window::Win32Window(const Win32WindowClasses& classes, const WindowParams& params, HWND parent,
                         WindowEvents& events)
    : m_events(events), m_topLevel(params.frame != WindowParams::Frame::Child) {
    FrameStyle frame = frameStyle(params.frame);
    RECT outer = toRECT(params.bounds);
    AdjustWindowRectEx(&outer, frame.style, FALSE, frame.exStyle);
    std::wstring title = toWide(params.title);
    m_hwnd = CreateWindowExW(frame.exStyle, m_topLevel ? classes.form : classes.control, title.c_str(), frame.style,
                             outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, parent,
                             nullptr, classes.instance, nullptr);
    // Messages reach the framework from here on; those of the creation
    // itself tell it nothing it does not know.
    SetPropW(m_hwnd, kWindowProperty, this);
    // Needs the HWND, and comes before the setBounds below, whose WM_SIZE can already call
    // nativeResized from within this constructor.
    m_surface = GdiSurface::onWindow(m_hwnd);
    // Made, the window has the resolution of its monitor, and its frame
    // that resolution's size.
    const RECT framed = outerRect(params.bounds);
    if (framed.left != outer.left || framed.top != outer.top || framed.right != outer.right ||
        framed.bottom != outer.bottom)
        setBounds(params.bounds);
}

Win32Window::~Win32Window() {
    m_surface.reset();
    if (m_hwnd) {
        // Without the property, the messages DestroyWindow sends to this window go to
        // DefWindowProcW, so the framework hears nothing from a half-destroyed object. m_hwnd is
        // null when WM_NCDESTROY came first.
        RemovePropW(m_hwnd, kWindowProperty);
        DestroyWindow(m_hwnd);
    }
}

RECT Win32Window::outerRect(const Rect& client) const {
    return outerRectForDpi(m_hwnd, toRECT(client), DWORD(GetWindowLongW(m_hwnd, GWL_STYLE)),
                           DWORD(GetWindowLongW(m_hwnd, GWL_EXSTYLE)));
}

// An empty client area at the origin yields the frame alone, left and top negative. With a frame
// of (-8, -31, 8, 8) the window rectangle (100, 100, 500, 400) gives the client area (108, 131,
// 492, 392).
Rect Win32Window::clientWithin(const RECT& outer) const {
    const RECT frame = outerRect(Rect{});
    return Rect{int(outer.left - frame.left), int(outer.top - frame.top), int(outer.right - frame.right),
                int(outer.bottom - frame.bottom)};
}

// One request lasts until one WM_MOUSELEAVE, so repeated calls do nothing meanwhile; a failed
// request leaves the flag false and the next call tries again.
void Win32Window::trackPointerLeave() {
    if (m_trackingLeave) return;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hwnd, 0};
    m_trackingLeave = TrackMouseEvent(&track) != FALSE;
}

FrameExtents Win32Window::frameExtents() {
    const RECT outer = outerRect(Rect{});
    return FrameExtents{int(-outer.left), int(-outer.top), int(outer.right), int(outer.bottom)};
}

void Win32Window::setBounds(const Rect& client) {
    RECT outer = outerRect(client);
    SetWindowPos(m_hwnd, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::show() {
    if (m_topLevel) {
        // The application's window shows first, with no size, to hold the task-bar button.
        HWND owner = GetWindow(m_hwnd, GW_OWNER);
        // Shown without activation, so that the activation is left to this window below.
        if (owner && !IsWindowVisible(owner)) ShowWindow(owner, SW_SHOWNOACTIVATE);
    }
    ShowWindow(m_hwnd, SW_SHOW);
}

void Win32Window::hide() { ShowWindow(m_hwnd, SW_HIDE); }

void Win32Window::setTopMost(bool topMost) {
    SetWindowPos(m_hwnd, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Win32Window::setFocus() { SetFocus(m_hwnd); }

// Releases only a capture this window holds, so a late release does not take it from another
// window.
void Win32Window::setCapture(bool capture) {
    if (capture) {
        SetCapture(m_hwnd);
    } else if (GetCapture() == m_hwnd) {
        ReleaseCapture();
    }
}

void Win32Window::setTitle(const std::string& utf8) { SetWindowTextW(m_hwnd, toWide(utf8).c_str()); }

void Win32Window::invalidate(const Rect& r) {
    RECT rc = toRECT(r);
    InvalidateRect(m_hwnd, &rc, FALSE);
}

// A WM_SYSKEYDOWN the framework does not take reaches DefWindowProcW when dispatched, which keeps
// system keys such as Alt+F4 working.
bool Win32Window::preTranslateKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    Win32Window* window = windowOf(msg.hwnd);
    if (!window) return false;
    return window->m_events.nativeKeyDown(int(msg.wParam), keyShift());
}

LRESULT CALLBACK Win32Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Window* window = windowOf(hwnd);
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handleMessage(message, wParam, lParam);
}

void Win32Window::mouseButton(UINT message, WPARAM wParam, LPARAM lParam) {
    MouseButton button = MouseButton::Left;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) button = MouseButton::Right;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) button = MouseButton::Middle;
    bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    if (down) {
        m_events.nativeMouseDown(button, mouseShift(wParam), pointOf(lParam));
    } else {
        m_events.nativeMouseUp(button, mouseShift(wParam), pointOf(lParam));
    }
}

// The framework may destroy this window from any event it is told of, so
// nothing touches the object after a call into m_events.
LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> result = inputMessage(message, wParam, lParam)) return *result;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the paint fills the ground itself
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(m_hwnd, &paint);
        Rect dirty = fromRECT(paint.rcPaint);
        // Copied because nativePaint may destroy this object, while EndPaint still has to match
        // BeginPaint.
        HWND hwnd = m_hwnd;
        if (!dirty.isEmpty()) m_events.nativePaint(dirty);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_SIZE:
        // A minimized window has an empty client area, which the framework is not told of as a new
        // size.
        if (wParam != SIZE_MINIMIZED) m_events.nativeResized(Size{LOWORD(lParam), HIWORD(lParam)});
        return 0;
    case WM_SETFOCUS:
        m_events.nativeFocus(true);
        return 0;
    case WM_KILLFOCUS:
        m_events.nativeFocus(false);
        return 0;
    case WM_CLOSE:
        // DefWindowProcW would destroy the window here; whether it closes is left to the
        // framework.
        m_events.nativeCloseRequest();
        return 0;
    case WM_DPICHANGED: {
        // The monitors are looked at again once the platform has been told
        // of the change; the window is told its new resolution and the
        // client area of the rectangle suggested for it at once.
        if (!m_topLevel) return 0;
        PostMessageW(GetWindow(m_hwnd, GW_OWNER), kMonitorResolutionChanged, 0, 0);
        std::optional<Rect> client;
        if (lParam) client = clientWithin(*reinterpret_cast<const RECT*>(lParam));
        m_events.nativeResolutionChanged(LOWORD(wParam), client);
        return 0;
    }
    case WM_NCDESTROY:
        // Destroyed with its parent before the framework let go of it.
        RemovePropW(m_hwnd, kWindowProperty);
        // Keeps the destructor from destroying a handle that is gone.
        m_hwnd = nullptr;
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

std::optional<LRESULT> Win32Window::inputMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        m_events.nativeMouseMove(mouseShift(wParam), pointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        // Cleared before the event, so that its handler may ask for tracking again, and because
        // the object may be gone after it.
        m_trackingLeave = false;
        m_events.nativeMouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        mouseButton(message, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        return 0;  // the wheel does nothing
    case WM_KEYDOWN:
        return 0;  // reported by preTranslateKey before translation
    case WM_KEYUP:
        m_events.nativeKeyUp(int(wParam), keyShift());
        return 0;
    case WM_SYSKEYUP: {
        // DefWindowProcW still has to see system keys, for instance to open the window menu on the
        // release of Alt, and by then the object may be gone.
        HWND hwnd = m_hwnd;
        m_events.nativeKeyUp(int(wParam), keyShift());
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_CHAR:
        // One UTF-16 unit a message: a character beyond U+FFFF arrives as two calls.
        m_events.nativeKeyPress(char16_t(wParam));
        return 0;
    default:
        return std::nullopt;
    }
}

}  // namespace hl
