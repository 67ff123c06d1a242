#pragma once
// Running another program from a test: environment, working directory, time limit.
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hl {

/// A program started by a test, with its output sent to a log file (none:
/// the test's own output). Killed (with its process group) when the object
/// goes while it still runs.
class ChildProcess {
public:
    /// Starts argv[0] (looked up in PATH) with the environment extended by
    /// env, in the directory cwd (empty: the current one).
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                 const std::string& cwd, const std::string& logPath);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Waits up to timeoutMs; the exit code, or nullopt when it still runs
    /// (or died of a signal, which tells as -signal).
    std::optional<int> wait(int timeoutMs);
    bool running();
    void kill();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::optional<int> m_exit;
};

/// True when the program is found in PATH.
bool programInPath(const std::string& name);

}  // namespace hl
