#pragma once
// The program's run: name the application, choose the mode, run its window.
#include <string>
#include <vector>

#include "core/geometry.h"

namespace hl {

class Platform;

/// Runs the program on a backend: the application titled "Horalune -
/// Merivane", the mode chosen by the first argument (the arguments come
/// after the program path), the window of that mode created from its
/// definition and the message loop run until the window ends the program.
/// Returns the exit code, 0 in every mode.
int runProgram(Platform& platform, const std::vector<std::string>& arguments);

/// The client size the saver window is designed at, in logical pixels: a
/// host smaller than that shows it scaled down.
Size saverDesignSize();

}  // namespace hl
