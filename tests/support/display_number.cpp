/*
 * Carries a server's display number over a pipe: the forked child keeps a duplicate of the write
 * end, and the parent collects one line from the read end, byte by byte, against a deadline.
 */
#include "tests/support/display_number.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace hl::e2e {

std::string prepareServerChild(int writeEnd) {
    // dup leaves close-on-exec off on the copy, so it survives exec whatever flag writeEnd has.
    const int report = dup(writeEnd);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    return std::to_string(report);
}

std::string readDisplayNumber(int fd, std::chrono::milliseconds limit) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + limit;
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

}  // namespace hl::e2e
