// detach_monitor X Y: switches off the monitor whose top-left corner lies at
// X, Y, through the display settings as a user does it in Windows, which
// announce the change to every window. Exit code 0 when it was switched off.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const long x = std::wcstol(argv[1], nullptr, 10), y = std::wcstol(argv[2], nullptr, 10);
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i, device.cb = sizeof(device)) {
        DEVMODEW current{};
        current.dmSize = sizeof(current);
        if (!(device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) ||
            !EnumDisplaySettingsW(device.DeviceName, ENUM_CURRENT_SETTINGS, &current) ||
            current.dmPosition.x != x || current.dmPosition.y != y)
            continue;
        // A mode of no size at its place detaches the display.
        DEVMODEW off{};
        off.dmSize = sizeof(off);
        off.dmFields = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
        off.dmPosition = current.dmPosition;
        if (ChangeDisplaySettingsExW(device.DeviceName, &off, nullptr, CDS_UPDATEREGISTRY | CDS_NORESET, nullptr) !=
            DISP_CHANGE_SUCCESSFUL)
            return 1;
        return ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    return 1;
}
