/*
 * Starts Xvfb and learns its display number through a pipe; m_display stays empty when no number
 * arrives.
 */
#include "tests/e2e_wine/xvfb_server.h"

#include <poll.h>
#include <unistd.h>

namespace hl {

XvfbServer::XvfbServer(int width, int height, const std::string& logPath) {
    // Xvfb picks a free display number and writes it to the pipe.
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                                 "tcp", "-noreset"},
        std::map<std::string, std::string>{}, "", logPath);
    // With the parent's write end closed, read sees end of file if Xvfb exits early.
    close(fds[1]);
    std::string number;
    pollfd wanted{fds[0], POLLIN, 0};
    // The 15 s limit applies to each byte; "1", "2", newline gives ":12".
    while (poll(&wanted, 1, 15000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) m_display = ":" + number;
}

}  // namespace hl
