// Building the print data of projects of 1,000 to 100,000 positions: titles
// of 50 catalog positions with three single parts each, closed by their
// sums. Position mode (as the list and a printed bill), single-parts mode
// merged per title and merged over the whole project, and the placeholders
// of one row per line. The cost must grow linearly: compare the
// per-position figures.
#include "print/placeholderreplacer.h"
#include "print/printdatabuilder.h"
#include "print/testing/printfixture.h"

#include <benchmark/benchmark.h>


using namespace print_fixture;

namespace {

struct BenchProject
{
    explicit BenchProject(int positions)
    {
        addBenchRooms(project, positions);
    }

    Settings settings;
    CProjectData project;
};

void Positions(benchmark::State &state)
{
    const BenchProject b(int(state.range(0)));
    const CPrintDataBuilder builder(b.project, b.settings.prices, b.settings.general);
    QList<PrintLine> lines;
    QList<GaebLine> gaeb;
    QList<PgSumLine> pgSums;
    double total = 0;
    // One untimed build: the largest project runs once only, and its first
    // build would measure the kernel handing out fresh pages.
    builder.CreatePrintPositionData(lines, PRICEMODE_SELLING, total, &gaeb, &pgSums, true);
    for (auto _ : state) {
        if (!builder.CreatePrintPositionData(lines, PRICEMODE_SELLING, total, &gaeb, &pgSums, true))
            state.SkipWithError("build failed");
        CPrintDataBuilder::CreatePgSummenData(pgSums, false);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void SingleParts(benchmark::State &state, bool noUnderPos)
{
    const BenchProject b(int(state.range(0)));
    const CPrintDataBuilder builder(b.project, b.settings.prices, b.settings.general);
    QList<PrintLine> lines;
    QList<PgSumLine> pgSums;
    double total = 0;
    builder.CreatePrintDataUnits(lines, PRICEMODE_SELLING, total, true, noUnderPos, nullptr, &pgSums, false, true);
    for (auto _ : state) {
        if (!builder.CreatePrintDataUnits(lines, PRICEMODE_SELLING, total, true, noUnderPos, nullptr, &pgSums, false,
                                          true))
            state.SkipWithError("build failed");
        CPrintDataBuilder::CreatePgSummenData(pgSums, false);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void SinglePartsUnderTitles(benchmark::State &state)
{
    SingleParts(state, false);
}

void SinglePartsInOneList(benchmark::State &state)
{
    SingleParts(state, true);
}

void Placeholders(benchmark::State &state)
{
    const BenchProject b(int(state.range(0)));
    const CPrintDataBuilder builder(b.project, b.settings.prices, b.settings.general);
    const CPlaceholderReplacer replacer(b.project, b.settings.prices, b.settings.general);
    QList<PrintLine> lines;
    double total = 0;
    builder.CreatePrintPositionData(lines, PRICEMODE_SELLING, total, nullptr, nullptr, true);
    PrintData data;
    data.Form.PriceMode = PRICEMODE_SELLING;
    const PrintPageInfo page;
    const QString cells[] = {QStringLiteral("#POS_NR#"), QStringLiteral("#POS_AMOUNT# #POS_UNIT#"),
                             QStringLiteral("#POS_DESCRIPTION#"), QStringLiteral("#POS_EPRICE#"),
                             QStringLiteral("#POS_GPRICE#")};
    for (auto _ : state) {
        for (const PrintLine &line : lines)
            for (const QString &cell : cells)
                benchmark::DoNotOptimize(replacer.ReplaceString(cell, &page, &data, &line, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(Positions)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(SinglePartsUnderTitles)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(SinglePartsInOneList)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Placeholders)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
