#include "platform/win32/dpi_frame.h"

namespace hl {
namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

/// The two calls of user32 that tell a window's resolution and measure a
/// frame at it, or null where the system has neither.
struct DpiCalls {
    GetDpiForWindowCall dpiForWindow = nullptr;
    AdjustForDpiCall adjustForDpi = nullptr;

    DpiCalls() {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (!user32) return;
        dpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
        adjustForDpi = reinterpret_cast<AdjustForDpiCall>(
            reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
        if (!dpiForWindow || !adjustForDpi) dpiForWindow = nullptr, adjustForDpi = nullptr;
    }
};

}  // namespace

RECT outerRectForDpi(HWND window, const RECT& client, DWORD style, DWORD exStyle) {
    static const DpiCalls calls;
    RECT outer = client;
    const UINT dpi = calls.dpiForWindow && window ? calls.dpiForWindow(window) : 0;
    if (dpi > 0)
        calls.adjustForDpi(&outer, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return outer;
}

}  // namespace hl
