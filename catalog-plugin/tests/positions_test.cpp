// Combination and single-part positions: the private data formats (bytes
// written by hand from the format tables), the position builders with a fake
// host, the refresh, the merging of parts and the host calls of the bridge.
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "catalog-plugin/kombination.h"

#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"

#include <gtest/gtest.h>

using namespace catalogtest;
using testing_support::hex;

namespace {

// Copies GetLength bytes from GetData, so streams compare as whole byte arrays.
QByteArray bytesOf(const CMemStream &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.GetData()), qsizetype(s.GetLength()));
}

QString hexText(const QByteArray &bytes)
{
    // Space-separated hex makes a failing comparison show which byte differs.
    return QString::fromLatin1(bytes.toHex(' '));
}

// A vertical combination of three inserts without frame: insert range-colour
// 11, frame range-colour 12; inserts 100 with extras 5, 108 with options 801
// and 802, and an empty one.
const QByteArray kThreeInsertsWithoutFrame = hex(
    "01 00 00 00  01  00  0B 00 00 00  0C 00 00 00  03"
    "00 00 00 00  00 00 00 00  00"
    "64 00 00 00  05 00 00 00  00"
    "6C 00 00 00  00 00 00 00  02  21 03 00 00  22 03 00 00"
    "00 00 00 00  00 00 00 00  00");

// A horizontal complete device 50001 in range-colour 11: kind 2, frame range-colour 0, n 1, two segments.
const QByteArray kCompleteDevice = hex(
    "01 00 00 00  02  01  0B 00 00 00  00 00 00 00  01"
    "00 00 00 00  00 00 00 00  00"
    "51 C3 00 00  00 00 00 00  00");

// Fixture: exe is wired to the loaded catalog and to the fake host's table, which records
// deliveries and price requests for the tests to inspect.
class PositionsTest : public ::testing::Test
{
protected:
    PositionsTest() : exe(&loaded.catalog(), host.Table()) {}

    // Builds the combination that kThreeInsertsWithoutFrame describes. Check runs last, so the
    // stored state reflects its verdicts.
    void threeInsertsWithoutFrame(CKombination &k)
    {
        k.SetKind(1);
        k.SetInsertCount(3);
        k.SetInsertRangeColour(RcInserts);
        k.SetFrameRangeColour(RcFrames);
        k.SetWithFrame(false);
        k.Segment(1).deviceId = DevSwitch;
        k.Segment(1).extras = 5;
        k.Segment(2).deviceId = DevGroupBC;
        k.Segment(2).options = {OptA, OptB};
        k.Check();
    }

    LoadedCatalog loaded;
    FakeHost host;
    varnex::CExeFunctions exe;
};

}  // namespace

TEST_F(PositionsTest, KombinationDataBytes)
{
    CKombination k(loaded.catalog(), &exe);
    threeInsertsWithoutFrame(k);
    CMemStream data;
    ASSERT_EQ(varnex::WriteKombinationData(k, data), 1);
    // The written data matches the byte table exactly, byte for byte.
    EXPECT_EQ(hexText(bytesOf(data)), hexText(kThreeInsertsWithoutFrame));

    CKombination complete(loaded.catalog(), &exe);
    complete.SetKind(2);
    complete.SetOrientation(CKombination::kHorizontal);
    complete.SetInsertRangeColour(RcInserts);
    complete.Segment(1).deviceId = DevComplete;
    // The same stream is reused. An exact match with the table alone shows that writing replaces
    // the earlier content.
    ASSERT_EQ(varnex::WriteKombinationData(complete, data), 1);
    EXPECT_EQ(hexText(bytesOf(data)), hexText(kCompleteDevice));

    // An orientation other than the two is written as horizontal.
    complete.SetOrientation(7);
    varnex::WriteKombinationData(complete, data);
    // Byte 5 is the orientation, the same byte the read test below changes.
    EXPECT_EQ(bytesOf(data)[5], 1);
    CKombination back(loaded.catalog(), &exe);
    // Reading back gives horizontal, so the value written is the one ReadData understands.
    ASSERT_EQ(back.ReadData(data), 1);
    EXPECT_EQ(back.Orientation(), CKombination::kHorizontal);

    // More inserts than segments would not read back: refused.
    k.SetInsertCount(6);
    EXPECT_EQ(varnex::WriteKombinationData(k, data), 0);
}

