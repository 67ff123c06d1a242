#pragma once
// Event handler types of the form framework.
#include <functional>

#include "ui/platform.h"

namespace hl {

class TComponent;

/// A handler taking only the component that raised the event.
using TNotifyEvent = std::function<void(TComponent* Sender)>;

/// The mouse buttons as controls report them.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// Modifier keys and buttons held during an event: ssShift, ssAlt, ssCtrl,
/// ssLeft, ssRight, ssMiddle (ui/platform.h).
using TShiftState = unsigned;

/// A button went down or up at X, Y in the receiving control's coordinates.
using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// The pointer moved to X, Y in the receiving control's coordinates.
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState Shift, int X, int Y)>;
/// A key went down or up (Windows virtual-key code); the handler may change Key.
using TKeyEvent = std::function<void(TComponent* Sender, int& Key, TShiftState Shift)>;
/// A key produced a character (a UTF-16 code unit); the handler may change it.
using TKeyPressEvent = std::function<void(TComponent* Sender, char16_t& Key)>;

/// What closing a form does with it.
enum TCloseAction { caNone, caHide, caFree, caMinimize };
/// Called while a form closes; the handler may change Action.
using TCloseEvent = std::function<void(TComponent* Sender, TCloseAction& Action)>;
/// Asked before a form closes; the handler may refuse by clearing CanClose.
using TCloseQueryEvent = std::function<void(TComponent* Sender, bool& CanClose)>;

/// The framework's mouse button for the window system's one.
constexpr TMouseButton toMouseButton(MouseButton b) {
    return b == MouseButton::Left ? mbLeft : b == MouseButton::Right ? mbRight : mbMiddle;
}

}  // namespace hl
