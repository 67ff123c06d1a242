/*
 * Turns pending SIGTERM and SIGINT into a descriptor to poll: the constructor blocks them and
 * opens a signalfd, take() drains it, and the destructor undoes both.
 */
#include "platform/posix/termination_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <stdexcept>

namespace hl {

sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

TerminationSignals::TerminationSignals() {
    const sigset_t signals = terminationSignals();
    sigprocmask(SIG_BLOCK, &signals, &m_previousMask);
    m_fd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_fd < 0) {
        // A constructor that throws gets no destructor call, so the mask is put back here.
        sigprocmask(SIG_SETMASK, &m_previousMask, nullptr);
        throw std::runtime_error("cannot watch for SIGTERM");
    }
}

TerminationSignals::~TerminationSignals() {
    close(m_fd);
    sigprocmask(SIG_SETMASK, &m_previousMask, nullptr);
}

bool TerminationSignals::take() {
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so the loop ends once no signal is left.
    bool taken = false;
    while (read(m_fd, &info, sizeof info) == ssize_t(sizeof info)) taken = true;
    return taken;
}

}  // namespace hl
