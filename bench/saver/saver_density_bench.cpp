// What a steady second of the whole saver costs at twice the density: the
// saver on a 3840 x 2160 monitor at 192 ppi (S = 2, 1920 x 1080 logical)
// beside a 1920 x 1080 one at 96 ppi, on the headless backend's raster
// canvas, in one run. Prints how much more a second at S = 2 costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "tests/support/program_window.h"
#include "saver/main_u.h"

namespace {

void BM_SteadySecondOfTheSaver(benchmark::State& state) {
    const int ppi = int(state.range(2));
    hl::HeadlessOptions options;
    options.monitors = {hl::Monitor{hl::Rect{0, 0, int(state.range(0)), int(state.range(1))}, ppi, hl::MonitorId{1}}};
    hl::test::ProgramWindow<hl::Tmain> saver(options);
    saver.run([&] {
        saver.platform.advance(6000);  // past activation and the first move of every hand
        for (auto _ : state) saver.platform.advance(1000);
        saver.platform.postQuit();
    });
}
BENCHMARK(BM_SteadySecondOfTheSaver)
    ->Args({1920, 1080, 96})
    ->Args({3840, 2160, 192})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    hl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double one = reporter.time("BM_SteadySecondOfTheSaver/1920/1080/96");
    const double two = reporter.time("BM_SteadySecondOfTheSaver/3840/2160/192");
    if (one > 0 && two > 0)
        std::printf("a steady second at 3840 x 2160, S = 2, costs %.2f times one at 1920 x 1080, S = 1 (CPU time)\n",
                    two / one);
    benchmark::Shutdown();
    return 0;
}
