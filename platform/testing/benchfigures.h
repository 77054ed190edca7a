#pragma once
// The figures a benchmark prints after its runs: a ratio against its
// reference and the target it must meet, worked out from the runs' real
// times and counters. scripts/bench.sh gathers the lines.

#include <functional>
#include <map>
#include <string>

namespace bench_figures {

struct Result
{
    double realTime = 0;  // in the benchmark's unit; the median with repetitions
    std::map<std::string, double> counters;
};
// By run name, e.g. "Open/10000" or "ReadDWords/manual_time".
using Results = std::map<std::string, Result>;

// A static object of the benchmark's source: the shared main calls it after the runs.
class Printer
{
public:
    explicit Printer(std::function<void(const Results &)> print);
};

// Prints one figure line.
void printFigure(const char *what, double ratio, double target);

}  // namespace bench_figures
