#pragma once
// Event handler types of the form framework.
#include <functional>

#include "ui/platform.h"

namespace hl {

class TComponent;
class TDragObject;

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

/// Where a drag stands against the control it passes over.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
/// What was dragged from Source was dropped at X, Y.
using TDragDropEvent = std::function<void(TComponent* Sender, TComponent* Source, int X, int Y)>;
/// What is dragged from Source passes over X, Y; the handler sets Accept.
using TDragOverEvent =
    std::function<void(TComponent* Sender, TComponent* Source, int X, int Y, TDragState State, bool& Accept)>;
/// A drag ended at X, Y over Target (none when cancelled).
using TEndDragEvent = std::function<void(TComponent* Sender, TComponent* Target, int X, int Y)>;
/// A drag begins; the handler may name the object that is dragged.
using TStartDragEvent = std::function<void(TComponent* Sender, TDragObject*& DragObject)>;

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
