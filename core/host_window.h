#pragma once
// The window another program owns, as a command line names it.
#include <optional>
#include <string>

namespace hl {

/// The window an embedded saver draws into, as the command line named it.
struct HostWindowRequest {
    /// The window's id as written (hex with 0x, or decimal); nothing for
    /// the screen's root window.
    std::optional<std::string> id;
};

}  // namespace hl
