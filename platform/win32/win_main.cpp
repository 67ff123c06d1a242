// The entry point of horalune.scr: the Win32 backend runs the program with
// the arguments of the command line after the program path.
#include "startup/command_line.h"
#include "startup/run_program.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    hl::Win32Platform platform(instance);
    std::vector<std::string> arguments = hl::splitCommandLine(hl::toUtf8(GetCommandLineW()));
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return hl::runProgram(platform, arguments);
}
