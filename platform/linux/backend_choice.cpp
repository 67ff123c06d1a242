/*
 * Picks the window system backend: an explicit override wins or throws on a bad value or conflict,
 * then a named X window forces X11, and otherwise Wayland needs a display name and a successful
 * probe.
 */
#include "platform/linux/backend_choice.h"

namespace hl {

Backend chooseBackend(const BackendChoiceInputs& inputs) {
    if (inputs.override && !inputs.override->empty()) {
        if (*inputs.override == "x11") return Backend::X11;
        if (*inputs.override != "wayland") {
            throw BackendChoiceError("HORALUNE_BACKEND is \"" + *inputs.override + "\"; it may be x11 or wayland");
        }
        if (inputs.xWindowNamed) {
            throw BackendChoiceError("the command line names an X window or display, and HORALUNE_BACKEND is wayland");
        }
        return Backend::Wayland;
    }
    if (inputs.xWindowNamed) return Backend::X11;
    if (!inputs.waylandDisplay || inputs.waylandDisplay->empty()) return Backend::X11;
    // The probe runs only when nothing earlier has decided; without one, X11 is chosen.
    return inputs.waylandReachable && inputs.waylandReachable() ? Backend::Wayland : Backend::X11;
}

}  // namespace hl
