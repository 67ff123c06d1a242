// How late after each change of second the saver's screen changes, as the
// X server reports it (XDamage raw rectangles on the root window): for the
// date line (the rectangles above `lineBottom`) and for the clock (those
// below it), the delay of the first rectangle after each whole second of the
// wall clock, over a number of seconds. Prints the count, mean, largest
// delay and the share of seconds within the bound the saver keeps to (the
// clock 100 ms, the date line 500 ms).
//
//   x11_tick_timing SECONDS [lineBottom]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "root_damage_watch.h"

namespace {

std::int64_t wallMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The first change seen in each second, by the second it came in.
struct Delays {
    std::map<std::int64_t, int> bySecond;
    void note(std::int64_t ms) { bySecond.emplace(ms / 1000, int(ms % 1000)); }
    void print(const char* name, int bound) const {
        // The first and last seconds may be cut short by the start and end.
        int count = 0, within = 0, largest = 0;
        double sum = 0;
        for (auto it = bySecond.begin(); it != bySecond.end(); ++it) {
            if (it == bySecond.begin() || std::next(it) == bySecond.end()) continue;
            ++count;
            sum += it->second;
            largest = std::max(largest, it->second);
            if (it->second <= bound) ++within;
        }
        std::printf("  %-10s %8d %10.1f %10d %14.1f%%\n", name, count, count ? sum / count : 0.0, largest,
                    count ? 100.0 * within / count : 0.0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
    const int lineBottom = argc > 2 ? std::atoi(argv[2]) : 60;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: x11_tick_timing SECONDS [lineBottom]\n");
        return 2;
    }
    RootDamageWatch watch;
    if (!watch.open()) return 1;
    Delays line, clock;
    watch.watchFor(std::chrono::seconds(seconds), [&](const XRectangle& area) {
        (area.y + area.height <= lineBottom ? line : clock).note(wallMs());
    });
    std::printf("First change after each whole second, ms (%d s):\n", seconds);
    std::printf("  %-10s %8s %10s %10s %15s\n", "", "seconds", "mean", "largest", "within bound");
    clock.print("clock", 100);
    line.print("date line", 500);
    return 0;
}
