/*
 * Runs Xvfb as a child process and learns its display number through a pipe, which the constructor
 * waits on before it returns. m_pid is positive only while there is a child to stop and reap, and
 * both kill() and the destructor test it first.
 */
#include "tests/support/xvfb_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/display_number.h"

namespace hl::e2e {

namespace {
constexpr std::chrono::milliseconds kStartTimeout{10'000};
}  // namespace

XvfbServer::XvfbServer(int width, int height, int depth, const std::vector<std::string>& extraArguments) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        const std::string reportFd = prepareServerChild(fds[1]);
        // Width, height and depth joined as Xvfb expects them, for example 1280x1024x24.
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
        std::vector<const char*> args = {"Xvfb", "-displayfd", reportFd.c_str(), "-screen", "0", screen.c_str(),
                                         "-dpi", "96",         "-nolisten",      "tcp",     "-noreset"};
        for (const std::string& extra : extraArguments) args.push_back(extra.c_str());
        args.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    // Without this the parent itself would hold the pipe open, and a server that failed to start
    // would not show as end of file.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        return;
    }
    const std::string number = readDisplayNumber(fds[0], kStartTimeout);
    close(fds[0]);
    if (number.empty()) {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return;
    }
    m_name = ":" + number;
}

void XvfbServer::kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    // Makes a second kill() and the destructor do nothing. m_name is kept, so name() still returns
    // the display of the killed server.
    m_pid = -1;
}

XvfbServer::~XvfbServer() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

}  // namespace hl::e2e
