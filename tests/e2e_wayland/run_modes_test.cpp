// The native program's choice of backend, seen from outside: a backend that
// cannot start says why on stderr and ends with exit code 1.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/child_process.h"

namespace hl::e2e {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `says` is looked for anywhere in the log, so a case need not spell out the whole message.
struct FailureCase {
    const char* name;
    std::vector<std::string> environment;  // VAR=value
    const char* says;                       // a part of the message
};

TEST(BackendChoiceRun, ABackendThatCannotStartSaysWhyAndExitsOne) {
    const FailureCase cases[] = {
        {"Wayland asked for, no compositor", {"HORALUNE_BACKEND=wayland", "WAYLAND_DISPLAY=horalune-nowhere"},
         "cannot connect to the Wayland compositor horalune-nowhere"},
        {"an unknown backend", {"HORALUNE_BACKEND=gtk"}, "HORALUNE_BACKEND is \"gtk\"; it may be x11 or wayland"},
        {"X11 asked for, no display", {"HORALUNE_BACKEND=x11", "WAYLAND_DISPLAY=wayland-1"},
         "horalune: cannot open the X display"},
    };
    // The process id keeps test programs running at the same time out of each other's log; the
    // cases run one after another and share it.
    const fs::path log = fs::temp_directory_path() / ("horalune-choice-" + std::to_string(getpid()) + ".log");
    for (const FailureCase& c : cases) {
        // env -i drops any DISPLAY or WAYLAND_DISPLAY of the desktop the test runs on. The X11
        // case thus names a Wayland display but has no X display, and must fail rather than turn
        // to Wayland.
        std::vector<std::string> argv{"env", "-i", "PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + fs::temp_directory_path().string()};
        argv.insert(argv.end(), c.environment.begin(), c.environment.end());
        argv.insert(argv.end(), {HORALUNE_PATH, "/s"});
        ChildProcess run(argv, {}, "", log.string());
        // Comparing optionals makes a run without an exit code after ten seconds fail like a wrong
        // code, with no value read.
        EXPECT_EQ(run.wait(10'000), std::optional<int>(1)) << c.name;
        const std::string said = readFile(log);
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
    fs::remove(log);
}

}  // namespace
}  // namespace hl::e2e
