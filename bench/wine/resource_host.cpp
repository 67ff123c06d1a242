// resource_host: starts the screensaver and logs, every interval, the GDI and
// USER objects it holds (GetGuiResources), the entries in use in its GDI
// handle table (Wine implements no GetGuiResources), and its private bytes
// and working set (GetProcessMemoryInfo), one line each, until the time is
// up; then ends it. In preview mode it first makes a 152 x 112 window for
// "/p <handle>". A call that fails shows as minus its error code.
//
//   resource_host.exe SCREENSAVER saver|preview SECONDS INTERVAL_SECONDS
#include <windows.h>

#include <psapi.h>

#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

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

/// One entry of the GDI handle table the process environment block names,
/// as Wine lays it out for both word sizes.
struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;  // bit 7: a stock object
    std::uint8_t type;     // 0: free
    std::uint8_t flags;
    std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t kGdiHandleCount = 0x10000;

/// The entries in use, stock objects left out, of the process's GDI handle
/// table; minus the error when it cannot be read.
long gdiTableEntries(HANDLE process) {
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0) return -1;
    // GdiSharedHandleTable in the process environment block.
    const std::size_t offset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    void* table = nullptr;
    if (!ReadProcessMemory(process, reinterpret_cast<char*>(basic.PebBaseAddress) + offset, &table, sizeof(table),
                           nullptr) ||
        !table)
        return -long(GetLastError() ? GetLastError() : 1);
    std::vector<GdiHandleEntry> entries(kGdiHandleCount);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry), nullptr))
        return -long(GetLastError());
    long used = 0;
    for (const GdiHandleEntry& entry : entries)
        if (entry.type != 0 && !(entry.unique & 0x80)) ++used;
    return used;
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
    std::printf("seconds gdi_objects user_objects gdi_table private_bytes pagefile working_set\n");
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
        std::printf("%ld %ld %ld %ld %lu %lu %lu\n", t, guiResources(process.hProcess, GR_GDIOBJECTS),
                    guiResources(process.hProcess, GR_USEROBJECTS), gdiTableEntries(process.hProcess),
                    (unsigned long)memory.PrivateUsage, (unsigned long)memory.PagefileUsage,
                    (unsigned long)memory.WorkingSetSize);
        std::fflush(stdout);
    }
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (host) DestroyWindow(host);
    return 0;
}
