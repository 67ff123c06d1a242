#pragma once
// Translation of X key events into Windows virtual-key codes and characters.
#include <optional>

#include "platform/x11/xlib.h"

namespace hl {

/// The virtual-key code of the key an event reports (0xFF for keys that
/// have none), independent of the modifiers held.
int virtualKeyOf(XKeyEvent& event);

/// The character a key press produces, as the window system's character
/// message would carry it; nullopt for keys that produce none (arrows,
/// function keys, modifiers, Delete, and anything held with Alt).
std::optional<char16_t> characterOf(XKeyEvent& event);

}  // namespace hl
