// A catalog file with every kind of record, written byte by byte from the
// format tables: the reader must find each record where the tables put it,
// and the builder must write exactly these bytes. A misreading that the
// builder and the reader shared would pass a round trip, not this file.
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "catalog-plugin/productsfile.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "catalog-plugin/builder/catalogwriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace catalogtest;
using testing_support::hex;

namespace {

// Programme 1 "Linea" with range-colour 11 "weiß": a picture of its own and
// one with its frame (itself). Devices: 1001 with an extras list and two
// variants (the second with a part, a second information, an automatic
// option and a demanded frame), 1010 with a property group (option 7 selects
// the part W1, option 8 nothing), covering 2 gangs with frame offset 10, and
// the frame 10000001. Options 7 and 8, informations 1 and 2, a device tree
// of a heading and device 1001, one component-structure entry, the pair
// (11, 11).
const QByteArray kEveryRecordFile = hex(
    // 0 header: signature, format version 1, 4 unused bytes
    "51 5A 57 4B 56 41 52 4E 45 58 44 42 46 41 42 52  01 00 00 00  00 00 00 00"
    // 24 version 3 (first), 2 (third), 3 (second), 2 unused; 3 February 2025; 06:30:00
    "03 00 00 00  02 00 00 00  03 00 00 00  03 02 E9 07  68 5B 00 00"
    // 44 directory entries 0-2: nothing
    "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    // 68 entry 3 component structure at 255 x 1; 76 entry 4 device structure at 237 x 2
    "FF 00 00 00 01 00 00 00  ED 00 00 00 02 00 00 00"
    // 84 entry 5 devices at 149 x 3; 92 entry 6 options at 185 x 2; 100 entry 7
    "95 00 00 00 03 00 00 00  B9 00 00 00 02 00 00 00  00 00 00 00 00 00 00 00"
    // 108 entry 8 pairs at 264 x 1; 116 entry 9; 124 entry 10 programmes at 132 x 1
    "08 01 00 00 01 00 00 00  00 00 00 00 00 00 00 00  84 00 00 00 01 00 00 00"
    // 132 programme 1, offered, print name -> 604, selection name -> 613, range-colours at 472
    "01 00 00 00  01  5C 02 00 00  65 02 00 00  D8 01 00 00"
    // 149 device 1001, name -> 500, extras list at 272
    "E9 03 00 00  F4 01 00 00  10 01 00 00"
    // 161 device 1010, no name, no extras list; 173 device 10000001
    "F2 03 00 00  00 00 00 00  00 00 00 00"
    "81 96 98 00  00 00 00 00  00 00 00 00"
    // 185 option 7, name -> 512; 193 option 8, no name
    "07 00 00 00  00 02 00 00  08 00 00 00  00 00 00 00"
    // 201 information 1, name -> 526; 209 information 2, no name
    "01 00 00 00  0E 02 00 00  02 00 00 00  00 00 00 00"
    // 217 part references S1 -> 537, G1 -> 543, T1 -> 549, W1 -> 555, R1 -> 561
    "19 02 00 00  1F 02 00 00  25 02 00 00  2B 02 00 00  31 02 00 00"
    // 237 device structure: heading, depth 0, key -> 567; 246 device at 149, depth 1, no key
    "00 00 00 00  00  37 02 00 00"
    "95 00 00 00  01  00 00 00 00"
    // 255 component structure: value 5, depth 0, key -> 585
    "05 00 00 00  00  49 02 00 00"
    // 264 insert and frame pair: 11, 11
    "0B 00 00 00  0B 00 00 00"
    // 272 extras list of 1001: 1 extra, mask 1, key -> 590
    "01 00 00 00  01 00 00 00  4E 02 00 00"
    // 284 picture blob of 4 bytes (the insert in its frame)
    "04 00 00 00  FF D8 FF D9"
    // 292 frame pair table: 1 pair: frame 11, picture at 284
    "01 00 00 00  0B 00 00 00  1C 01 00 00"
    // 304 variant data: 2 entries: part at 217, information at 201
    "02  00 D9 00 00 00  02 C9 00 00 00"
    // 315 variant data: part at 217, part at 221, second information at 209,
    // automatic option at 185, demanded frame 20000003
    "05  00 D9 00 00 00  00 DD 00 00 00  05 D1 00 00 00  03 B9 00 00 00  06 03 2D 31 01"
    // 341 variant list of 1001: vertical + extras 0 at 304; both + extras 1 at 315
    "02 00 00 00  00 00 00 40  30 01 00 00  01 00 00 C0  3B 01 00 00"
    // 361 data of option 7: part at 229
    "01  00 E5 00 00 00"
    // 367 property group: option at 185 -> 361, option at 193 -> nothing
    "02  B9 00 00 00  69 01 00 00  C1 00 00 00  00 00 00 00"
    // 384 variant data of 1010: part at 225, group at 367, covers 2, frame offset 10
    "04  00 E1 00 00 00  01 6F 01 00 00  04 02 00 00 00  07 0A 00 00 00"
    // 405 variant list of 1010: both orientations + extras 0 at 384
    "01 00 00 00  00 00 00 C0  80 01 00 00"
    // 417 variant data of the frame: part at 233; 423 its variant list
    "01  00 E9 00 00 00"
    "01 00 00 00  00 00 00 C0  A1 01 00 00"
    // 435 device list: 1001 (149) -> 341, 1010 (161) -> 405, 10000001 (173) -> 423
    "03 00 00 00  95 00 00 00  55 01 00 00  A1 00 00 00  95 01 00 00  AD 00 00 00  A7 01 00 00"
    // 463 picture blob of 5 bytes (the range-colour's own)
    "05 00 00 00  FF D8 00 FF D9"
    // 472 range-colour table: 1 record: id 11, name -> 628, pairs at 292,
    // devices at 435, offers 3, own picture at 463
    "01 00 00 00  0B 00 00 00  74 02 00 00  24 01 00 00  B3 01 00 00  03 00 00 00  CF 01 00 00"
    // 500 pooled strings (Windows-1252): "Schalter", "Symbol Tür", "Hinweis"
    "08 00 00 00  53 63 68 61 6C 74 65 72"
    "0A 00 00 00  53 79 6D 62 6F 6C 20 54 FC 72"
    "07 00 00 00  48 69 6E 77 65 69 73"
    // 537 "S1", "G1", "T1", "W1", "R1"
    "02 00 00 00 53 31  02 00 00 00 47 31  02 00 00 00 54 31  02 00 00 00 57 31  02 00 00 00 52 31"
    // 567 "KOMPLETTGERÄTE", 585 "C", 590 "BELEUCHTET"
    "0E 00 00 00  4B 4F 4D 50 4C 45 54 54 47 45 52 C4 54 45"
    "01 00 00 00  43"
    "0A 00 00 00  42 45 4C 45 55 43 48 54 45 54"
    // 604 "Linea", 613 "Linea flach", 628 "weiß"
    "05 00 00 00  4C 69 6E 65 61"
    "0B 00 00 00  4C 69 6E 65 61 20 66 6C 61 63 68"
    "04 00 00 00  77 65 69 DF");

// The same catalog as the builder describes it.
cb::CatalogDescription everyRecordDescription()
{
    using cb::Entry;
    const std::uint32_t V = cb::kVertical, H = cb::kHorizontal;
    cb::CatalogDescription d;
    d.versionFirst = 3;
    d.versionSecond = 3;
    d.versionThird = 2;
    d.day = 3;
    d.month = 2;
    d.year = 2025;
    d.seconds = 6 * 3600 + 30 * 60;
    d.devices = {{1001, QStringLiteral("Schalter"), true, {{1, QStringLiteral("BELEUCHTET")}}},
                 {1010, QString(), false, {}},
                 {10000001, QString(), false, {}}};
    d.options = {{7, QStringLiteral("Symbol T\u00FCr")}, {8, QString()}};
    d.informations = {{1, QStringLiteral("Hinweis")}, {2, QString()}};
    d.deviceStructure = {{0, 0, QStringLiteral("KOMPLETTGER\u00C4TE")}, {1001, 1, QString()}};
    d.componentStructure = {{5, 0, QStringLiteral("C")}};
    d.combinationPairs = {{11, 11}};
    auto part = [](const char *number) { return Entry::part(QString::fromLatin1(number)); };
    std::vector<cb::DeviceOffer> offers = {
        {1001, {{V, {part("S1"), Entry::info(1)}},
                {V | H | 1, {part("S1"), part("G1"), Entry::secondInfo(2), Entry::automaticOption(7),
                             Entry::demandedFrame(20000003)}}}},
        {1010, {{V | H, {part("T1"), Entry::propertyGroup({{7, true, {part("W1")}}, {8, false, {}}}), Entry::covers(2),
                         Entry::frameOffset(10)}}}},
        {10000001, {{V | H, {part("R1")}}}},
    };
    cb::RangeColour rc{11, QStringLiteral("wei\u00DF"), 3, true, {{11, hex("FF D8 FF D9")}}, true, offers,
                       hex("FF D8 00 FF D9")};
    d.programmes.push_back({1, true, QStringLiteral("Linea"), QStringLiteral("Linea flach"), true, {rc}});
    return d;
}

class EveryRecordFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = m_dir.filePath(QStringLiteral("products.dat"));
        ASSERT_TRUE(testing_support::writeFile(path, kEveryRecordFile));
        ASSERT_EQ(file.Load(path), 1);
    }
    QTemporaryDir m_dir;
    CProductsFile file;  // without a catalog: texts are their keys
};

}  // namespace

