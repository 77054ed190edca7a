// The main of every benchmark but those that prepare their own run.
#include <benchmark/benchmark.h>

#include <malloc.h>

int main(int argc, char **argv)
{
    // Keep freed memory in the process: otherwise the largest inputs (above
    // glibc's mmap threshold) are fresh pages on every run while the smaller
    // ones reuse the heap, and the figures compare page faults with reused
    // memory instead of the work per item.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
