// Throughput of the memory stream on a 50 MB buffer, each figure measured in
// the same run as a plain memcpy of the same buffer. The counter
// "x_memcpy" is the stream's time divided by memcpy's time.
#include "plugin-interface/memstream.h"

#include "platform/testing/benchfigures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

// 50 MiB is a multiple of 4, so kSize / 4 words cover the buffer exactly.
constexpr std::uint32_t kSize = 50u * 1024 * 1024;

const std::vector<std::uint8_t> &source()
{
    // Built once on first use from a fixed seed, so every benchmark and every run uses the same
    // bytes.
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> v(kSize);
        std::mt19937 rng(7);
        for (auto &b : v)
            b = std::uint8_t(rng());
        return v;
    }();
    return bytes;
}

template <typename Op>
void runAgainstMemcpy(benchmark::State &state, Op op)
{
    using Clock = std::chrono::steady_clock;
    // The memcpy target is allocated once per benchmark, outside the timed loop.
    std::vector<std::uint8_t> target(kSize);
    double memcpySeconds = 0;
    double opSeconds = 0;
    // Each iteration times a memcpy of the same buffer right before the operation. Only the
    // operation's time is handed to the framework through SetIterationTime.
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::memcpy(target.data(), source().data(), kSize);
        // DoNotOptimize and ClobberMemory keep the compiler from dropping a copy whose result is
        // never read.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        op();
        auto t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        memcpySeconds += std::chrono::duration<double>(t1 - t0).count();
        opSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    // Counting kSize bytes per iteration lets the framework report throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kSize);
    // The ratio of summed times over all iterations: 0.6 s of stream work against 0.3 s of memcpy
    // gives 2.0.
    state.counters["x_memcpy"] = opSeconds / memcpySeconds;
}

void Crc32(benchmark::State &state)
{
    CMemStream s;
    s.SetContent(source().data(), kSize);
    runAgainstMemcpy(state, [&] { benchmark::DoNotOptimize(s.Crc32(0)); });
}

void WriteBlock(benchmark::State &state)
{
    CMemStream s;
    runAgainstMemcpy(state, [&] {
        // Each iteration copies the whole source into the stream, the stream's counterpart of the
        // memcpy.
        s.SetContent(source().data(), kSize);
        benchmark::DoNotOptimize(s.GetData());
    });
}

// A fresh stream each time, so growth (and the first touch of new memory) is
// part of the figure, as when a project image is built.
void WriteDWordsGrowing(benchmark::State &state)
{
    runAgainstMemcpy(state, [&] {
        CMemStream s;
        // The random bytes are read as 32-bit words; kSize / 4 writes cover all of them.
        const auto *words = reinterpret_cast<const std::uint32_t *>(source().data());
        for (std::uint32_t i = 0; i < kSize / 4; ++i)
            s.WriteDWord(words[i]);
        benchmark::DoNotOptimize(s.GetData());
    });
}

void WriteDWords(benchmark::State &state)
{
    CMemStream s;
    // Capacity is set up front and the stream truncated each iteration, so unlike
    // WriteDWordsGrowing the figure leaves out growth of the stream.
    s.SetCapacity(kSize);
    runAgainstMemcpy(state, [&] {
        s.Truncate();
        const auto *words = reinterpret_cast<const std::uint32_t *>(source().data());
        for (std::uint32_t i = 0; i < kSize / 4; ++i)
            s.WriteDWord(words[i]);
        benchmark::DoNotOptimize(s.GetData());
    });
}

void ReadDWords(benchmark::State &state)
{
    CMemStream s;
    s.SetContent(source().data(), kSize);
    runAgainstMemcpy(state, [&] {
        // Rewinding lets each iteration read the whole buffer; summing the words keeps the reads
        // from being optimised away.
        s.Seek(0);
        std::uint32_t sum = 0;
        std::uint32_t word = 0;
        for (std::uint32_t i = 0; i < kSize / 4; ++i) {
            s.ReadDWord(word);
            sum += word;
        }
        benchmark::DoNotOptimize(sum);
    });
}

void CopyTo(benchmark::State &state)
{
    CMemStream s;
    s.SetContent(source().data(), kSize);
    CByteBuffer buffer;
    runAgainstMemcpy(state, [&] {
        // The same CByteBuffer receives the copy on every iteration.
        s.CopyTo(buffer);
        benchmark::DoNotOptimize(buffer.GetData());
    });
}

}  // namespace

// With UseManualTime the reported time is the SetIterationTime value, the operation without its
// paired memcpy, and the run's name gets the "/manual_time" suffix the printer below looks up.
BENCHMARK(Crc32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBlock)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteDWordsGrowing)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteDWords)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDWords)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyTo)->UseManualTime()->Unit(benchmark::kMillisecond);

namespace {

// After the runs, prints the x_memcpy ratio of the two word loops with 2.0 as the last argument; a
// benchmark absent from the results is skipped.
const bench_figures::Printer figures([](const bench_figures::Results &results) {
    for (const char *name : {"WriteDWords", "ReadDWords"}) {
        const auto run = results.find(std::string(name) + "/manual_time");
        if (run == results.end())
            continue;
        const std::string what = std::string("memory stream ") + name + " / memcpy";
        // at() throws if the counter is missing, but runAgainstMemcpy sets it for all six
        // benchmarks.
        bench_figures::printFigure(what.c_str(), run->second.counters.at("x_memcpy"), 2.0);
    }
});

}  // namespace
