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
            if (named && named->empty()) named.reset();
            request = HostWindowRequest{named};
        } else if (argument == "-window-id" || argument == "--window-id") {
            if (i + 1 == arguments.size()) throw HostSwitchError(argument + " needs a window id");
            request = HostWindowRequest{arguments[++i]};
        }
    }
    return request;
}

}  // namespace hl
