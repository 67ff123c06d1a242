// The saver's date/time line written by our formatter and by the C library's
// strftime with the equivalent format, side by side; prints how many times
// longer ours takes.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "status/date_time_format.h"

namespace {

constexpr const char* saverPattern = "mmmm . dd . yyyy        dddd       hh:nn:ss am/pm";
constexpr const char* strftimePattern = "%B . %d . %Y        %A       %I:%M:%S %P";
constexpr const char* expected = "May . 04 . 2004        Tuesday       01:05:09 pm";

// Our formatter starts from the Date/time value and splits it itself.
void BM_DateTimeFormat(benchmark::State& state) {
    hl::DateTimeFormat format;
    hl::TDateTime value = hl::encodeDateTime(hl::SystemTime{2004, 5, 4, 13, 5, 9, 0});
    if (format.format(saverPattern, value) != expected) state.SkipWithError("unexpected text");
    for (auto _ : state) benchmark::DoNotOptimize(format.format(saverPattern, value));
}
BENCHMARK(BM_DateTimeFormat);

// strftime is handed the time already split, in the C locale.
void BM_Strftime(benchmark::State& state) {
    std::tm tm{};
    tm.tm_year = 104, tm.tm_mon = 4, tm.tm_mday = 4, tm.tm_wday = 2, tm.tm_hour = 13, tm.tm_min = 5, tm.tm_sec = 9;
    char buffer[257];
    std::strftime(buffer, sizeof buffer, strftimePattern, &tm);
    if (std::string(buffer) != expected) state.SkipWithError("unexpected text");
    for (auto _ : state) {
        std::size_t n = std::strftime(buffer, sizeof buffer, strftimePattern, &tm);
        benchmark::DoNotOptimize(std::string(buffer, n));
    }
}
BENCHMARK(BM_Strftime);

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    benchmark::Initialize(&argc, argv);
    hl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = reporter.time("BM_DateTimeFormat"), theirs = reporter.time("BM_Strftime");
    if (ours > 0 && theirs > 0)
        std::printf("DateTimeFormat / strftime (CPU time, the same text): %.2f\n", ours / theirs);
    benchmark::Shutdown();
    return 0;
}
