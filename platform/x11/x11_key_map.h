#pragma once
// Translation of X key and button events into Windows virtual-key codes,
// characters, mouse buttons and shift states.
#include <optional>

#include "platform/x11/xlib.h"
#include "ui/platform.h"

namespace hl {

/// The virtual-key code of the key an event reports (0xFF for keys that
/// have none), independent of the modifiers held.
int virtualKeyOf(XKeyEvent& event);

/// The character a key press produces, as the window system's character
/// message would carry it; nullopt for keys that produce none (arrows,
/// function keys, modifiers, Delete, and anything held with Alt).
std::optional<char16_t> characterOf(XKeyEvent& event);

/// The shift state (ssShift, ssCtrl, ssAlt and the held buttons) of an
/// event's modifier state.
unsigned modifierState(unsigned state);

/// Buttons 1 to 3; the wheel (4 to 7) and the side buttons are not clicks.
std::optional<MouseButton> mouseButton(unsigned button);

}  // namespace hl
