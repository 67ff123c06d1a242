#pragma once
// Reading the command line: splitting it into arguments, upper-casing them.
#include <string>
#include <string_view>
#include <vector>

namespace hl {

/// Splits a raw command line into its arguments, argument 0 being the
/// program path. Arguments are separated by runs of characters with codes 1
/// to 32; a double quote opens a stretch, running to the next double quote or
/// to the end, in which separators belong to the argument and the quotes are
/// dropped; a pair of double quotes standing where an argument would begin is
/// skipped. Every other byte, 128 and up included, belongs to an argument.
std::vector<std::string> splitCommandLine(std::string_view raw);

/// The text with the ASCII letters a to z turned into A to Z; every other
/// byte stays as it is.
std::string upperCaseAscii(std::string_view text);

}  // namespace hl
