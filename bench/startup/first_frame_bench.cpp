// Start-up of the headless saver to its first complete frame, in three
// phases: the backend (its font configuration included), the application
// with the saver window built from its definition (pictures decoded), and
// the message loop's first service (activation to the display size, layout,
// the first paint of the window and the clock panel). The time reported is
// the sum; each phase is a counter, in milliseconds per start.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/headless/headless_platform.h"
#include "saver/main_u.h"
#include "startup/register_program_classes.h"
#include "ui/application.h"

namespace hl {
namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_SaverStartupToFirstFrame(benchmark::State& state) {
    HeadlessOptions options;
    options.display = Size{int(state.range(0)), int(state.range(1))};
    options.start = SystemTime{2004, 5, 4, 13, 5, 9, 0};
    double backend = 0, window = 0, firstFrame = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        HeadlessPlatform platform(options);
        const Clock::time_point backendReady = Clock::now();
        TApplication application(platform);
        registerProgramClasses(application.Classes());
        application.CreateForm<Tmain>();
        const Clock::time_point windowBuilt = Clock::now();
        Clock::time_point framed{};
        platform.setMessageLoopScript([&] { framed = Clock::now(); });
        application.Run();
        backend += secondsBetween(start, backendReady);
        window += secondsBetween(backendReady, windowBuilt);
        firstFrame += secondsBetween(windowBuilt, framed);
        state.SetIterationTime(secondsBetween(start, framed));
    }
    const double perStartMs = 1000.0 / double(state.iterations());
    state.counters["backend_ms"] = backend * perStartMs;
    state.counters["window_ms"] = window * perStartMs;
    state.counters["first_paint_ms"] = firstFrame * perStartMs;
}
BENCHMARK(BM_SaverStartupToFirstFrame)
    ->Args({1920, 1080})
    ->Args({1024, 768})
    ->ArgNames({"width", "height"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl

BENCHMARK_MAIN();
