// The native program: the saver and the about window on an X display.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/x11/x11_platform.h"
#include "startup/run_program.h"

int main(int argc, char** argv) {
    try {
        hl::X11Platform platform;
        return hl::runProgram(platform, std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "horalune: %s\n", error.what());
        return 1;
    }
}
