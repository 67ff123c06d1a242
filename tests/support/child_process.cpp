/*
 * Starts a program in a process group of its own, waits for it with a time limit, and kills the
 * whole group when asked or on destruction. The exit result is stored once the child has been
 * collected, and every later call relies on it. A separate helper looks a program up in PATH.
 */
#include "tests/support/child_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hl {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                           const std::string& cwd, const std::string& logPath) {
    m_pid = fork();
    if (m_pid != 0) return;
    // The child: its own process group, so that kill() reaches its children too.
    setpgid(0, 0);
    // If the log cannot be opened, the child simply keeps the output it inherited.
    int log = logPath.empty() ? -1 : open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        close(log);
    }
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // _exit skips the exit handlers and buffers copied from the parent, which must not run twice.
    // 126 means the directory change failed, 127 below that the program could not be started.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (running()) kill();
}

// A child can be collected only once, so the result is kept in m_exit. A timeout of 0 checks once
// without sleeping.
std::optional<int> ChildProcess::wait(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_exit) {
        int status = 0;
        pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            // An exit code of 3 gives 3, and death by SIGKILL gives -9.
            m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_exit;
}

bool ChildProcess::running() { return m_pid > 0 && !wait(0); }

void ChildProcess::kill() {
    // After a failed fork, -m_pid would be 1 and m_pid -1, which addresses every process. A
    // collected pid may already belong to another one.
    if (m_pid <= 0 || m_exit) return;
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    wait(5000);
}

bool programInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace hl
