// resource_host: starts the screensaver and logs, every interval, the GDI and
// USER objects it holds (GetGuiResources) and its private bytes
// (GetProcessMemoryInfo), one line each, until the time is up; then ends it.
// In preview mode it first makes a 152 x 112 window for "/p <handle>".
//
//   resource_host.exe SCREENSAVER saver|preview SECONDS INTERVAL_SECONDS
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

/// Handles this thread's messages for ms milliseconds.
void pumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    for (DWORD spent = 0; spent < ms; spent = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

/// The count, or -1 with the error when the call fails (0 with an error set).
long guiResources(HANDLE process, DWORD which) {
    SetLastError(0);
    const DWORD count = GetGuiResources(process, which);
    return count == 0 && GetLastError() != 0 ? -long(GetLastError()) : long(count);
}

HWND makeHost() {
    WNDCLASSW info{};
    info.lpfnWndProc = DefWindowProcW;
    info.hInstance = GetModuleHandleW(nullptr);
    info.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    info.lpszClassName = L"ResourceHost";
    RegisterClassW(&info);
    RECT outer{0, 0, 152, 112};
    AdjustWindowRect(&outer, WS_POPUP | WS_BORDER, FALSE);
    return CreateWindowW(L"ResourceHost", L"Resource host", WS_POPUP | WS_BORDER | WS_VISIBLE, 40, 40,
                         outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, info.hInstance,
                         nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) return 2;
    const std::wstring screensaver = argv[1];
    const bool preview = std::wstring(argv[2]) == L"preview";
    const long seconds = std::wcstol(argv[3], nullptr, 10), interval = std::wcstol(argv[4], nullptr, 10);

    HWND host = preview ? makeHost() : nullptr;
    std::wstring command = L"\"" + screensaver + L"\" " +
                           (preview ? L"/p " + std::to_wstring(reinterpret_cast<UINT_PTR>(host)) : L"/s");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(screensaver.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return 3;
    }
    std::printf("seconds gdi_objects user_objects private_bytes working_set\n");
    for (long t = 0; t <= seconds; t += interval) {
        if (t > 0) pumpFor(DWORD(interval) * 1000);
        DWORD code = 0;
        if (!GetExitCodeProcess(process.hProcess, &code) || code != STILL_ACTIVE) {
            std::printf("ended %lu\n", code);
            return 4;
        }
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof(memory);
        GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
        std::printf("%ld %ld %ld %lu %lu\n", t, guiResources(process.hProcess, GR_GDIOBJECTS),
                    guiResources(process.hProcess, GR_USEROBJECTS), (unsigned long)memory.PrivateUsage,
                    (unsigned long)memory.WorkingSetSize);
        std::fflush(stdout);
    }
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (host) DestroyWindow(host);
    return 0;
}
