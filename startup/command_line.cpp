/*
 * Cuts a raw command line into arguments in one pass from left to right, and upper-cases ASCII
 * text without consulting the locale. The splitter first skips what stands between arguments, then
 * collects plain and quoted stretches into one argument until a separator outside quotes.
 */
#include "startup/command_line.h"

namespace hl {
namespace {

bool isSeparator(char c) {
    // Through unsigned char, bytes from 128 up stay above 32 even where char is signed.
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view raw) {
    // A NUL byte ends the command line, as it ends the platform's string.
    raw = raw.substr(0, raw.find('\0'));
    std::vector<std::string> arguments;
    std::size_t i = 0;
    for (;;) {
        // Separators and empty pairs of quotes before the argument.
        for (;;) {
            while (i < raw.size() && isSeparator(raw[i])) ++i;
            // At the end of the text substr yields an empty view and does not throw, so this test
            // also leaves the loop there.
            if (raw.substr(i, 2) != "\"\"") break;
            i += 2;
        }
        if (i == raw.size()) return arguments;
        std::string argument;
        while (i < raw.size() && !isSeparator(raw[i])) {
            if (raw[i] != '"') {
                argument += raw[i++];
                continue;
            }
            // Quotes may open in the middle of an argument: a"b c"d becomes the single argument ab
            // cd. Without a closing quote the stretch takes the rest of the line.
            const std::size_t close = raw.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? raw.size() : close;
            argument.append(raw.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? raw.size() : close + 1;
        }
        arguments.push_back(std::move(argument));
    }
}

std::string upperCaseAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return upper;
}

}  // namespace hl
