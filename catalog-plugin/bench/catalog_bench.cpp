// The demo catalog and a generated one 20 times its size: load time, and
// checks per second over every device of every range-colour in both
// orientations. Compare the two sizes for the growth.
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"

#include "catalog-plugin/builder/catalogwriter.h"
#include "catalog-plugin/builder/descriptionreader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace cb = catalogbuilder;

namespace {

// The demo copied `times` times: programmes, range-colours and every device
// but the frames get new ids (frame ids follow from the gangs, so the copies
// share them).
cb::CatalogDescription scaled(const cb::CatalogDescription &demo, int times)
{
    cb::CatalogDescription d = demo;
    auto newId = [](int id, int copy) {
        if (id >= 10000000)
            return id;
        return id >= 50000 ? id + 100 * copy : id + 1000 * copy;
    };
    for (int copy = 1; copy < times; ++copy) {
        for (const cb::Device &device : demo.devices) {
            if (device.id >= 10000000)
                continue;
            cb::Device c = device;
            c.id = newId(device.id, copy);
            d.devices.push_back(c);
            d.texts[cb::TextDeviceFull][QString::number(c.id)] = d.texts[cb::TextDeviceFull][QString::number(device.id)];
        }
        for (const cb::Programme &programme : demo.programmes) {
            cb::Programme p = programme;
            p.id += 10 * copy;
            for (cb::RangeColour &rc : p.rangeColours) {
                rc.id += 1000 * copy;
                for (cb::FramePair &pair : rc.framePairs)
                    pair.frameRangeColourId += 1000 * copy;
                for (cb::DeviceOffer &offer : rc.devices)
                    offer.deviceId = newId(offer.deviceId, copy);
            }
            d.programmes.push_back(p);
        }
    }
    return d;
}

struct Catalogs
{
    QTemporaryDir demoDir;
    QTemporaryDir largeDir;
    qint64 demoSize = 0;
    qint64 largeSize = 0;

    Catalogs()
    {
        cb::CatalogDescription demo;
        QString error;
        if (!cb::readDescription(QStringLiteral(VARNEX_SOURCE_DIR "/data/catalog/demo.json"), &demo, &error)
            || !cb::writeCatalog(demo, demoDir.path(), &error)
            || !cb::writeCatalog(scaled(demo, 20), largeDir.path(), &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        demoSize = QFileInfo(demoDir.filePath(QStringLiteral("products.dat"))).size();
        largeSize = QFileInfo(largeDir.filePath(QStringLiteral("products.dat"))).size();
    }
    QString folder(int size) const { return (size == 1 ? demoDir.path() : largeDir.path()) + u'/'; }
};

const Catalogs &catalogs()
{
    static Catalogs c;
    return c;
}

void BM_Load(benchmark::State &state)
{
    const QString folder = catalogs().folder(int(state.range(0)));
    for (auto _ : state) {
        CCatalog catalog;
        catalog.Load(folder, QStringLiteral("de"));
        benchmark::DoNotOptimize(catalog.IsLoaded());
    }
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
            file.ReadOfferedDevices(rc->deviceListOffset, CKombination::kVertical | CKombination::kHorizontal, &devices);
            for (const auto &[position, variants] : devices)
                work.emplace_back(rc->id, file.ReadDeviceId(position));
        }
    }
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
    state.counters["checks_per_s"] = benchmark::Counter(double(checks), benchmark::Counter::kIsRate);
    state.counters["devices"] = double(work.size());
}

}  // namespace

BENCHMARK(BM_Load)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEveryDevice)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