TEST(EveryRecordFileBuilder, WritesTheHandWrittenBytes)
{
    QByteArray built;
    QString error;
    ASSERT_TRUE(cb::buildProductsFile(everyRecordDescription(), &built, &error)) << error.toStdString();
    EXPECT_EQ(QString::fromLatin1(built.toHex(' ')), QString::fromLatin1(kEveryRecordFile.toHex(' ')));
}

TEST(EveryRecordFileBuilder, RefusesATextWindows1252Lacks)
{
    cb::CatalogDescription d = everyRecordDescription();
    d.options[1].storedName = QStringLiteral("\u2192 Pfeil");
    QByteArray built;
    QString error;
    EXPECT_FALSE(cb::buildProductsFile(d, &built, &error));
    EXPECT_TRUE(error.contains(u"Pfeil"));
}

TEST_F(EveryRecordFile, HeaderAndProgrammes)
{
    EXPECT_EQ(file.GetVersionText(), u"3.3.2, 03.02.2025 06:30:00");
    ASSERT_EQ(file.Programmes().size(), 1u);
    EXPECT_EQ(file.Programmes()[0]->id, 1u);
    const CatalogRangeColour *rc = file.FindRangeColour(11);
    ASSERT_NE(rc, nullptr);
    ASSERT_EQ(file.Programmes()[0]->rangeColours.size(), 1u);
    EXPECT_EQ(file.Programmes()[0]->rangeColours[0], rc);
    EXPECT_EQ(rc->programmeId, 1u);
    EXPECT_EQ(rc->offers, 3u);
    EXPECT_EQ(rc->framePairOffset, 292u);
    EXPECT_EQ(rc->deviceListOffset, 435u);
    EXPECT_EQ(rc->pictureOffset, 463u);
    ASSERT_EQ(rc->framePairs.size(), 1u);
    EXPECT_EQ(rc->framePairs[0].frameRangeColourId, 11u);
    EXPECT_EQ(rc->framePairs[0].pictureOffset, 284u);
    EXPECT_EQ(file.OfferedDevices(), (std::vector<std::uint32_t>{149, 161, 173}));

    QByteArray picture;
    EXPECT_EQ(file.ReadPicture(284, &picture), 1);
    EXPECT_EQ(picture, hex("FF D8 FF D9"));
    EXPECT_EQ(file.ReadPicture(463, &picture), 1);
    EXPECT_EQ(picture, hex("FF D8 00 FF D9"));

    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    EXPECT_EQ(file.ReadCombinationPairs(&pairs), 1);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{11, 11}}));
}

