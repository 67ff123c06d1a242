#include "platform/win32/win32_monitors.h"

#include <algorithm>

namespace hl {

namespace {

// MDT_EFFECTIVE_DPI: the resolution the user chose for the monitor, the one
// text is scaled for.
constexpr int kEffectiveDpi = 0;

/// A monitor as enumerated, before its resolution is asked.
struct Listed {
    HMONITOR handle;
    Monitor monitor;
    bool primary;
};

BOOL CALLBACK addMonitor(HMONITOR handle, HDC, LPRECT, LPARAM found) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(handle, &info)) {
        reinterpret_cast<std::vector<Listed>*>(found)->push_back(
            Listed{handle, Monitor{fromRECT(info.rcMonitor), 96, MonitorId{reinterpret_cast<std::uintptr_t>(handle)}},
                   (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

}  // namespace

Win32Monitors::Win32Monitors(int systemPixelsPerInch) : m_systemPixelsPerInch(systemPixelsPerInch) {
    m_shcore = LoadLibraryW(L"shcore.dll");
    if (m_shcore) {
        FARPROC call = GetProcAddress(m_shcore, "GetDpiForMonitor");
        m_getDpiForMonitor = reinterpret_cast<GetDpiForMonitorCall>(reinterpret_cast<void*>(call));
    }
}

Win32Monitors::~Win32Monitors() {
    if (m_shcore) FreeLibrary(m_shcore);
}

int Win32Monitors::pixelsPerInch(HMONITOR monitor) const {
    UINT x = 0, y = 0;
    if (m_getDpiForMonitor && SUCCEEDED(m_getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) && y > 0) return int(y);
    return m_systemPixelsPerInch;
}

std::vector<Monitor> Win32Monitors::list() const {
    std::vector<Listed> found;
    EnumDisplayMonitors(nullptr, nullptr, &addMonitor, reinterpret_cast<LPARAM>(&found));
    std::stable_partition(found.begin(), found.end(), [](const Listed& m) { return m.primary; });
    std::vector<Monitor> monitors;
    for (Listed& m : found) {
        if (m.monitor.bounds.isEmpty()) continue;
        m.monitor.pixelsPerInch = pixelsPerInch(m.handle);
        monitors.push_back(m.monitor);
    }
    if (monitors.empty()) {
        monitors.push_back(Monitor{Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                                   m_systemPixelsPerInch, MonitorId{1}});
    }
    return monitors;
}

}  // namespace hl
