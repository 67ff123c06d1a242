// The image bytes the X11 backend pushes to the server while the saver runs
// on a 1920 x 1080 Xvfb screen: from start to its settled first picture,
// then in each of a number of steady-state seconds, against the bytes of
// one picture of the whole window. A steady second should carry the
// rectangles of the clock hands that moved and of the status line's new
// text, never the face. The clock's hour and minute can be chosen (through
// its TimeOffset), as the hands' rectangles grow with their slant.
//
//   x11_steady_second_bytes [seconds] [HH:MM on the clock]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "saver/main_u.h"
#include "tests/clock_display/x11_saver_run.h"

namespace {

using namespace std::chrono_literals;

constexpr hl::Size kScreen{1920, 1080};
// Past activation, layout and the first full paint.
constexpr auto kSettle = 2000ms;

double percentOf(std::uint64_t part, std::uint64_t whole) { return whole == 0 ? 0.0 : 100.0 * double(part) / double(whole); }

// The TimeOffset that makes the clock show `hhmm` ("HH:MM") now; 0 without one.
int offsetToShow(const char* hhmm) {
    int hour = 0, minute = 0;
    if (hhmm == nullptr || std::sscanf(hhmm, "%d:%d", &hour, &minute) != 2) return 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int day = 24 * 60;
    return ((hour * 60 + minute - (local.tm_hour * 60 + local.tm_min)) % day + day) % day;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    hl::X11SaverRun run(kScreen);
    if (!run.started()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    const int offset = offsetToShow(argc > 2 ? argv[2] : nullptr);
    if (offset != 0) run.saver()->AnalogClock1->SetTimeOffset(offset);
    if (!run.runFor(kSettle)) {
        std::fprintf(stderr, "the saver ended before it settled\n");
        return 1;
    }
    const std::uint64_t window = run.windowBytes();
    const std::uint64_t settled = run.bytesPushed();
    std::printf("Saver on a %d x %d Xvfb, its clock %d minutes ahead; one picture of the whole window: %llu bytes\n",
                kScreen.width, kScreen.height, offset, (unsigned long long)window);
    std::printf("  start to settled (%lld ms): %12llu bytes (%.1f windows)\n", (long long)kSettle.count(),
                (unsigned long long)settled, double(settled) / double(window));
    std::vector<std::uint64_t> perSecond;
    for (int i = 0; i < seconds; ++i) {
        const std::uint64_t before = run.bytesPushed();
        if (!run.runFor(1000ms)) {
            std::fprintf(stderr, "the saver ended during the measurement\n");
            return 1;
        }
        perSecond.push_back(run.bytesPushed() - before);
        std::printf("  steady second %2d: %12llu bytes (%5.2f %% of the window)\n", i + 1,
                    (unsigned long long)perSecond.back(), percentOf(perSecond.back(), window));
    }
    std::uint64_t total = 0;
    for (std::uint64_t bytes : perSecond) total += bytes;
    const std::uint64_t mean = total / perSecond.size();
    const std::uint64_t most = *std::max_element(perSecond.begin(), perSecond.end());
    std::printf("  steady seconds: mean %llu bytes (%.2f %%), most %llu bytes (%.2f %%)\n", (unsigned long long)mean,
                percentOf(mean, window), (unsigned long long)most, percentOf(most, window));
    return 0;
}
