#pragma once
// The Windows API for the Win32 backend, without the macros that clash with
// the system's own names.
//
// ui/platform.h declares hl::VK_TAB and core/color.h hl::RGB; both are macros
// in <windows.h>, so those headers are read first and RGB is dropped after.
#include "ui/platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef RGB

namespace hl {

/// The GDI colour value of a resolved colour.
inline COLORREF colorRef(Rgb c) { return COLORREF(c.r) | (COLORREF(c.g) << 8) | (COLORREF(c.b) << 16); }

/// The resolved colour of a GDI colour value.
inline Rgb fromColorRef(COLORREF c) {
    return Rgb{std::uint8_t(c & 0xFF), std::uint8_t((c >> 8) & 0xFF), std::uint8_t((c >> 16) & 0xFF)};
}

/// The GDI rectangle of a rectangle.
inline RECT toRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

/// The rectangle of a GDI rectangle.
inline Rect fromRECT(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

}  // namespace hl
