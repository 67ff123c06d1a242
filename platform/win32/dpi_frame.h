#pragma once
// The frame of a top-level window at the resolution of the monitor it stands on.
#include "platform/win32/win_api.h"

namespace hl {

/// The outer rectangle of a window whose client area is `client`, its frame
/// measured at the window's own resolution where the system tells it
/// (AdjustWindowRectExForDpi and GetDpiForWindow, Windows 10 1607 and
/// later, looked up at run time), else at the system's (AdjustWindowRectEx).
RECT outerRectForDpi(HWND window, const RECT& client, DWORD style, DWORD exStyle);

}  // namespace hl
