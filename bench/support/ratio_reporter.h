#pragma once
// Console output of a benchmark program that also keeps each run's time, so
// that the program can print how its sides compare once every run is done.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace hl::bench {

/// The console reporter, keeping the CPU time per iteration of every run it reports.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) m_times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    /// The time of the named run; 0 when it did not run.
    double time(const std::string& name) const {
        auto it = m_times.find(name);
        return it == m_times.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace hl::bench
