#pragma once
// The X11 headers the backend uses, made safe to mix with our own names.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

namespace hl {
/// Xlib's "no resource" (its macro None would hide WindowParams::Frame::None).
inline constexpr XID kNoResource = None;
}  // namespace hl
#undef None
