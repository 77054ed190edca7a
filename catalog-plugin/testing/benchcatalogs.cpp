/*
 * Reads the demo catalog description, writes it into one temporary folder and a twentyfold copy
 * into another, then records the size of each products.dat. catalogs() builds this once on first
 * use and keeps it for the rest of the process.
 */
#include "catalog-plugin/testing/benchcatalogs.h"

#include "catalog-plugin/builder/catalogwriter.h"
#include "catalog-plugin/builder/descriptionreader.h"

#include <QFileInfo>

#include <cstdio>

namespace cb = catalogbuilder;

namespace benchcatalogs {

namespace {

// The demo copied `times` times: programmes, range-colours and every device
// but the frames get new ids (frame ids follow from the gangs, so the copies
// share them).
cb::CatalogDescription scaled(const cb::CatalogDescription &demo, int times)
{
    cb::CatalogDescription d = demo;
    // Frame ids (10000000 and up) stay as they are. Complete devices (50000 and up) shift by 100
    // per copy and inserts by 1000 per copy, so insert 100 becomes 1100 in copy 1 and complete
    // device 50001 becomes 50201 in copy 2.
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
            // The copy's full text is taken from the entry under the original id.
            d.texts[cb::TextDeviceFull][QString::number(c.id)] = d.texts[cb::TextDeviceFull][QString::number(device.id)];
        }
        for (const cb::Programme &programme : demo.programmes) {
            cb::Programme p = programme;
            p.id += 10 * copy;
            for (cb::RangeColour &rc : p.rangeColours) {
                // Range-colour ids and their frame-pair references shift by the same amount, so
                // each copy's pairs point at that copy's own range-colours.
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

}  // namespace

Catalogs::Catalogs()
{
    cb::CatalogDescription demo;
    QString error;
    // The chain stops at the first failure and prints only that error. The sizes are read either
    // way, and QFileInfo gives 0 for a file that was never written.
    if (!cb::readDescription(QStringLiteral(VARNEX_SOURCE_DIR "/data/catalog/demo.json"), &demo, &error)
        || !cb::writeCatalog(demo, demoDir.path(), &error)
        || !cb::writeCatalog(scaled(demo, 20), largeDir.path(), &error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
    demoSize = QFileInfo(demoDir.filePath(QStringLiteral("products.dat"))).size();
    largeSize = QFileInfo(largeDir.filePath(QStringLiteral("products.dat"))).size();
}

const Catalogs &catalogs()
{
    // A function-local static is built on the first call only.
    static Catalogs c;
    return c;
}

}  // namespace benchcatalogs
