// Any bytes as "products.dat": loading and every query over what was loaded,
// then a feasibility check of every device found, never read outside the
// file, never hang and never allocate beyond the file's size.
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Walks one variant record: its parts, information texts, automatic options and property groups.
// It then treats each group option's data offset as a nested record, stopping once depth 2 is
// reached, so an offset that points back to itself is visited at most three times.
void queryVariantData(CProductsFile &file, std::uint32_t offset, int depth)
{
    CatalogVariantData data;
    // A record that does not read ends the walk; the other queries' results are discarded, because
    // only reading them is exercised.
    if (!file.ReadVariantData(offset, &data))
        return;
    QString text;
    file.PartsValid(data.parts);
    for (std::uint32_t part : data.parts)
        file.ReadPartArticleNumber(part, &text);
    for (std::uint32_t info : data.informations)
        file.GetInfoText(info, &text);
    for (std::uint32_t option : data.automaticOptions)
        file.ReadOptionText(option, nullptr, &text);
    for (std::uint32_t group : data.propertyGroups) {
        std::vector<CatalogGroupOption> options;
        file.ReadPropertyGroup(group, &options);
        for (const CatalogGroupOption &o : options) {
            file.ReadOptionText(o.optionPosition, nullptr, &text);
            if (depth < 2)
                queryVariantData(file, o.dataOffset, depth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The process id keeps parallel fuzzing processes from overwriting each other's input. Being
    // static, the name is built once per process and rewritten on every run.
    static const std::string path = "/tmp/varnex_productsfile_fuzz_" + std::to_string(getpid()) + ".dat";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CCatalog catalog;
    CProductsFile &file = catalog.ProductsFile();
    // Load takes a path, so the input goes through the temporary file above; a refused file ends
    // the run.
    if (!file.Load(QString::fromStdString(path)))
        return 0;
    file.GetVersionText();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    file.ReadCombinationPairs(&pairs);
    std::vector<std::uint32_t> devices;
    // Visits every programme and range colour: both kinds of picture, the devices offered in
    // either orientation, their extra texts and each variant's data through queryVariantData.
    for (const CatalogProgramme *programme : file.Programmes()) {
        for (const CatalogRangeColour *rc : programme->rangeColours) {
            QByteArray picture;
            file.ReadPicture(rc->pictureOffset, &picture);
            for (const CatalogFramePair &pair : rc->framePairs)
                file.ReadPicture(pair.pictureOffset, &picture);
            std::map<std::uint32_t, std::uint32_t> offered;
            file.ReadOfferedDevices(rc->deviceListOffset, CProductsFile::kVertical | CProductsFile::kHorizontal, &offered);
            for (const auto &[position, variantList] : offered) {
                const std::uint32_t id = file.ReadDeviceId(position);
                devices.push_back(id);
                QStringList extras;
                file.GetExtraTexts(id, 0x3FFFFFFF, &extras);
                std::vector<CatalogVariant> variants;
                file.ReadVariantList(variantList, CProductsFile::kVertical | CProductsFile::kHorizontal, &variants);
                for (const CatalogVariant &v : variants)
                    queryVariantData(file, v.dataOffset, 0);
            }
        }
    }

    // A few devices in a few range-colours keep each run short.
    if (devices.size() > 40)
        devices.resize(40);
    // Only the first eight range colours are kept, counted across all programmes.
    std::vector<const CatalogRangeColour *> rangeColours;
    for (const CatalogProgramme *programme : file.Programmes())
        for (const CatalogRangeColour *rc : programme->rangeColours)
            if (rangeColours.size() < 8)
                rangeColours.push_back(rc);
    // One combination is reused for every device and range colour pair; SetKind picks kind 2 for
    // ids of kind 2 and 1 otherwise before the device goes into segment 1 and Check and BuildTexts
    // run on it.
    CKombination k(catalog, nullptr);
    for (std::uint32_t id : devices) {
        {
            for (const CatalogRangeColour *rc : rangeColours) {
                k.SetKind(CKombination::IsDeviceIdOf(id, 2) ? 2 : 1);
                k.SetInsertRangeColour(rc->id);
                k.SetFrameRangeColour(rc->id);
                k.Segment(1).deviceId = id;
                k.Check();
                QList<PositionText> texts;
                QList<PositionUnit> parts;
                double price = 0;
                k.BuildTexts(0, price, texts, parts);
            }
        }
    }
    return 0;
}
