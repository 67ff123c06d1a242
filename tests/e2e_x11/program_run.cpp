/*
 * Starts the built program as a child process with a DISPLAY of its own and tracks its end. The
 * constructor spawns it; waitForExit reaps it and keeps the result, and running and the destructor
 * ask through waitForExit, so a process already reaped is neither killed nor waited for again.
 */
#include "tests/e2e_x11/program_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace hl::e2e {

ProgramRun::ProgramRun(const std::string& display, const std::vector<std::string>& arguments) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("DISPLAY=", 0) != 0) environment.emplace_back(*entry);
    }
    environment.push_back("DISPLAY=" + display);
    std::vector<char*> envp;
    // These pointers lead into the strings of environment, which must not change until the spawn.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> args = {HORALUNE_PATH};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    if (posix_spawn(&m_pid, HORALUNE_PATH, nullptr, nullptr, argv.data(), envp.data()) != 0) {
        throw std::runtime_error("cannot start " HORALUNE_PATH);
    }
}

ProgramRun::~ProgramRun() {
    if (!running()) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

bool ProgramRun::running() { return !waitForExit(std::chrono::milliseconds(0)); }

std::optional<int> ProgramRun::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_exitCode) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Once stored, the result ends all further polling: exit code 3 stays 3, a death by
            // SIGKILL stays -1.
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        // Checked after waitpid, so a timeout of zero still polls once.
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_exitCode;
}

}  // namespace hl::e2e
