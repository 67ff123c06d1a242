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
    /// -window: an ordinary window of the program's own instead, which
    /// closing it or input (as in saver mode) ends.
    bool ownWindow = false;
};

}  // namespace hl
