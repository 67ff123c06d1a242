// preview_host: plays the screensaver settings dialog's preview under Wine.
// Makes a window with a client area of 152 x 112, starts the screensaver as
// "<scr> /p <handle>" (or "/p:<handle>"), and writes host.txt in the current
// directory: where the client area lies on the screen, the child window the
// screensaver put there and its process. It then waits for a file named
// destroy to appear, destroys its window and waits up to 3 s for the
// screensaver to end, appending its exit code, the time from the return of
// DestroyWindow to the end and the time DestroyWindow itself took (about
// 2 s under Wine 8 on Xvfb, whatever the screensaver does).
//
//   preview_host.exe SCREENSAVER space|colon
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 152, kHeight = 112;
constexpr DWORD kExitLimitMs = 3000;
constexpr DWORD kWaitForTestMs = 120000;

/// Handles the messages of this thread for up to ms milliseconds, or until
/// the handle is signalled; true when it was.
bool pumpUntil(HANDLE handle, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= ms) return false;
        const DWORD got = MsgWaitForMultipleObjects(handle ? 1 : 0, handle ? &handle : nullptr, FALSE,
                                                    ms - spent < 50 ? ms - spent : 50, QS_ALLINPUT);
        if (handle && got == WAIT_OBJECT_0) return true;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const std::wstring screensaver = argv[1];
    const bool colon = std::wstring(argv[2]) == L"colon";

    WNDCLASSW info{};
    info.lpfnWndProc = DefWindowProcW;
    info.hInstance = GetModuleHandleW(nullptr);
    info.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    info.lpszClassName = L"PreviewHost";
    RegisterClassW(&info);
    RECT outer{0, 0, kWidth, kHeight};
    const DWORD style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
    AdjustWindowRect(&outer, style, FALSE);
    HWND host = CreateWindowW(L"PreviewHost", L"Preview host", style | WS_VISIBLE, 60, 60, outer.right - outer.left,
                              outer.bottom - outer.top, nullptr, nullptr, info.hInstance, nullptr);
    UpdateWindow(host);

    const std::wstring handle = std::to_wstring(reinterpret_cast<UINT_PTR>(host));
    std::wstring command = L"\"" + screensaver + L"\" " + (colon ? L"/p:" + handle : L"/p " + handle);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(screensaver.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return 3;
    }

    // The screensaver's child window appears, and shows, once it has started.
    HWND child = nullptr;
    const DWORD start = GetTickCount();
    while (!(child && IsWindowVisible(child)) && GetTickCount() - start < 60000 && !pumpUntil(process.hProcess, 100))
        child = GetWindow(host, GW_CHILD);
    POINT origin{0, 0};
    ClientToScreen(host, &origin);
    RECT childClient{};
    if (child) GetClientRect(child, &childClient);
    DWORD childProcess = 0;
    if (child) GetWindowThreadProcessId(child, &childProcess);

    std::FILE* out = std::fopen("host.txt", "wb");
    if (!out) return 4;
    std::fprintf(out, "client %ld %ld %d %d\n", origin.x, origin.y, kWidth, kHeight);
    std::fprintf(out, "child %d %ld %ld\n", child != nullptr, childClient.right, childClient.bottom);
    std::fprintf(out, "childVisible %d\n", child && IsWindowVisible(child));
    std::fprintf(out, "childOfScreensaver %d\n", child && childProcess == process.dwProcessId);
    std::fflush(out);

    // The test reads the screen meanwhile, and may send input.
    const DWORD waitStart = GetTickCount();
    while (GetFileAttributesW(L"destroy") == INVALID_FILE_ATTRIBUTES && GetTickCount() - waitStart < kWaitForTestMs)
        pumpUntil(nullptr, 50);

    DWORD stillRunning = 0;
    GetExitCodeProcess(process.hProcess, &stillRunning);
    std::fprintf(out, "runningBeforeDestroy %d\n", stillRunning == STILL_ACTIVE);
    const DWORD destroying = GetTickCount();
    DestroyWindow(host);
    const DWORD destroyed = GetTickCount();
    const DWORD destroyMs = destroyed - destroying;
    const bool ended = pumpUntil(process.hProcess, kExitLimitMs);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (ended) {
        std::fprintf(out, "exit %lu %lu %lu\n", exitCode, GetTickCount() - destroyed, destroyMs);
    } else {
        std::fprintf(out, "exit none\n");
        TerminateProcess(process.hProcess, 1);
    }
    std::fclose(out);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