TEST_F(PositionsTest, ReadKombinationData)
{
    CKombination k(loaded.catalog(), &exe);
    CMemStream data;
    // SetContent loads the bytes as the stream's content for ReadData.
    data.SetContent(kThreeInsertsWithoutFrame.constData(), std::uint32_t(kThreeInsertsWithoutFrame.size()));
    ASSERT_EQ(k.ReadData(data), 1);
    EXPECT_TRUE(k.IsCombination());
    EXPECT_TRUE(k.IsWithoutFrame());
    EXPECT_EQ(k.InsertCount(), 3u);
    EXPECT_EQ(k.Orientation(), CKombination::kVertical);
    EXPECT_EQ(k.InsertRangeColour(), 11u);
    EXPECT_EQ(k.FrameRangeColour(), 12u);
    EXPECT_EQ(k.Segment(1).extras, 5u);
    EXPECT_EQ(k.Segment(2).options, (std::vector<std::uint32_t>{OptA, OptB}));

    QByteArray horizontal = kThreeInsertsWithoutFrame;
    // 0x7F at byte 5 also reads as horizontal.
    horizontal[5] = char(0x7F);
    data.SetContent(horizontal.constData(), std::uint32_t(horizontal.size()));
    ASSERT_EQ(k.ReadData(data), 1);
    EXPECT_EQ(k.Orientation(), CKombination::kHorizontal);

    // Refused, and the combination stays as it was: another version, another
    // kind, more inserts than the kind has segments for, data cut short.
    struct Bad { const char *what; int at; char value; int cut; };
    // Each row overwrites one byte (at, value) and then chops cut bytes off the end. "Cut short"
    // keeps version 1 and drops the last five bytes.
    const Bad bad[] = {
        {"version 0", 0, 0, 0}, {"version 2", 0, 2, 0}, {"version 3", 0, 3, 0}, {"kind 3", 4, 3, 0}, {"kind 0", 4, 0, 0},
        {"6 inserts", 14, 6, 0}, {"no insert", 14, 0, 0}, {"cut short", 0, 1, 5},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.what);
        QByteArray bytes = kThreeInsertsWithoutFrame;
        bytes[b.at] = b.value;
        bytes.chop(b.cut);
        data.SetContent(bytes.constData(), std::uint32_t(bytes.size()));
        EXPECT_EQ(k.ReadData(data), 0);
        // Insert count 3 and horizontal are the state after the successful 0x7F read, so any
        // partial write would show here.
        EXPECT_EQ(k.InsertCount(), 3u);
        EXPECT_EQ(k.Orientation(), CKombination::kHorizontal);
    }
    QByteArray twoDevices = kCompleteDevice;
    // A complete device is given two inserts, which the kind has no segments for.
    twoDevices[14] = 2;
    data.SetContent(twoDevices.constData(), std::uint32_t(twoDevices.size()));
    EXPECT_EQ(k.ReadData(data), 0);
}

