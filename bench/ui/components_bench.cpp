// Building a window of many components from its definition and freeing it,
// at 1,000 and at 10,000 labels side by side: when adding, naming and
// removing a component cost the same at any count, ten times the labels
// cost about ten times the time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "platform/headless/headless_platform.h"
#include "ui/application.h"
#include "ui/form.h"

namespace hl {
namespace {

std::string labelsDefinition(int count) {
    std::string text = "object Many: TForm\n";
    for (int i = 1; i <= count; ++i)
        text += "  object Label" + std::to_string(i) + ": TLabel\n    Left = " + std::to_string(i % 700) +
                "\n    Top = " + std::to_string(i % 500) + "\n    Caption = 'Label'\n  end\n";
    return text + "end\n";
}

void BM_BuildAndFreeLabels(benchmark::State& state) {
    const std::string text = labelsDefinition(int(state.range(0)));
    HeadlessPlatform platform;
    TApplication application(platform);
    for (auto _ : state) {
        TForm* form = application.CreateForm<TForm>();
        form->ReadDefinition(text, "many.def");
        form->Free();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndFreeLabels)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    hl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double few = reporter.time("BM_BuildAndFreeLabels/1000");
    const double many = reporter.time("BM_BuildAndFreeLabels/10000");
    if (few > 0 && many > 0)
        std::printf("10,000 labels cost %.1f times 1,000 (the same cost per label: 10)\n", many / few);
    benchmark::Shutdown();
    return 0;
}
