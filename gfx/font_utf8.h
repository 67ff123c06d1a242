#pragma once
// Reading UTF-8 text one code point at a time.
#include <cstddef>
#include <string_view>

namespace hl {

/// The replacement for bytes that are not well-formed UTF-8.
constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The code point starting at pos, which is moved past it. A byte that does
/// not start a well-formed sequence gives U+FFFD and moves pos by one.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace hl
