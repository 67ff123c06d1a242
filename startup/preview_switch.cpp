/*
 * Extracts the host window's handle from a preview request, given either as a second argument or
 * after a colon in the first.
 */
#include "startup/preview_switch.h"

#include <charconv>

#include "startup/command_line.h"

namespace hl {

namespace {

std::optional<std::uintptr_t> decimal(const std::string& text) {
    std::uintptr_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be digits that fit: "12a" stops early, "0x1F" stops at the x, and a
    // number too large sets the error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::uintptr_t> previewHandle(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    const std::string first = upperCaseAscii(arguments.front());
    if (first == "/P") return arguments.size() > 1 ? decimal(arguments[1]) : std::nullopt;
    if (first.rfind("/P:", 0) == 0) return decimal(first.substr(3));
    return std::nullopt;
}

}  // namespace hl
