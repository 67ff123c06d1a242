// horalune-snapshot: renders the saver (or the about window) headless and
// writes it as a PNG.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "gfx/png_writer.h"
#include "tools/snapshot/snapshot.h"
#include "tools/snapshot/snapshot_arguments.h"

namespace {

// The local time. Seconds and milliseconds come from one clock reading, so they cannot belong to
// different moments.
hl::SystemTime now() {
    using namespace std::chrono;
    const auto clock = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(clock);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int ms = int(duration_cast<milliseconds>(clock.time_since_epoch()).count() % 1000);
    // std::tm counts years from 1900 and months from 0.
    return hl::SystemTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec, ms};
}

}  // namespace

// Returns 2 for bad arguments, 1 when the PNG cannot be written and 0 on success.
int main(int argc, char** argv) {
    hl::SnapshotArguments arguments;
    try {
        arguments = hl::parseSnapshotArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const hl::SnapshotArgumentError& e) {
        std::fprintf(stderr, "horalune-snapshot: %s\n%s\n", e.what(), hl::kSnapshotUsage);
        return 2;
    }
    // now() runs even when a time was given; its result is then dropped.
    const hl::SystemTime time = arguments.time.value_or(now());
    // A list of monitors takes precedence: when it is not empty, arguments.size is not used.
    const hl::Image image = arguments.monitors.empty() ? hl::takeSnapshot(arguments.about, arguments.size, time)
                                                       : hl::takeSnapshot(arguments.about, arguments.monitors, time);
    std::string error;
    if (!hl::writePng(image, arguments.out, error)) {
        std::fprintf(stderr, "horalune-snapshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
