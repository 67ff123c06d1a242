#pragma once
// The switches with which the Linux screensaver daemons start a saver.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/host_window.h"

namespace hl {

/// A host switch whose value is no window id; the message names the value.
class HostSwitchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads `-root`/`--root` (the window in $XSCREENSAVER_WINDOW when set and
/// not empty, the root window otherwise) and `-window-id ID`/`--window-id ID`. Returns
/// nothing when no host switch is given; `environment` looks up a variable.
/// Throws HostSwitchError when -window-id has no value.
std::optional<HostWindowRequest> readHostSwitches(
    const std::vector<std::string>& arguments,
    const std::function<std::optional<std::string>(const std::string&)>& environment);

}  // namespace hl
