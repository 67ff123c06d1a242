// SIGTERM and SIGINT are blocked from the process's first moment: before
// the libraries' initialisers and the program's own static objects, so a
// screensaver daemon that ends its saver right after starting it sees it
// end with 0, not die by the signal. The message loop then reads them from
// a signalfd (TerminationSignals). Linked into a program, not a library:
// only an executable's .preinit_array runs this early.
#include <signal.h>

namespace {

void holdTerminationSignals(int, char**, char**) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
}

[[gnu::section(".preinit_array"), gnu::used]] void (*holdAtStart)(int, char**, char**) = holdTerminationSignals;

}  // namespace
