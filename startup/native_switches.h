#pragma once
// The native program's command line as Linux programs read theirs: help,
// version and unknown switches answered before any window or display.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace hl {

/// What the native program's command line asks for, before any run mode.
struct NativeRequest {
    /// Run: go on to the run mode the arguments choose. Help and Version:
    /// print that and end. HostRequest: one of the screensaver host's
    /// requests that show nothing (`/p`, `/a`), which ends at once.
    /// Mistake: a switch the program does not know.
    enum class Kind { Run, Help, Version, HostRequest, Mistake };
    Kind kind = Kind::Run;
    /// For a mistake, one line naming the switch.
    std::string mistake;
};

/// Reads the arguments after the program path. `-h`/`--help` and
/// `--version` are answered wherever they stand; `-root`/`--root`,
/// `-window`/`--window` and `-window-id ID`/`--window-id ID` are the
/// daemons' and hacks' switches (`-display NAME` is taken out before). The first
/// argument is otherwise the screensaver host's switch: the ones that choose
/// a mode (`/s`, `-s`, `/c`, `-c`...) runs as on Windows, and the host's
/// other requests (a first argument starting with `/` that chooses no
/// mode: `/p`, `/a`...) end the program whatever follows them. Any other
/// argument starting with `-` is an unknown switch.
NativeRequest readNativeSwitches(const std::vector<std::string>& arguments);

/// The usage text `--help` prints, ending in a newline.
const char* nativeUsage();

/// Answers a request that ends the program before it runs: the usage on
/// `out` (exit code 0), the version on `out` (0), a host request (0,
/// nothing printed), or the mistake and the usage on `err` (1). Returns that exit code, or nothing when the program
/// is to run.
std::optional<int> answerNativeSwitches(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

}  // namespace hl
