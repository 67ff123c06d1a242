/*
 * Runs a real Xorg as a child process for as long as an XorgServer object lives. The constructor
 * makes a private directory, copies the configuration into it, forks the server and then blocks
 * until the child reports its display number through a pipe. A non-empty m_name marks success, and
 * the xrandr calls need it because they run a client process against that display. The destructor
 * stops and reaps the child before it deletes the directory the server logs into.
 */
#include "tests/support/xorg_server.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/display_number.h"

namespace hl::e2e {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kStartTimeout{60'000};
constexpr char kServerUser[] = "horalune-test";

/// Runs the program and waits for it; true when it exits 0.
bool runQuietly(const std::vector<std::string>& argv, const std::string& display) {
    // The display is set in the child alone, so the test process keeps its own DISPLAY. Only
    // standard output is silenced; what the program writes to standard error still shows up in the
    // test's output.
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<const char*> args;
        for (const std::string& a : argv) args.push_back(a.c_str());
        args.push_back(nullptr);
        execvp(args[0], const_cast<char* const*>(args.data()));
        // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and the 127 makes the caller return false.
        _exit(127);
    }
    int status = 0;
    // The check on pid comes first because waitpid(-1) would wait for any child, the X server
    // included. A program ended by a signal counts as a failure too.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

XorgServer::XorgServer() {
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/horalune-xorg-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        m_failure = "cannot make a directory for the server";
        return;
    }
    m_directory = pattern;
    const fs::path config = fs::path(m_directory) / "xorg.conf";
    std::error_code error;
    fs::copy_file(HL_XORG_CONFIG_PATH, config, error);
    if (error) {
        m_failure = "cannot copy " + std::string(HL_XORG_CONFIG_PATH) + ": " + error.message();
        return;
    }
    // Stays empty for an ordinary user, so that Xorg becomes the program to run. As root it begins
    // with a setpriv prefix, and Xorg with its arguments follows as the command setpriv executes.
    std::vector<std::string> argv;
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kServerUser);
        if (user == nullptr) {
            m_failure = std::string("no user ") + kServerUser + " to run Xorg as: run scripts/setup";
            return;
        }
        // mkdtemp gives the directory mode 0700, so the unprivileged server could neither read its
        // configuration nor write its log there while root owned it.
        if (chown(m_directory.c_str(), user->pw_uid, user->pw_gid) != 0 ||
            chown(config.c_str(), user->pw_uid, user->pw_gid) != 0) {
            m_failure = "cannot give the server's directory to " + std::string(kServerUser);
            return;
        }
        argv = {"setpriv", std::string("--reuid=") + kServerUser, std::string("--regid=") + kServerUser,
                "--init-groups"};
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const std::string log = m_directory + "/xorg.log";
    m_pid = fork();
    if (m_pid == 0) {
        const std::string reportFd = prepareServerChild(fds[1]);
        // Its own process group, so that a terminal's signals stay with the test.
        setpgid(0, 0);
        for (const char* a : {"Xorg", "-displayfd", reportFd.c_str(), "-config", config.c_str(), "-logfile",
                              log.c_str(), "-dpi", "96", "-noreset", "-nolisten", "tcp"})
            argv.push_back(a);
        std::vector<const char*> args;
        for (const std::string& a : argv) args.push_back(a.c_str());
        args.push_back(nullptr);
        execvp(args[0], const_cast<char* const*>(args.data()));
        _exit(127);
    }
    // The parent must drop its write end: once the child's copy is gone too, a read meets end of
    // file instead of waiting on a server that has died.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        m_failure = "cannot start Xorg";
        return;
    }
    const std::string number = readDisplayNumber(fds[0], kStartTimeout);
    close(fds[0]);
    if (number.empty()) {
        // The log is read before the child is killed and while the directory still exists.
        // Resetting m_pid afterwards keeps the destructor from signalling a process number that
        // may have been reused.
        m_failure = "Xorg did not start; the end of its log:\n" + logTail();
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return;
    }
    m_name = ":" + number;
}

XorgServer::~XorgServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (!m_directory.empty()) {
        std::error_code error;
        fs::remove_all(m_directory, error);
    }
}

std::string XorgServer::logTail() const {
    std::ifstream in(m_directory + "/xorg.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps the last 3000 bytes: a log of 5000 bytes is returned from offset 2000 on. A log that
    // cannot be opened gives an empty string.
    return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

bool XorgServer::xrandr(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"xrandr"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runQuietly(argv, m_name);
}

bool XorgServer::useThreeMonitors() const {
    // A full query probes the outputs, after which each connected output
    // lists every mode. Wine takes an output that lists a single mode for a
    // driver without RandR 1.2 and sees one screen-sized monitor, so the
    // outputs switched on are probed again once they are connected.
    return xrandr({"-q"}) && xrandr({"--addmode", kXorgOutputs[1], "1280x1024"}) &&
           xrandr({"--addmode", kXorgOutputs[2], "1024x768"}) &&
           xrandr({"--output", kXorgOutputs[0], "--mode", "1920x1080", "--pos", "0x0", "--primary",
                   "--output", kXorgOutputs[1], "--mode", "1280x1024", "--pos", "1920x0",
                   "--output", kXorgOutputs[2], "--mode", "1024x768", "--pos", "3200x0"}) &&
           xrandr({"-q"});
}

}  // namespace hl::e2e
