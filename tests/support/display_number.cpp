#include "tests/support/display_number.h"

#include <poll.h>
#include <unistd.h>

namespace hl::e2e {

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
