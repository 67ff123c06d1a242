// The entry point of horalune.scr: the Win32 backend runs the program with
// the arguments of the command line after the program path.
#include <exception>

#include "startup/command_line.h"
#include "startup/run_program.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        hl::Win32Platform platform(instance);
        std::vector<std::string> arguments = hl::splitCommandLine(hl::toUtf8(GetCommandLineW()));
        if (!arguments.empty()) arguments.erase(arguments.begin());
        return hl::runProgram(platform, arguments);
    } catch (const std::exception& error) {
        // Only a damaged executable gets here (a window definition that no
        // longer reads): say why rather than crash.
        MessageBoxW(nullptr, hl::toWide(error.what()).c_str(), L"Horalune", MB_OK | MB_ICONERROR);
        return 1;
    }
}
