#include "tests/e2e_wine/xorg_dummy_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tests/support/child_process.h"

namespace hl::e2e {

namespace {

// Set by the build: the server's configuration.
constexpr const char* kConfig = HL_XORG_DUMMY_CONFIG;
constexpr const char* kXorg = "/usr/lib/xorg/Xorg";
constexpr const char* kUser = "horalune-test";
// Xorg probes its modules and the dummy outputs first; on a busy machine that takes seconds.
constexpr int kStartTimeoutMs = 60'000;
constexpr int kToolTimeoutMs = 30'000;

/// Reads the display number the server writes to the pipe once it accepts
/// clients; empty when it wrote none in time.
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd reader{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&reader, 1, int(left.count())) <= 0) break;
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    return number;
}

}  // namespace

XorgDummyServer::XorgDummyServer() {
    if (access(kXorg, X_OK) != 0) {
        m_error = std::string(kXorg) + " is not installed: run scripts/setup";
        return;
    }
    const passwd* user = geteuid() == 0 ? getpwnam(kUser) : nullptr;
    if (geteuid() == 0 && !user) {
        m_error = std::string("no user ") + kUser + " to run Xorg as: run scripts/setup";
        return;
    }
    // The user must read the configuration and write the log, wherever the
    // source tree lies.
    char directory[] = "/tmp/horalune-xorg-XXXXXX";
    if (!mkdtemp(directory)) {
        m_error = "no directory for Xorg";
        return;
    }
    m_directory = directory;
    const std::string config = m_directory + "/xorg.conf", log = m_directory + "/xorg.log";
    std::error_code copyError;
    std::filesystem::copy_file(kConfig, config, copyError);
    if (copyError || (user && chown(directory, user->pw_uid, user->pw_gid) != 0)) {
        m_error = "cannot prepare " + m_directory;
        return;
    }

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        const int report = dup(fds[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string reportFd = std::to_string(report);
        std::vector<const char*> args;
        const std::string uid = std::string("--reuid=") + kUser, gid = std::string("--regid=") + kUser;
        if (user) args = {"setpriv", uid.c_str(), gid.c_str(), "--init-groups"};
        for (const char* a : {kXorg, "-displayfd", reportFd.c_str(), "-config", config.c_str(), "-logfile",
                              log.c_str(), "-noreset", "-nolisten", "tcp"})
            args.push_back(a);
        args.push_back(nullptr);
        execvp(args.front(), const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(fds[1]);
    const std::string number = m_pid > 0 ? readDisplayNumber(fds[0]) : "";
    close(fds[0]);
    if (number.empty()) {
        m_error = "Xorg did not start (see " + log + ")";
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        return;
    }
    m_name = ":" + number;
}

XorgDummyServer::~XorgDummyServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    // The log stays for a failed run to be read.
    if (!m_directory.empty() && m_error.empty()) std::filesystem::remove_all(m_directory);
}

bool XorgDummyServer::xrandr(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xrandr"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess tool(argv, {{"DISPLAY", m_name}}, "", m_directory + "/xrandr.log");
    const std::optional<int> exit = tool.wait(kToolTimeoutMs);
    return exit && *exit == 0;
}

bool XorgDummyServer::makeThreeMonitors() {
    // A full query probes the outputs, after which each connected output
    // lists every mode. Wine takes an output that lists a single mode for a
    // driver without RandR 1.2 and sees one screen-sized monitor, so the
    // outputs switched on are probed again once they are connected.
    return xrandr({"-q"}) && xrandr({"--addmode", "DUMMY1", "1280x1024"}) &&
           xrandr({"--addmode", "DUMMY2", "1024x768"}) &&
           xrandr({"--output", "DUMMY0", "--mode", "1920x1080", "--pos", "0x0", "--primary", "--output", "DUMMY1",
                   "--mode", "1280x1024", "--pos", "1920x0", "--output", "DUMMY2", "--mode", "1024x768", "--pos",
                   "3200x0"}) &&
           xrandr({"-q"});
}

}  // namespace hl::e2e
