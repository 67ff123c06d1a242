#pragma once
// Conversion between the system's UTF-8 strings and the UTF-16 of the W functions.
#include <string>
#include <string_view>

namespace hl {

/// The UTF-16 form of a UTF-8 text (malformed bytes become U+FFFD).
std::wstring toWide(std::string_view utf8);

/// The UTF-8 form of a UTF-16 text.
std::string toUtf8(std::wstring_view utf16);

}  // namespace hl