TEST_F(EveryRecordFile, DeviceTreeAndDevices)
{
    ASSERT_EQ(file.DeviceStructure().size(), 2u);
    EXPECT_EQ(file.DeviceStructure()[0].position, 0u);
    EXPECT_EQ(file.DeviceStructure()[0].depth, 0);
    EXPECT_EQ(file.DeviceStructure()[0].text, u"KOMPLETTGER\u00C4TE");  // a Windows-1252 key
    EXPECT_EQ(file.DeviceStructure()[1].position, 149u);
    EXPECT_EQ(file.DeviceStructure()[1].depth, 1);
    EXPECT_EQ(file.DeviceStructure()[1].text, u"");

    EXPECT_EQ(file.FindDevice(1001), 149u);
    EXPECT_EQ(file.FindDevice(1010), 161u);
    EXPECT_EQ(file.FindDevice(10000001), 173u);
    EXPECT_EQ(file.ReadDeviceId(161), 1010u);
    std::vector<CatalogExtra> extras;
    ASSERT_EQ(file.ReadExtras(149, &extras), 1);
    ASSERT_EQ(extras.size(), 1u);
    EXPECT_EQ(extras[0].mask, 1u);
    EXPECT_EQ(extras[0].text, u"BELEUCHTET");
    EXPECT_EQ(file.ReadExtras(161, &extras), 0);

    std::map<std::uint32_t, std::uint32_t> horizontal;
    EXPECT_TRUE(file.ReadOfferedDevices(435, CProductsFile::kHorizontal, &horizontal));
    EXPECT_EQ(horizontal, (std::map<std::uint32_t, std::uint32_t>{{149, 341}, {161, 405}, {173, 423}}));
    EXPECT_EQ(file.HasDevice(435, 173), 1);
    EXPECT_EQ(file.FindDeviceVariants(435, 1010), 405u);
}

