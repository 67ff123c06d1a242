// about_dpi_probe: the about window inside Windows (Wine), told of 192 ppi
// as Windows tells it when it is dragged onto a monitor of that density:
// WM_DPICHANGED with a window rectangle moved by (30, 21), its client area
// twice the size. Writes to about_dpi.txt, one "key left top right bottom"
// a line, the client area on the screen before, and the suggested
// rectangle's and the client area on the screen after.
#include <cstdio>
#include <string>

#include "about/config_u.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_window.h"
#include "startup/register_program_classes.h"
#include "ui/application.h"

namespace {

RECT clientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

std::string line(const char* key, const RECT& r) {
    return std::string(key) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right) + " " + std::to_string(r.bottom) + "\n";
}

}  // namespace

int main() {
    hl::Win32Platform platform(GetModuleHandleW(nullptr));
    hl::TApplication application(platform);
    hl::registerProgramClasses(application.Classes());
    hl::Tconfig* about = application.CreateForm<hl::Tconfig>();
    std::string lines;
    platform.post([&] {
        HWND window = static_cast<hl::Win32Window&>(about->window().backendWindow()).handle();
        const RECT before = clientOnScreen(window);
        RECT outer{};
        GetWindowRect(window, &outer);
        RECT suggested{outer.left + 30, outer.top + 21, 0, 0};
        suggested.right = suggested.left + (outer.right - outer.left) + (before.right - before.left);
        suggested.bottom = suggested.top + (outer.bottom - outer.top) + (before.bottom - before.top);
        const RECT suggestedClient{before.left + 30, before.top + 21, before.left + 30 + 2 * (before.right - before.left),
                                   before.top + 21 + 2 * (before.bottom - before.top)};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
        lines = line("before", before) + line("suggested", suggestedClient) + line("after", clientOnScreen(window));
        platform.postQuit();
    });
    application.Run();
    std::FILE* out = std::fopen("about_dpi.txt", "wb");
    if (!out) return 1;
    std::fputs(lines.c_str(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
