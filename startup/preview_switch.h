#pragma once
// The preview request of the Windows screensaver settings: "/p HWND" or "/p:HWND".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hl {

/// The host window's handle that a preview request names: the first argument
/// is "/P" (in either case) and the second the handle in decimal, or the
/// first is "/P:" followed by it. Nothing for any other command line or a
/// handle that is not a decimal number.
std::optional<std::uintptr_t> previewHandle(const std::vector<std::string>& arguments);

}  // namespace hl