TEST_F(EveryRecordFile, VariantsAndTheirEntries)
{
    const std::uint32_t V = CProductsFile::kVertical, H = CProductsFile::kHorizontal;
    EXPECT_EQ(file.FindDeviceVariants(435, 1001), 341u);
    EXPECT_EQ(file.FindVariant(341, 0, V), 304u);
    EXPECT_EQ(file.FindVariant(341, 0, H), 0u);
    EXPECT_EQ(file.FindVariant(341, 1, H), 315u);
    std::vector<CatalogVariant> variants;
    std::uint32_t extras = 0;
    ASSERT_EQ(file.ReadVariantList(341, V, &variants, &extras), 1);
    EXPECT_EQ(variants.size(), 2u);
    EXPECT_EQ(extras, 1u);

    CatalogVariantData data;
    ASSERT_EQ(file.ReadVariantData(304, &data), 1);
    EXPECT_EQ(data.parts, std::vector<std::uint32_t>{217});
    EXPECT_EQ(data.informations, std::vector<std::uint32_t>{201});
    ASSERT_EQ(file.ReadVariantData(315, &data), 1);
    EXPECT_EQ(data.parts, (std::vector<std::uint32_t>{217, 221}));
    EXPECT_TRUE(data.informations.empty());
    EXPECT_EQ(data.secondInformations, std::vector<std::uint32_t>{209});
    EXPECT_EQ(data.automaticOptions, std::vector<std::uint32_t>{185});
    EXPECT_EQ(data.frameRequired, 20000003u);
    EXPECT_EQ(data.covers, 1u);
    ASSERT_EQ(file.ReadVariantData(384, &data), 1);
    EXPECT_EQ(data.parts, std::vector<std::uint32_t>{225});
    EXPECT_EQ(data.propertyGroups, std::vector<std::uint32_t>{367});
    EXPECT_EQ(data.covers, 2u);
    EXPECT_EQ(data.frameOffset, 10u);
    EXPECT_EQ(data.frameRequired, 0u);

    std::vector<CatalogGroupOption> group;
    ASSERT_EQ(file.ReadPropertyGroupAt(1, 384, &group), 1);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].optionPosition, 185u);
    EXPECT_EQ(group[0].dataOffset, 361u);
    EXPECT_EQ(group[1].optionPosition, 193u);
    EXPECT_EQ(group[1].dataOffset, 0u);
    ASSERT_EQ(file.ReadVariantData(361, &data), 1);
    EXPECT_EQ(data.parts, std::vector<std::uint32_t>{229});
}

TEST_F(EveryRecordFile, OptionsInformationsAndParts)
{
    EXPECT_EQ(file.FindOption(7), 185u);
    EXPECT_EQ(file.FindOption(8), 193u);
    std::uint32_t id = 0;
    QString text;
    EXPECT_EQ(file.ReadOptionText(193, &id, &text), 1);
    EXPECT_EQ(id, 8u);
    EXPECT_EQ(file.GetInfoText(209, &text), 1);
    EXPECT_EQ(text, u"2");
    const struct { std::uint32_t position; const char *number; } parts[] = {
        {217, "S1"}, {221, "G1"}, {225, "T1"}, {229, "W1"}, {233, "R1"},
    };
    for (const auto &p : parts) {
        EXPECT_EQ(file.ReadPartArticleNumber(p.position, &text), 1);
        EXPECT_EQ(text, QString::fromLatin1(p.number));
    }
}
