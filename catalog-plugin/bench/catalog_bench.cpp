// The demo catalog and a generated one 20 times its size: load time, and
// checks per second over every device of every range-colour in both
// orientations. Compare the two sizes for the growth.
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"

#include "catalog-plugin/testing/benchcatalogs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using benchcatalogs::catalogs;

// Arg 1 is the demo catalog and 20 the generated one; each iteration loads a new catalog from
// scratch.
void BM_Load(benchmark::State &state)
{
    const QString folder = catalogs().folder(int(state.range(0)));
    for (auto _ : state) {
        CCatalog catalog;
        catalog.Load(folder, QStringLiteral("de"));
        // DoNotOptimize keeps the load from being optimised away.
        benchmark::DoNotOptimize(catalog.IsLoaded());
    }
    // Reports the catalog file size in kB next to the time, for comparing growth.
    state.counters["file_kB"] = double(state.range(0) == 1 ? catalogs().demoSize : catalogs().largeSize) / 1024.0;
}

void BM_CheckEveryDevice(benchmark::State &state)
{
    CCatalog catalog;
    catalog.Load(catalogs().folder(int(state.range(0))), QStringLiteral("de"));
    CProductsFile &file = catalog.ProductsFile();
    // Every device of every offered range-colour, by id.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> work;  // range-colour, device id
    for (const CatalogProgramme *programme : file.Programmes()) {
        for (const CatalogRangeColour *rc : programme->rangeColours) {
            std::map<std::uint32_t, std::uint32_t> devices;
            // Both orientation bits together ask for every device offered in either orientation.
            file.ReadOfferedDevices(rc->deviceListOffset, CKombination::kVertical | CKombination::kHorizontal, &devices);
            // The map's keys are file positions, which ReadDeviceId turns into device ids.
            for (const auto &[position, variants] : devices)
                work.emplace_back(rc->id, file.ReadDeviceId(position));
        }
    }
    // One combination is reused; every field the check reads is set again before each Check.
    CKombination k(catalog, nullptr);
    std::int64_t checks = 0;
    for (auto _ : state) {
        for (const auto &[rc, device] : work) {
            for (std::uint32_t orientation : {CKombination::kVertical, CKombination::kHorizontal}) {
                k.SetKind(CKombination::IsDeviceIdOf(device, 2) ? 2 : 1);
                k.SetInsertCount(1);
                k.SetOrientation(orientation);
                k.SetInsertRangeColour(rc);
                k.SetFrameRangeColour(rc);
                k.Segment(1).deviceId = device;
                k.Check();
                benchmark::DoNotOptimize(k.Flags());
                ++checks;
            }
        }
    }
    // kIsRate divides the count by the elapsed time, giving checks per second.
    state.counters["checks_per_s"] = benchmark::Counter(double(checks), benchmark::Counter::kIsRate);
    state.counters["devices"] = double(work.size());
}

}  // namespace

// Both benchmarks run at the two sizes and report milliseconds.
BENCHMARK(BM_Load)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEveryDevice)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
