// What the saver's clock costs while it runs: one steady-state second of
// ticks (ten ticks, one of which moves the hands) against one full repaint
// of the clock, at the clock size of a 1920 x 1080 and of a 3840 x 2160
// display, on the headless backend's raster canvas. Prints how many seconds
// of ticking one repaint costs, and how many pixels the hands' lines set
// in a steady second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "gfx/raster_surface.h"
#include "platform/headless/headless_platform.h"
#include "tests/clock/saver_clock.h"
#include "tests/support/recording_platform.h"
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

// The pixels the clock's lines set in a steady second, on average over a
// minute: the lines as the recording backend logs them, each with its
// clip, drawn again one by one on a raster canvas and counted there.
double linePixelsPerSecond(hl::Size display) {
    constexpr int kSeconds = 60;
    hl::HeadlessOptions options;
    options.display = display;
    hl::RecordingPlatform platform(options);
    hl::TApplication app(platform);
    auto* clock = new hl::TAnalogClock(&app);
    hl::configureSaverClock(*clock, display.width - 348, display.height - 179);
    clock->HandleNeeded();
    clock->window().show();
    platform.processPending();
    platform.advance(6000);
    hl::RecordingSurface& log = hl::RecordingPlatform::recording(clock->window());
    log.clear();
    platform.advance(kSeconds * 1000);
    const hl::Size size = log.size();
    hl::RasterSurface canvas(size, platform.fonts());
    const hl::Rgb ground{0, 0, 0}, ink{255, 255, 255};
    long long pixels = 0;
    for (const hl::RecordedOp& op : log.ops(hl::OpKind::Line)) {
        const int reach = std::max(op.penWidth, 1);
        hl::Rect box = hl::Rect{std::min(op.from.x, op.to.x), std::min(op.from.y, op.to.y),
                                std::max(op.from.x, op.to.x) + 1, std::max(op.from.y, op.to.y) + 1}
                           .inflate(reach, reach)
                           .intersect(hl::Rect{0, 0, size.width, size.height});
        if (op.clip) box = box.intersect(*op.clip);
        if (box.isEmpty()) continue;
        canvas.setClip(box);
        canvas.fillRect(box, ground);
        canvas.line(op.from, op.to, ink, op.penWidth);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) pixels += canvas.pixel(hl::Point{x, y}) == ink;
    }
    return double(pixels) / kSeconds;
}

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
    for (const hl::Size display : {hl::Size{1920, 1080}, hl::Size{3840, 2160}})
        std::printf("display %d/%d: the clock's lines set %.0f pixels a steady second\n", display.width,
                    display.height, linePixelsPerSecond(display));
    benchmark::Shutdown();
    return 0;
}
