#pragma once
// Which backend the native program runs on: Wayland or X11.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace hl {

/// The window systems the native program draws on.
enum class Backend { X11, Wayland };

/// A choice that cannot be made; the message says why.
class BackendChoiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the choice looks at.
struct BackendChoiceInputs {
    std::optional<std::string> override;  // $HORALUNE_BACKEND
    std::optional<std::string> waylandDisplay;  // $WAYLAND_DISPLAY
    bool xWindowNamed = false;  // the command line names an X window or display
    /// True when a compositor answers at $WAYLAND_DISPLAY (asked only when needed).
    std::function<bool()> waylandReachable;
};

/// $HORALUNE_BACKEND ("x11" or "wayland") decides when set; else Wayland
/// when $WAYLAND_DISPLAY names a compositor that answers, X11 otherwise. A
/// window id, -window or -display on the command line names an X window or
/// display: X11. Throws BackendChoiceError for another override, or for
/// "wayland" with an X window or display.
Backend chooseBackend(const BackendChoiceInputs& inputs);

}  // namespace hl