TEST_F(PositionsTest, SaveKombinationDeliversByMode)
{
    CKombination k(loaded.catalog(), &exe);
    threeInsertsWithoutFrame(k);
    // Mode 2 with index 4 delivers an AddPosition with a = 1 (insert) and b = the index.
    exe.mode = 2;
    exe.index = 4;
    ASSERT_EQ(exe.SaveKombination(k, 3.0, false, nullptr, true, QStringLiteral("m10")), 1);
    ASSERT_EQ(host.deliveries.size(), 1u);
    EXPECT_EQ(host.deliveries[0].command, HostCommand::AddPosition);
    EXPECT_EQ(host.deliveries[0].a, 1);  // insert
    EXPECT_EQ(host.deliveries[0].b, 4);

    CMemStream container;
    // The delivered container is unpacked to check what the host received.
    container.SetContent(host.deliveries[0].container.constData(), std::uint32_t(host.deliveries[0].container.size()));
    PositionIds ids;
    PositionBody body;
    CMemStream privateData;
    QList<PositionUnit> units;
    ASSERT_EQ(ReadPositionContainer(container, &ids, &body, &privateData, &units), 1);
    // The third ID is 1 for a combination, where a single part uses 3.
    EXPECT_EQ(ids, (PositionIds{1, 1, 1}));
    EXPECT_EQ(hexText(bytesOf(privateData)), hexText(kThreeInsertsWithoutFrame));
    EXPECT_EQ(body.Flags, 0x81u);
    EXPECT_EQ(body.State, 4u);  // no frame and a rejected option: incomplete
    EXPECT_EQ(body.RangeFirst, 1u);
    // There is no frame, so only the four insert parts are summed, and units lists four.
    EXPECT_DOUBLE_EQ(body.Price, 10.0 + 2.5 + 9.0 + 1.1);
    EXPECT_EQ(body.PriceDecimals, 2u);
    // The quantity passed, 3.0, is stored as it is.
    EXPECT_EQ(body.Quantity, 3.0);
    EXPECT_EQ(body.QuantityDecimals, 0u);
    EXPECT_EQ(body.UnitCode, 1u);
    EXPECT_EQ(body.ManualNumberFlag, 1);
    EXPECT_EQ(body.ManualNumber, u"m10");
    ASSERT_GE(body.Texts.size(), 2);
    EXPECT_EQ(body.Texts[1].Texts[0], u"Ohne Rahmen!");
    EXPECT_EQ(units.size(), 4);

    // Replace with the no-renumber flag; a host that refuses is a program fault.
    exe.mode = 3;
    exe.index = 2;
    // Makes the fake host refuse the add or replace. SaveKombination then returns 0 and shows an
    // error text.
    host.answerOfAddAndReplace = 1;
    platform::ScriptedPrompt prompt;
    EXPECT_EQ(exe.SaveKombination(k, 1.0, true, nullptr, false, QString()), 0);
    ASSERT_EQ(host.deliveries.size(), 2u);
    EXPECT_EQ(host.deliveries[1].command, HostCommand::ReplacePosition);
    // Mode 3 sends a ReplacePosition at index 2. With the third argument true, the host gets d =
    // 1.
    EXPECT_EQ(host.deliveries[1].a, 2);
    EXPECT_EQ(host.deliveries[1].d, 1);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith(u"Error: File:ExeFunctions, Line:"));
}

TEST_F(PositionsTest, ConsecutiveInsertsLandInTheOrderSaved)
{
    CKombination k(loaded.catalog(), &exe);
    threeInsertsWithoutFrame(k);
    exe.mode = 2;
    exe.index = 4;
    // Each accepted delivery moves the index on by one, so the single part after it lands at 5 and
    // the next at 6.
    ASSERT_EQ(exe.SaveKombination(k, 1.0, false, nullptr, false, QString()), 1);
    ASSERT_EQ(exe.SaveEinzelteil(QStringLiteral("p-b"), 1.0, nullptr, false, QString()), 1);
    host.answerOfAddAndReplace = 1;
    platform::ScriptedPrompt prompt;
    EXPECT_EQ(exe.SaveKombination(k, 1.0, false, nullptr, false, QString()), 0);
    ASSERT_EQ(host.deliveries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(host.deliveries[i].a, 1) << i;
        EXPECT_EQ(host.deliveries[i].b, std::intptr_t(4 + i)) << i;
    }
    // A position the host refused takes no place.
    EXPECT_EQ(exe.index, 6);
}

