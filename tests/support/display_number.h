#pragma once
// The display number an X server started with -displayfd reports, from the
// moment it accepts clients.
#include <chrono>
#include <string>

namespace hl::e2e {

/// In the child forked to run the server, before exec: sends its output to
/// /dev/null and gives it a copy of the pipe's `writeEnd` that stays open
/// across exec; that descriptor as -displayfd takes it.
std::string prepareServerChild(int writeEnd);

/// Reads the display number the server writes to the descriptor once it
/// accepts clients, up to the end of its line; empty when nothing came
/// within the limit or the server closed its end first.
std::string readDisplayNumber(int fd, std::chrono::milliseconds limit);

}  // namespace hl::e2e
