#pragma once
// SIGTERM and SIGINT as a descriptor the message loop polls.
#include <signal.h>

namespace hl {

/// The signals that ask a run to end: SIGTERM and SIGINT.
sigset_t terminationSignals();

/// SIGTERM and SIGINT, blocked so that they wait to be read from a signalfd
/// instead of ending the process: the message loop polls it beside its
/// other descriptors and ends the run as any quit does. The program blocks
/// them from its first moment (signals_held_at_start.cpp), so one that
/// arrives before the loop waits for it. The previous signal mask comes
/// back when the object goes: in the program it too holds them.
class TerminationSignals {
public:
    /// Throws std::runtime_error when no signalfd can be had.
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    /// Readable once a signal is waiting.
    int fd() const { return m_fd; }
    /// Reads every waiting signal; true when there was one.
    bool take();

private:
    sigset_t m_previousMask;
    int m_fd = -1;
};

}  // namespace hl