TEST_F(PositionsTest, StateOfTheStoredPosition)
{
    CKombination k(loaded.catalog(), &exe);
    k.SetKind(1);
    k.SetInsertCount(1);
    k.SetInsertRangeColour(RcInserts);
    k.SetFrameRangeColour(RcFrames);
    // State 1 for a clean combination, 4 for an incomplete one and 2 for an error, per row.
    const struct { std::uint32_t device; std::vector<std::uint32_t> options; bool withFrame; std::uint32_t state; } rows[] = {
        {DevSwitch, {}, true, 1},
        {DevSwitch, {}, false, 4},             // no frame
        {DevGroupBC, {}, true, 4},             // option set by the check
        {DevVerticalExtras1, {}, true, 2},     // error
        {0, {}, true, 4},                      // empty insert
    };
    for (const auto &row : rows) {
        k.Segment(1).deviceId = row.device;
        // The options are reset each row, so an option Check set for an earlier row does not carry
        // over.
        k.Segment(1).options = row.options;
        k.SetWithFrame(row.withFrame);
        k.Check();
        CMemStream out;
        // With a stream of the caller, the position is written there and not delivered to the
        // host.
        ASSERT_EQ(exe.SaveKombination(k, 1.0, false, &out, false, QString()), 1);
        PositionBody body;
        ASSERT_EQ(ReadPositionContainer(out, nullptr, &body, nullptr, nullptr), 1);
        EXPECT_EQ(body.State, row.state) << row.device;
    }
    EXPECT_TRUE(host.deliveries.empty());  // written into the caller's stream only
}

TEST_F(PositionsTest, SinglePart)
{
    exe.mode = 1;
    // Mode 1 appends (a = 0). The article is asked for in lower case, and texts and units carry
    // the catalog's "P-B".
    ASSERT_EQ(exe.SaveEinzelteil(QStringLiteral("p-b"), 2.0, nullptr, false, QString()), 1);
    ASSERT_EQ(host.deliveries.size(), 1u);
    EXPECT_EQ(host.deliveries[0].a, 0);  // append
    CMemStream container;
    container.SetContent(host.deliveries[0].container.constData(), std::uint32_t(host.deliveries[0].container.size()));
    PositionIds ids;
    PositionBody body;
    CMemStream privateData;
    QList<PositionUnit> units;
    ASSERT_EQ(ReadPositionContainer(container, &ids, &body, &privateData, &units), 1);
    EXPECT_EQ(ids, (PositionIds{1, 1, 3}));
    // SinglePartData: version 2, the article number as it was asked for.
    EXPECT_EQ(hexText(bytesOf(privateData)), hexText(hex("02 00 00 00  06 00 00 00  70 00 2D 00 62 00")));
    EXPECT_EQ(body.Flags, 0x81u);
    EXPECT_EQ(body.State, 1u);
    // Stored at list price 1.1, as the unit below is.
    EXPECT_EQ(body.Price, 1.1);
    EXPECT_EQ(body.Quantity, 2.0);
    ASSERT_EQ(body.Texts.size(), 1);
    EXPECT_EQ(body.Texts[0].Texts,
              (std::array<QString, 4>{"Einzelteil: (P-B) Teil P-B, weiss", "Einzelteil: Teil P-B, weiss", "", ""}));
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units[0].RefNr, u"P-B");
    EXPECT_EQ(units[0].Producer, u"PRODUCER");
    EXPECT_EQ(units[0].ListPrice, 1.1);
    EXPECT_EQ(units[0].PriceGroup, u"G1");
    EXPECT_EQ(units[0].Quantity, 1.0);
    EXPECT_EQ(units[0].UnitCode, 1u);

    // An article the catalog lacks gives 0.
    EXPECT_EQ(exe.SaveEinzelteil(QStringLiteral("gone"), 1.0, nullptr, false, QString()), 0);

    // Mode 4 without a stream of the caller cannot be delivered.
    exe.mode = 4;
    platform::ScriptedPrompt prompt;
    EXPECT_EQ(exe.SaveEinzelteil(QStringLiteral("P-B"), 1.0, nullptr, false, QString()), 0);
    EXPECT_EQ(prompt.texts.size(), 1);
}

