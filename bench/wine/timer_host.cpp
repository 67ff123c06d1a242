// The smallest Windows program that wakes once a second: a 1 s thread timer
// and a message loop, for a number of seconds. bench/wine/idle.sh runs it
// beside the saver as the floor of what a timer costs under Wine.
//
//   timer_host.exe SECONDS
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    const int seconds = argc > 1 ? _wtoi(argv[1]) : 60;
    SetTimer(nullptr, 0, 1000, nullptr);
    MSG msg;
    int ticks = 0;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && ++ticks >= seconds) break;
        DispatchMessageW(&msg);
    }
    return 0;
}
