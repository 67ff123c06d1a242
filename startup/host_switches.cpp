/*
 * Reads from the argument list which window a screensaver daemon wants the saver drawn into, and
 * which X display to use. takeDisplaySwitch returns the list without the display pair, while
 * readHostSwitches scans its list to the end, so a later host switch replaces an earlier one. Both
 * throw HostSwitchError when a switch stands last without its value.
 */
#include "startup/host_switches.h"

namespace hl {

std::optional<HostWindowRequest> readHostSwitches(
    const std::vector<std::string>& arguments,
    const std::function<std::optional<std::string>(const std::string&)>& environment) {
    std::optional<HostWindowRequest> request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-root" || argument == "--root") {
            std::optional<std::string> named = environment("XSCREENSAVER_WINDOW");
            // A variable set to an empty string counts as unset, so the request then names no
            // window.
            if (named && named->empty()) named.reset();
            request = HostWindowRequest{named};
        } else if (argument == "-window-id" || argument == "--window-id") {
            if (i + 1 == arguments.size()) throw HostSwitchError(argument + " needs a window id");
            // The increment steps over the id: in `-window-id -root` the second word is the id,
            // not a switch. Its form is not checked here.
            request = HostWindowRequest{arguments[++i]};
        } else if (argument == "-window" || argument == "--window") {
            request = HostWindowRequest{std::nullopt, true};
        }
    }
    return request;
}

DisplaySwitch takeDisplaySwitch(const std::vector<std::string>& arguments) {
    DisplaySwitch taken;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-display" || argument == "--display") {
            if (i + 1 == arguments.size()) throw HostSwitchError(argument + " needs a display name");
            taken.name = arguments[++i];
            continue;
        }
        // A -window-id standing last is passed on without a value, which leaves readHostSwitches
        // to throw.
        taken.others.push_back(argument);
        // A window id is no switch, whatever it looks like.
        if ((argument == "-window-id" || argument == "--window-id") && i + 1 < arguments.size())
            taken.others.push_back(arguments[++i]);
    }
    return taken;
}

}  // namespace hl