TEST_F(PositionsTest, RefreshReadsEverySinglePartVersion)
{
    // Result 0 means the position was rebuilt into out. Result 1 means it was kept, as for an
    // unknown version or an article the catalog no longer has.
    const struct { const char *what; QByteArray data; int result; } rows[] = {
        {"version 0, UTF-16", hex("00 00 00 00  06 00 00 00  50 00 2D 00 43 00"), 0},
        {"version 1, ANSI", hex("01 00 00 00  03 00 00 00  50 2D 43"), 0},
        {"version 2, UTF-16", hex("02 00 00 00  06 00 00 00  50 00 2D 00 43 00"), 0},
        {"version 3", hex("03 00 00 00  06 00 00 00  50 00 2D 00 43 00"), 1},
        {"version -1", hex("FF FF FF FF  06 00 00 00  50 00 2D 00 43 00"), 1},
        {"article gone", hex("02 00 00 00  06 00 00 00  50 00 2D 00 5A 00"), 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CPositionRecord record;
        record.SetIds(1, 1, 3);
        // A stored price of 0.5, quantity 4.0 and manual number "7.1", to see what the rebuild
        // keeps and what it replaces.
        record.SetBody(0x81, 1, 1, 0.5, 2, 4.0, 0, 1, QString(), {}, {}, 1, QStringLiteral("7.1"));
        CMemStream privateData;
        privateData.SetContent(row.data.constData(), std::uint32_t(row.data.size()));
        CMemStream container;
        record.WriteContainer(container, &privateData);
        CMemStream out;
        ASSERT_EQ(exe.RebuildPosition(5, container.GetData(), container.GetLength(), out), row.result);
        // Every row, rebuilt or not, leaves exe in mode 4 at the given index 5.
        EXPECT_EQ(exe.mode, 4);
        EXPECT_EQ(exe.index, 5);
        if (row.result != 0)
            continue;
        PositionBody body;
        ASSERT_EQ(ReadPositionContainer(out, nullptr, &body, nullptr, nullptr), 1);
        EXPECT_EQ(body.Price, 1.2);  // the current catalog's price
        // Quantity and manual number come from the stored position.
        EXPECT_EQ(body.Quantity, 4.0);
        EXPECT_EQ(body.ManualNumber, u"7.1");
    }
}

TEST_F(PositionsTest, RefreshOfACombination)
{
    CKombination k(loaded.catalog(), &exe);
    threeInsertsWithoutFrame(k);
    CMemStream stored;
    // Saved into a stream of the caller, which is the form RebuildPosition takes.
    ASSERT_EQ(exe.SaveKombination(k, 2.0, false, &stored, false, QString()), 1);

    CMemStream out;
    ASSERT_EQ(exe.RebuildPosition(0, stored.GetData(), stored.GetLength(), out), 0);
    // Against an unchanged catalog, the rebuilt position is identical to the stored one.
    EXPECT_EQ(bytesOf(out), bytesOf(stored));

    // Without a catalog the stored position is kept: the refresh answers 1.
    CCatalog empty;
    varnex::CExeFunctions noCatalog(&empty, host.Table());
    EXPECT_EQ(noCatalog.RebuildPosition(0, stored.GetData(), stored.GetLength(), out), 1);

    // Private data that does not read is not used.
    CPositionRecord record;
    record.SetIds(1, 1, 1);
    record.SetBody(0x81, 1, 1, 0, 2, 1.0, 0, 1, QString(), {}, {}, 0, QString());
    CMemStream bad;
    // The same header as the byte table, but with insert count 9, which no combination can hold.
    const QByteArray nine = hex("01 00 00 00 01 00 0B 00 00 00 0C 00 00 00 09");
    bad.SetContent(nine.constData(), std::uint32_t(nine.size()));
    CMemStream container;
    record.WriteContainer(container, &bad);
    EXPECT_EQ(exe.RebuildPosition(0, container.GetData(), container.GetLength(), out), 1);

    // Another plug-in's position, an unknown kind, no bytes.
    record.SetIds(2, 1, 1);
    record.WriteContainer(container, nullptr);
    // First ID 2 marks another plug-in's position. Below that come third ID 4, an unknown kind,
    // and a call with no data; each is kept with 1.
    EXPECT_EQ(exe.RebuildPosition(0, container.GetData(), container.GetLength(), out), 1);
    record.SetIds(1, 1, 4);
    record.WriteContainer(container, nullptr);
    EXPECT_EQ(exe.RebuildPosition(0, container.GetData(), container.GetLength(), out), 1);
    EXPECT_EQ(exe.RebuildPosition(0, nullptr, 0, out), 1);
}

TEST(MergeArticlesTest, EqualPartsAddUp)
{
    // Each part has list price 1.5, so only the number, description and quantity vary.
    auto part = [](const char *number, double quantity, const char *description = "Teil") {
        PositionUnit u;
        u.RefNr = QString::fromLatin1(number);
        u.Quantity = quantity;
        u.Description = QString::fromLatin1(description);
        u.ListPrice = 1.5;
        return u;
    };
    QList<PositionUnit> parts = {part("A", 1), part("B", 0), part("A", 2), part("C", 1), part("C", 1, "teil")};
    // Equal parts add their quantities into the first one, and the order of first appearance is
    // kept. B with quantity 0 is dropped, leaving A, C "Teil" and C "teil".
    varnex::CExeFunctions::MergeArticles(parts);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].RefNr, u"A");
    EXPECT_EQ(parts[0].Quantity, 3.0);
    EXPECT_EQ(parts[1].Description, u"Teil");  // the case of the description counts
    EXPECT_EQ(parts[2].Description, u"teil");

    PositionUnit a = part("A", 1), b = part("A", 5);
    b.QuantityDecimals = 2;
    b.Count = 7;
    // Quantity, QuantityDecimals and Count play no part in the comparison.
    EXPECT_TRUE(varnex::CExeFunctions::IsSameArticle(a, b));
    b.ListPrice = 1.5000001;
    // List prices are compared exactly, so 1.5000001 is another article.
    EXPECT_FALSE(varnex::CExeFunctions::IsSameArticle(a, b));
}

