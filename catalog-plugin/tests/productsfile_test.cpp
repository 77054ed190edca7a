// The catalog file reader: the layout (against bytes written by hand from the
// format tables), the open results, the programme structure and the queries,
// and damaged files.
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "catalog-plugin/productsfile.h"

#include "catalog-plugin/builder/catalogwriter.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace catalogtest;
using testing_support::hex;

namespace {

// One offered programme 7 with range-colour 70 offering device 5 vertically
// with extras 0, made of the part "AB".
cb::CatalogDescription minimalDescription()
{
    cb::CatalogDescription d;
    d.versionFirst = 2;
    d.versionSecond = 3;
    d.versionThird = 4;
    d.day = 5;
    d.month = 6;
    d.year = 2024;
    d.seconds = 90000;
    d.devices.push_back({5, QString(), false, {}});
    cb::RangeColour rc{70, QString(), 3, false, {}, true, {{5, {{cb::kVertical, {cb::Entry::part(QStringLiteral("AB"))}}}}}, {}};
    d.programmes.push_back({7, true, QString(), QString(), true, {rc}});
    return d;
}

const QByteArray kMinimalFile = hex(
    // header: signature, format version 1, 4 unused bytes
    "51 5A 57 4B 56 41 52 4E 45 58 44 42 46 41 42 52  01 00 00 00  00 00 00 00"
    // catalog version 2 (offset 24), 4 (28), 3 (32), unused, day 5, month 6, year 2024, 90000 s
    "02 00 00 00  04 00 00 00  03 00 00 00  05 06 E8 07  90 5F 01 00"
    // directory entries 0-4
    "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    // entry 5: device table at 149, 1 record; entries 6-9; entry 10: programmes at 132, 1 record
    "95 00 00 00 01 00 00 00"
    "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    "00 00 00 00 00 00 00 00"
    "84 00 00 00 01 00 00 00"
    // 132 programme: id 7, offered, two empty names, range-colour table at 195
    "07 00 00 00  01  00 00 00 00  00 00 00 00  C3 00 00 00"
    // 149 device: id 5, empty name, no extras list
    "05 00 00 00  00 00 00 00  00 00 00 00"
    // 161 part reference -> string at 223
    "DF 00 00 00"
    // 165 variant data: 1 entry, type 0 (part) at 161
    "01  00 A1 00 00 00"
    // 171 variant list: 1 variant, key vertical + extras 0, data at 165
    "01 00 00 00  00 00 00 40  A5 00 00 00"
    // 183 device list: 1 device at 149, variants at 171
    "01 00 00 00  95 00 00 00  AB 00 00 00"
    // 195 range-colour table: 1 record: id 70, empty name, no frame pairs, devices at 183, offers 3, no picture
    "01 00 00 00  46 00 00 00  00 00 00 00  00 00 00 00  B7 00 00 00  03 00 00 00  00 00 00 00"
    // 223 the pooled string "AB"
    "02 00 00 00  41 42");

class ProductsFileTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("products.dat"));
        testing_support::writeFile(path, bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(ProductsFileTest, BuilderWritesTheLayoutOfTheFormatTables)
{
    QByteArray built;
    QString error;
    ASSERT_TRUE(cb::buildProductsFile(minimalDescription(), &built, &error)) << error.toStdString();
    EXPECT_EQ(QString::fromLatin1(built.toHex(' ')), QString::fromLatin1(kMinimalFile.toHex(' ')));
}

TEST_F(ProductsFileTest, ReadsTheHandWrittenFile)
{
    CProductsFile file;
    ASSERT_EQ(file.Load(write(kMinimalFile)), 1);
    EXPECT_EQ(file.GetVersionText(), u"2.3.4, 05.06.2024 25:00:00");  // hours are not wrapped
    ASSERT_EQ(file.Programmes().size(), 1u);
    EXPECT_EQ(file.Programmes()[0]->id, 7u);
    const CatalogRangeColour *rc = file.FindRangeColour(70);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->deviceListOffset, 183u);
    EXPECT_EQ(rc->offers, 3u);
    EXPECT_EQ(file.OfferedDevices(), std::vector<std::uint32_t>{149});
    EXPECT_EQ(file.FindDevice(5), 149u);
    EXPECT_EQ(file.FindDeviceVariants(183, 5), 171u);
    EXPECT_EQ(file.FindVariant(171, 0, CProductsFile::kVertical), 165u);
    EXPECT_EQ(file.FindVariant(171, 0, CProductsFile::kHorizontal), 0u);
    CatalogVariantData data;
    ASSERT_EQ(file.ReadVariantData(165, &data), 1);
    EXPECT_EQ(data.parts, std::vector<std::uint32_t>{161});
    EXPECT_EQ(data.covers, 1u);
    QString number;
    EXPECT_EQ(file.ReadPartArticleNumber(161, &number), 1);
    EXPECT_EQ(number, u"AB");
}

