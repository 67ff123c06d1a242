// The native program: the saver and the about window on a Wayland
// compositor or an X display, or the saver inside a window that a
// screensaver daemon (or anyone) names, or as a Wayland desktop's background.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/backend_choice.h"
#include "platform/wayland/wayland_display.h"
#include "platform/wayland/wayland_platform.h"
#include "platform/x11/x11_platform.h"
#include "startup/command_line.h"
#include "startup/host_switches.h"
#include "startup/native_switches.h"
#include "startup/run_mode.h"
#include "startup/run_program.h"

namespace {

// Blocks from this size on get pages of their own from the system: they
// come zeroed without being written, are touched only where drawn on, and
// go back whole when freed. (The C library would otherwise raise the limit
// once the first large block is freed, and serve later ones from its heap.)
constexpr int kOwnPagesFrom = 64 * 1024;

std::optional<std::string> environmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    hl::DisplaySwitch display;
    try {
        display = hl::takeDisplaySwitch(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const hl::HostSwitchError& error) {
        std::fprintf(stderr, "horalune: %s\n", error.what());
        return 1;
    }
    // As XScreenSaver's hacks do, -display NAME stands for $DISPLAY.
    if (display.name) setenv("DISPLAY", display.name->c_str(), 1);
    const std::vector<std::string>& arguments = display.others;
    if (const auto exitCode = hl::answerNativeSwitches(arguments, stdout, stderr)) return *exitCode;
    try {
        // SIGTERM and SIGINT are held from the process's first moment
        // (signals_held_at_start.cpp): one that comes before the message
        // loop runs waits for it, and the run ends with 0.
        const auto host = hl::readHostSwitches(arguments, environmentVariable);
        // The host's other requests show no window and need no display.
        const std::string first = arguments.empty() ? std::string() : arguments.front();
        if (!host && hl::chooseRunMode(hl::upperCaseAscii(first)) == hl::RunMode::None) return 0;
        const hl::Backend backend = hl::chooseBackend({environmentVariable("HORALUNE_BACKEND"),
                                                       environmentVariable("WAYLAND_DISPLAY"),
                                                       (host && (host->id || host->ownWindow)) || display.name,
                                                       hl::waylandCompositorAnswers});
        if (backend == hl::Backend::Wayland) {
            // -root on Wayland: the saver as the background of every output.
            hl::WaylandPlatform platform(host ? hl::WaylandRun::Wallpaper : hl::WaylandRun::Desktop);
            return hl::runProgram(platform, host ? std::vector<std::string>{"/s"} : arguments);
        }
        if (host) {
            hl::X11Platform platform(*host, hl::saverDesignSize());
            return hl::runProgram(platform, {"/s"});
        }
        hl::X11Platform platform;
        return hl::runProgram(platform, arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "horalune: %s\n", error.what());
        return 1;
    }
}
