/*
 * Picks out of the command line the switches by which a host names a window and a display.
 * readHostSwitches does not know -display, so takeDisplaySwitch has to come first, or a display
 * name spelled like a switch would be read as one. The window's id stays text until parseWindowId
 * makes a number of it.
 */
#include "platform/x11/host_switches.h"

#include <cerrno>
#include <cstdlib>

namespace hl {

// The last switch wins: "-root -window-id 0x1A" asks for window "0x1A". Unknown arguments are
// passed over, and nullopt means that no switch was given.
std::optional<HostWindowRequest> readHostSwitches(
    const std::vector<std::string>& arguments,
    const std::function<std::optional<std::string>(const std::string&)>& environment) {
    std::optional<HostWindowRequest> request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-root" || argument == "--root") {
            std::optional<std::string> named = environment("XSCREENSAVER_WINDOW");
            // Set but empty counts as not set; the request is made all the same, without an id.
            if (named && named->empty()) named.reset();
            request = HostWindowRequest{named};
        } else if (argument == "-window-id" || argument == "--window-id") {
            if (i + 1 == arguments.size()) throw HostSwitchError(argument + " needs a window id");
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
        taken.others.push_back(argument);
        // A window id is no switch, whatever it looks like.
        if ((argument == "-window-id" || argument == "--window-id") && i + 1 < arguments.size())
            taken.others.push_back(arguments[++i]);
    }
    return taken;
}

// "0x1A" gives 26, while "1A" without the prefix and "0x" alone give nullopt.
std::optional<unsigned long> parseWindowId(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty()) return std::nullopt;
    // strtoull would accept leading blanks and a sign, so the characters are checked first.
    for (const char c : digits) {
        const bool digit = c >= '0' && c <= '9';
        const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hex && hexLetter)) return std::nullopt;
    }
    // strtoull sets errno on overflow but does not clear it otherwise.
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    // X ids have 29 bits.
    if (errno == ERANGE || value == 0 || value > 0x1FFFFFFF) return std::nullopt;
    return static_cast<unsigned long>(value);
}

}  // namespace hl
