// What the saver's clock costs while it runs: one steady-state second of
// ticks (ten ticks, one of which moves the hands) against one full repaint
// of the clock, at the clock size of a 1920 x 1080 and of a 3840 x 2160
// display, on the headless backend's raster canvas. Prints how many seconds
// of ticking one repaint costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "platform/headless/headless_platform.h"
#include "tests/clock/saver_clock.h"
#include "ui/application.h"

namespace {

// The saver window's clock at a display's size, shown, painted and ticking.
struct RunningClock {
    explicit RunningClock(hl::Size display) : platform(options(display)), app(platform) {
        clock = new hl::TAnalogClock(&app);
        hl::configureSaverClock(*clock, display.width - 348, display.height - 179);
        clock->HandleNeeded();
        clock->window().show();
        platform.processPending();
        platform.advance(6000);  // past the first repositioning of every hand
    }
    static hl::HeadlessOptions options(hl::Size display) {
        hl::HeadlessOptions o;
        o.display = display;
        return o;
    }

    hl::HeadlessPlatform platform;
    hl::TApplication app;
    hl::TAnalogClock* clock;
};

void BM_SteadySecondOfTicks(benchmark::State& state) {
    RunningClock running(hl::Size{int(state.range(0)), int(state.range(1))});
    for (auto _ : state) running.platform.advance(1000);
}
BENCHMARK(BM_SteadySecondOfTicks)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state) {
    RunningClock running(hl::Size{int(state.range(0)), int(state.range(1))});
    for (auto _ : state) running.clock->Repaint();
}
BENCHMARK(BM_FullRepaint)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    hl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"1920/1080", "3840/2160"}) {
        const double ticks = reporter.time(std::string("BM_SteadySecondOfTicks/") + size);
        const double repaint = reporter.time(std::string("BM_FullRepaint/") + size);
        if (ticks > 0 && repaint > 0)
            std::printf("display %s: one full repaint costs %.1f seconds of ticking (CPU time)\n", size,
                        repaint / ticks);
    }
    benchmark::Shutdown();
    return 0;
}
