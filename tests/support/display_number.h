#pragma once
// The display number an X server started with -displayfd reports.
#include <chrono>
#include <string>

namespace hl::e2e {

/// Reads the display number the server writes to the descriptor once it
/// accepts clients, up to the end of its line; empty when nothing came
/// within the limit or the server closed its end first.
std::string readDisplayNumber(int fd, std::chrono::milliseconds limit);

}  // namespace hl::e2e
