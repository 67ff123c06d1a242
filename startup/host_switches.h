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
/// not empty, the root window otherwise), `-window-id ID`/`--window-id ID`
/// and `-window`/`--window`; the last one given counts. Returns nothing when
/// no host switch is given; `environment` looks up a variable. Throws
/// HostSwitchError when -window-id has no value.
std::optional<HostWindowRequest> readHostSwitches(
    const std::vector<std::string>& arguments,
    const std::function<std::optional<std::string>(const std::string&)>& environment);

/// A command line with `-display NAME` (or `--display NAME`), the X display
/// XScreenSaver's hacks are told to use, taken out.
struct DisplaySwitch {
    std::optional<std::string> name;  // the last one given
    std::vector<std::string> others;  // every other argument, in order
};

/// Takes `-display NAME` out of the arguments (a window id's value stays);
/// throws HostSwitchError when the name is missing.
DisplaySwitch takeDisplaySwitch(const std::vector<std::string>& arguments);

}  // namespace hl
