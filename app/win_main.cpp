// The entry point of horalune.scr: the Win32 backend runs the program with
// the arguments of the command line after the program path. A preview
// request naming a window runs the saver in it instead.
#include <exception>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "startup/command_line.h"
#include "startup/preview_switch.h"
#include "startup/run_program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        std::vector<std::string> arguments = hl::splitCommandLine(hl::toUtf8(GetCommandLineW()));
        if (!arguments.empty()) arguments.erase(arguments.begin());
        std::optional<std::uintptr_t> handle = hl::previewHandle(arguments);
        HWND host = handle ? reinterpret_cast<HWND>(*handle) : nullptr;
        if (host && IsWindow(host)) {
            hl::Win32Platform platform(instance, host);
            return hl::runProgram(platform, {"/s"});
        }
        hl::Win32Platform platform(instance);
        return hl::runProgram(platform, arguments);
    } catch (const std::exception& error) {
        // Only a damaged executable gets here (a window definition that no
        // longer reads): say why rather than crash.
        MessageBoxW(nullptr, hl::toWide(error.what()).c_str(), L"Horalune", MB_OK | MB_ICONERROR);
        return 1;
    }
}
