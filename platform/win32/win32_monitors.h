#pragma once
// The display's monitors as Windows lists them, with each one's resolution.
#include <vector>

#include "platform/win32/win_api.h"

namespace hl {

/// Lists the monitors (EnumDisplayMonitors), the primary first, each named
/// by its HMONITOR and at its
/// rectangle in virtual-screen coordinates: the primary's top-left corner is
/// 0,0, so a monitor left of or above it has negative coordinates. Each one
/// carries its own pixels per inch from GetDpiForMonitor, which Windows has
/// from 8.1 on and which is therefore looked up at run time; where it is
/// missing, every monitor has the system's resolution.
class Win32Monitors {
public:
    /// systemPixelsPerInch: the one resolution of a system without
    /// per-monitor resolutions.
    explicit Win32Monitors(int systemPixelsPerInch);
    ~Win32Monitors();
    Win32Monitors(const Win32Monitors&) = delete;
    Win32Monitors& operator=(const Win32Monitors&) = delete;

    /// The monitors as they stand now; never empty.
    std::vector<Monitor> list() const;

private:
    int pixelsPerInch(HMONITOR monitor) const;

    // GetDpiForMonitor's signature (shcore.dll): monitor, kind of resolution, x, y.
    using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

    int m_systemPixelsPerInch;
    HMODULE m_shcore = nullptr;
    GetDpiForMonitorCall m_getDpiForMonitor = nullptr;
};

}  // namespace hl
