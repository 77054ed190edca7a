// Opening (read, renumber, refresh every position through a fake plug-in),
// renumbering with a full refresh, and saving projects of 1,000 to 100,000
// positions. The cost must grow linearly: compare the per-position figures.
#include "core/projectdocument.h"

#include "core/testing/fakeplugin.h"
#include "platform/testing/benchfigures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>


using namespace testing_support;

namespace {

// Titles of 50 catalog-like positions with three single parts each, closed by their sums.
CProjectDocument makeDocument(int positions)
{
    // One priced catalog position with three equal single parts is serialized once, and its bytes
    // are added for every catalog position of the document.
    PositionUnit unit;
    unit.Quantity = 1;
    unit.Producer = QStringLiteral("Varnex");
    unit.RefNr = QStringLiteral("1234.56");
    unit.Description = QStringLiteral("Rahmen 1-fach reinweiss");
    unit.ListPrice = 3.45;
    unit.PriceGroup = QStringLiteral("A1");
    unit.UnitCode = 1;
    PositionText text;
    text.Texts = {QStringLiteral("Schalter 1-fach mit Rahmen, reinweiss, 1234.56"),
                  QStringLiteral("Schalter 1-fach mit Rahmen, reinweiss"), QStringLiteral("Serie 1"),
                  QStringLiteral("reinweiss")};
    CPositionRecord record;
    record.SetIds(1, 1, 1);
    record.SetBody(POSFLAG_PRICED | POSFLAG_HAS_UNITS, 1, 1, 0, 2, 4, 0, 1, QString(), {text},
                   {unit, unit, unit}, 0, QString());
    CMemStream priv;
    // 36 bytes of plug-in private data, written into the container beside the record.
    priv.Write("0123456789abcdefghijklmnopqrstuvwxyz", 36);
    CMemStream stream;
    record.WriteContainer(stream, &priv);
    CByteBuffer catalogPosition;
    stream.CopyTo(catalogPosition);

    CProjectDocument doc;
    doc.NewProject(4);
    for (int i = 0; i < positions; ++i) {
        // In each block of 52 positions, index 0 opens a title, index 51 closes it with its sum
        // and the 50 between are catalog positions. For 1,000 positions, 19 full blocks take 988,
        // and the last 12 are a title with 11 positions and no sum.
        if (i % 52 == 0)
            doc.Project().AddPosition(makeContainer(2, kTitle, 1));
        else if (i % 52 == 51)
            doc.Project().AddPosition(makeContainer(2, kTitleSum));
        else
            doc.Project().AddPosition(catalogPosition);
    }
    return doc;
}

void Open(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.spr"));
    // The file is written once before the loop, so only opening is timed.
    makeDocument(int(state.range(0))).SaveProjectFile(path);
    for (auto _ : state) {
        // A fresh document and plug-in each round, so every iteration opens from nothing.
        CProjectDocument doc;
        FakePlugIn plugin;
        if (!doc.OpenProjectFile(path, 4, plugin))
            state.SkipWithError("open failed");
    }
    // Counting positions as items reports a per-position rate, and SetComplexityN feeds the oN fit
    // over the three sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void RenumberWithRefresh(benchmark::State &state)
{
    // Built once; each iteration renumbers and refreshes the same document again.
    CProjectDocument doc = makeDocument(int(state.range(0)));
    for (auto _ : state) {
        FakePlugIn plugin;
        if (!doc.Project().RenumberPositions(1, plugin))
            state.SkipWithError("renumbering failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void Save(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.spr"));
    const CProjectDocument doc = makeDocument(int(state.range(0)));
    // Each iteration overwrites the same file.
    for (auto _ : state) {
        if (!doc.SaveProjectFile(path))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(Open)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(RenumberWithRefresh)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

namespace {

// Open, renumber with refresh and save of 10,000 positions, against the 100 ms they may take.
const bench_figures::Printer figures([](const bench_figures::Results &results) {
    double milliseconds = 0;
    for (const char *name : {"Open/10000", "RenumberWithRefresh/10000", "Save/10000"}) {
        const auto run = results.find(name);
        // When any of the three runs is missing, for example because it was filtered out, no
        // figure is printed.
        if (run == results.end())
            return;
        milliseconds += run->second.realTime;
    }
    // Dividing by 100 gives the share of the 100 ms allowed: runs of 40, 30 and 20 ms sum to 90
    // and print 0.9.
    bench_figures::printFigure("open + renumber + save of 10,000 positions / 100 ms", milliseconds / 100, 1.0);
});

}  // namespace
