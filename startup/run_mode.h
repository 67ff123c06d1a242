#pragma once
// The run modes the screensaver host can ask for.
#include <string_view>

namespace hl {

/// What the program does: show the saver, show the about window, or nothing.
enum class RunMode { Saver, Configure, None };

/// The run mode chosen by the upper-cased first argument: "/S", "-S" or a
/// first letter S is the saver, "/C", "-C", a first letter C or no argument
/// the about window; anything else is no mode at all.
RunMode chooseRunMode(std::string_view firstArgument);

}  // namespace hl
