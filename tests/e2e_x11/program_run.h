#pragma once
// The built program, run as a user would start it.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace hl::e2e {

/// One run of the horalune executable on the given display. A run still
/// going when the object goes away is killed.
class ProgramRun {
public:
    ProgramRun(const std::string& display, const std::vector<std::string>& arguments);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    /// The exit code once the program has ended within the time, nullopt
    /// while it still runs (-1 when a signal ended it).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

}  // namespace hl::e2e
