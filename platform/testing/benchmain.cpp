// The main of every benchmark but those that prepare their own run.
#include "platform/testing/benchfigures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <vector>

namespace bench_figures {

namespace {

std::vector<std::function<void(const Results &)>> &printers()
{
    static std::vector<std::function<void(const Results &)>> all;
    return all;
}

class Collector : public benchmark::ConsoleReporter
{
public:
    Results results;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
                continue;
            Result &r = results[run.run_name.str()];
            r.realTime = run.GetAdjustedRealTime();
            for (const auto &[name, counter] : run.counters)
                r.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

Printer::Printer(std::function<void(const Results &)> print)
{
    printers().push_back(std::move(print));
}

void printFigure(const char *what, double ratio, double target)
{
    std::printf("FIGURE %s: %.2f (target <= %.2f)\n", what, ratio, target);
}

}  // namespace bench_figures

int main(int argc, char **argv)
{
    // Keep freed memory in the process: otherwise the largest inputs (above
    // glibc's mmap threshold) are fresh pages on every run while the smaller
    // ones reuse the heap, and the figures compare page faults with reused
    // memory instead of the work per item.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    benchmark::Initialize(&argc, argv);
    bench_figures::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    for (const auto &print : bench_figures::printers())
        print(collector.results);
    return 0;
}