TEST_F(ProductsFileTest, OpenResults)
{
    CProductsFile file;
    int result = 0;
    EXPECT_EQ(file.Load(m_dir.filePath(QStringLiteral("none.dat")), &result), 0);
    EXPECT_EQ(result, 2);

    QByteArray signature = kMinimalFile;
    signature[9] = 'Y';
    EXPECT_EQ(file.Load(write(signature), &result), 0);
    EXPECT_EQ(result, 3);

    QByteArray version = kMinimalFile;
    version[16] = 2;
    EXPECT_EQ(file.Load(write(version), &result), 0);
    EXPECT_EQ(result, 4);
    EXPECT_TRUE(file.Programmes().empty());
    EXPECT_EQ(file.FindDevice(5), 0u);  // queries of a file that did not open answer empty

    EXPECT_EQ(file.Load(write(kMinimalFile.left(10)), &result), 0);
    EXPECT_EQ(result, 3);
}

TEST_F(ProductsFileTest, ProgrammeStructure)
{
    LoadedCatalog loaded;
    CProductsFile &file = loaded.catalog().ProductsFile();
    // The withdrawn programme is in the map only.
    ASSERT_EQ(file.Programmes().size(), 1u);
    EXPECT_EQ(file.Programmes()[0]->rangeColours.size(), 2u);
    EXPECT_EQ(file.FindProgrammeIndex(1), 0);
    EXPECT_EQ(file.FindProgrammeIndex(2), -1);
    const CatalogRangeColour *withdrawn = file.FindRangeColour(RcWithdrawn);
    ASSERT_NE(withdrawn, nullptr);
    EXPECT_EQ(withdrawn->programme, nullptr);
    EXPECT_EQ(withdrawn->programmeId, 2u);
    QString programme, colour;
    EXPECT_EQ(file.GetRangeColourTexts(RcWithdrawn, &programme, &colour), 1);
    EXPECT_EQ(programme, u"Alt");
    EXPECT_EQ(colour, u"grau");
    EXPECT_EQ(file.GetRangeColourTexts(RcFrames, &programme, &colour), 1);
    EXPECT_EQ(colour, u"");  // "__" means no colour name
    EXPECT_EQ(file.GetRangeColourTexts(99, &programme, &colour), 0);
    EXPECT_EQ(programme, u"");

    // Offered devices: those of range-colours 11 and 12, not of 21.
    const cb::CatalogDescription d = scenarioDescription();
    EXPECT_EQ(file.OfferedDevices().size(),
              d.programmes[0].rangeColours[0].devices.size() + d.programmes[0].rangeColours[1].devices.size());
    ASSERT_EQ(file.FindRangeColour(RcInserts)->framePairs.size(), 1u);
    EXPECT_EQ(file.FindRangeColour(RcInserts)->framePairs[0].frameRangeColourId, RcFrames);
}

TEST_F(ProductsFileTest, VariantQueries)
{
    LoadedCatalog loaded;
    CProductsFile &file = loaded.catalog().ProductsFile();
    const std::uint32_t V = CProductsFile::kVertical, H = CProductsFile::kHorizontal;
    const std::uint32_t inserts = file.FindRangeColour(RcInserts)->deviceListOffset;
    const std::uint32_t switches = file.FindDeviceVariants(inserts, DevSwitch);
    ASSERT_NE(switches, 0u);
    EXPECT_EQ(file.FindDeviceVariants(inserts, DevNotListed), 0u);
    EXPECT_EQ(file.FindDeviceVariants(inserts, 4711), 0u);

    // Keys: vertical + 0, both orientations + 5. The orientation bits never
    // take part in the comparison of the extras.
    const std::uint32_t both5 = file.FindVariant(switches, 5, V);
    EXPECT_NE(both5, 0u);
    EXPECT_EQ(file.FindVariant(switches, 5, H), both5);
    EXPECT_NE(file.FindVariant(switches, 0, V), 0u);
    EXPECT_EQ(file.FindVariant(switches, 0, H), 0u);
    EXPECT_EQ(file.FindVariant(switches, 1, V), 0u);

    std::vector<CatalogVariant> variants;
    std::uint32_t extras = 99;
    EXPECT_EQ(file.ReadVariantList(switches, H, &variants, &extras), 1);
    EXPECT_EQ(variants.size(), 1u);
    EXPECT_EQ(extras, 5u);

    std::map<std::uint32_t, std::uint32_t> horizontal;
    EXPECT_TRUE(file.ReadOfferedDevices(inserts, H, &horizontal));
    EXPECT_EQ(horizontal.count(file.FindDevice(DevSwitch)), 1u);
    EXPECT_EQ(horizontal.count(file.FindDevice(DevVerticalExtras1)), 0u);
    EXPECT_EQ(file.HasDevice(inserts, file.FindDevice(DevVerticalExtras1)), 1);
    EXPECT_EQ(file.HasDevice(inserts, file.FindDevice(DevNotListed)), 0);

    // The second property group is found with an information entry between the two.
    const std::uint32_t twoGroups = file.FindVariant(file.FindDeviceVariants(inserts, DevTwoGroups), 0, V);
    std::vector<CatalogGroupOption> group;
    ASSERT_EQ(file.ReadPropertyGroupAt(2, twoGroups, &group), 1);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].optionPosition, file.FindOption(OptD));
    EXPECT_EQ(file.ReadPropertyGroupAt(3, twoGroups, &group), 0);
}