TEST_F(PositionsTest, HostCalls)
{
    CMemStream groups;
    // Writes the catalog's discount groups into the stream and returns 1.
    ASSERT_EQ(exe.WriteCatalogDiscountGroups(groups), 1);
    EXPECT_EQ(hexText(bytesOf(groups)),
              hexText(hex("01 00 00 00  04 00 00 00 47 00 31 00"
                          "10 00 00 00 50 00 52 00 4F 00 44 00 55 00 43 00 45 00 52 00")));

    EXPECT_EQ(exe.GetPriceMode(), 2);
    QString number;
    // 0 while the fake host has no number to suggest. Once it has one, 1, with the number copied
    // out.
    EXPECT_EQ(exe.SuggestPositionNumber(&number), 0);
    host.suggestedNumber = QStringLiteral("1.20");
    EXPECT_EQ(exe.SuggestPositionNumber(&number), 1);
    EXPECT_EQ(number, u"1.20");

    CatalogArticle article;
    // The number is matched regardless of case. Result 0 comes with the host's price, half of
    // S-100's 10.0.
    EXPECT_EQ(exe.GetArticle(true, QStringLiteral("s-100"), 1, &article), 0);
    EXPECT_EQ(article.listPrice, 5.0);
    host.priceMode = 0;  // prices switched off: the list price stays
    // With price mode 0 the result is 2 and the catalog's list price is kept.
    EXPECT_EQ(exe.GetArticle(true, QStringLiteral("S-100"), 1, &article), 2);
    EXPECT_EQ(article.listPrice, 10.0);
    // An article the catalog lacks gives 1.
    EXPECT_EQ(exe.GetArticle(false, QStringLiteral("nope"), 1, &article), 1);

    varnex::CExeFunctions noHost(&loaded.catalog(), nullptr);
    // Without a host table, the price mode reads as 0 and even a known article gives 1.
    EXPECT_EQ(noHost.GetPriceMode(), 0);
    EXPECT_EQ(noHost.GetArticle(true, QStringLiteral("S-100"), 1, &article), 1);
}