TEST_F(ProductsFileTest, TextQueries)
{
    LoadedCatalog loaded;
    CProductsFile &file = loaded.catalog().ProductsFile();
    QString text;
    EXPECT_EQ(file.GetDeviceText(0, &text), 1);
    EXPECT_EQ(text, u"Leer");
    EXPECT_EQ(file.GetDeviceText(4711, &text), 0);
    EXPECT_EQ(text, u"Geraetetext nicht ermittelbar");
    EXPECT_EQ(file.GetDeviceText(DevSwitch, &text), 1);
    EXPECT_EQ(text, u"Schalter");

    QStringList extras;
    EXPECT_EQ(file.GetExtraTexts(DevSwitch, 5, &extras), 1);
    EXPECT_EQ(extras, QStringList({QStringLiteral("beleuchtet"), QStringLiteral("mit Fenster")}));
    EXPECT_EQ(file.GetExtraTexts(DevSwitch, 0, &extras), 1);
    EXPECT_TRUE(extras.isEmpty());
    EXPECT_EQ(file.GetExtraTexts(DevCovers2, 1, &extras), 0);  // no extras list
    EXPECT_EQ(file.GetExtraTexts(0, 1, &extras), 0);

    std::uint32_t id = 0;
    EXPECT_EQ(file.ReadOptionText(0, &id, &text), 0);
    EXPECT_EQ(text, u"Eigenschaft nicht ermittelbar");
    EXPECT_EQ(file.ReadOptionText(file.FindOption(OptB), &id, &text), 1);
    EXPECT_EQ(id, std::uint32_t(OptB));
    EXPECT_EQ(text, u"Option B");
    EXPECT_EQ(file.FindOption(OptUnknown), 0u);
}

TEST_F(ProductsFileTest, DemoCatalogOffersADeviceOncePerRangeColour)
{
    CCatalog catalog;
    catalog.Load(testing_support::binaryPath(QStringLiteral("catalog/demo/")), QStringLiteral("de"));
    CProductsFile &file = catalog.ProductsFile();
    ASSERT_TRUE(file.IsLoaded());
    EXPECT_EQ(file.Programmes().size(), 2u);
    const auto &offered = file.OfferedDevices();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), file.FindDevice(1001)), 6);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    EXPECT_EQ(file.ReadCombinationPairs(&pairs), 1);
    EXPECT_EQ(pairs.size(), 3u * 3u + 3u);  // Linea: every colour with every colour; Quadra: each with its own
    QByteArray picture;
    ASSERT_EQ(file.ReadPicture(file.FindRangeColour(101)->pictureOffset, &picture), 1);
    EXPECT_TRUE(picture.startsWith("\xFF\xD8"));
}

TEST_F(ProductsFileTest, DamagedOffsetsGiveEmptyAnswers)
{
    // The variant's data offset points past the end; the part reference names
    // a string beyond the file.
    QByteArray bytes = kMinimalFile;
    bytes.replace(179, 4, hex("00 FF FF FF"));
    bytes.replace(161, 4, hex("F0 00 00 00"));
    CProductsFile file;
    ASSERT_EQ(file.Load(write(bytes)), 1);
    EXPECT_EQ(file.FindVariant(171, 0, CProductsFile::kVertical), 0xFFFFFF00u);
    CatalogVariantData data;
    EXPECT_EQ(file.ReadVariantData(0xFFFFFF00u, &data), 0);
    EXPECT_EQ(file.ReadVariantData(228, &data), 0);  // a count byte, then nothing
    QString number;
    EXPECT_EQ(file.ReadPartArticleNumber(161, &number), 0);
    EXPECT_EQ(number, u"");
    std::vector<std::uint32_t> parts{161};
    EXPECT_EQ(file.PartsValid(parts), 0);
    QByteArray picture;
    EXPECT_EQ(file.ReadPicture(225, &picture), 0);  // "00 00 41 42" claims 1.1 GB
    EXPECT_TRUE(picture.isEmpty());
}

TEST_F(ProductsFileTest, DamagedStructureMakesTheFileUnreadable)
{
    CProductsFile file;
    QByteArray programmes = kMinimalFile;
    programmes.replace(128, 4, hex("00 00 00 10"));  // 268 million programmes
    EXPECT_EQ(file.Load(write(programmes)), 0);
    EXPECT_TRUE(file.Programmes().empty());
    EXPECT_EQ(file.FindRangeColour(70), nullptr);

    QByteArray devices = kMinimalFile;
    devices.replace(183, 4, hex("FF FF FF 7F"));
    EXPECT_EQ(file.Load(write(devices)), 0);

    for (qsizetype length = 0; length < kMinimalFile.size(); ++length)
        file.Load(write(kMinimalFile.left(length)));  // never reads outside the file
}
