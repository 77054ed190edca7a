// The demo catalog of the default installation: it loads, and combinations
// configured on it come out with their texts, parts, prices and states.
#include "catalogtestsupport.h"

#include "catalog-plugin/kombination.h"

#include "plugin-interface/positioncontainer.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <gtest/gtest.h>

using namespace catalogtest;

namespace {

class DemoCatalogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_catalog = new CCatalog();
        s_catalog->Load(testing_support::binaryPath(QStringLiteral("catalog/demo/")), QStringLiteral("de"));
    }
    static void TearDownTestSuite()
    {
        delete s_catalog;
        s_catalog = nullptr;
    }
    DemoCatalogTest() : exe(s_catalog, host.Table()), k(*s_catalog, &exe) {}

    void combination(std::uint32_t rangeColour, std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> inserts,
                     std::uint32_t extras1 = 0)
    {
        k.SetKind(1);
        k.SetInsertCount(std::uint32_t(inserts.size()));
        k.SetInsertRangeColour(rangeColour);
        k.SetFrameRangeColour(rangeColour);
        for (std::size_t i = 0; i < inserts.size(); ++i) {
            k.Segment(int(i) + 1).deviceId = inserts[i].first;
            k.Segment(int(i) + 1).options = inserts[i].second;
        }
        k.Segment(1).extras = extras1;
        k.Check();
    }
    std::uint32_t savedState()
    {
        CMemStream out;
        EXPECT_EQ(exe.SaveKombination(k, 1.0, false, &out, false, QString()), 1);
        PositionBody body;
        EXPECT_EQ(ReadPositionContainer(out, nullptr, &body, nullptr, nullptr), 1);
        return body.State;
    }

    static CCatalog *s_catalog;
    FakeHost host;
    varnex::CExeFunctions exe;
    CKombination k;
    double price = 0;
    QList<PositionText> texts;
    QList<PositionUnit> parts;
};
CCatalog *DemoCatalogTest::s_catalog = nullptr;

}  // namespace

TEST_F(DemoCatalogTest, Loads)
{
    ASSERT_TRUE(s_catalog->IsLoaded());
    EXPECT_EQ(s_catalog->ProductsFile().Programmes().size(), 2u);
    EXPECT_NE(s_catalog->ProductsFile().FindRangeColour(301), nullptr);  // withdrawn programme
    EXPECT_EQ(s_catalog->FindArticle(QStringLiteral("LX 9999")), nullptr);  // price "-"
    ASSERT_NE(s_catalog->FindArticle(QStringLiteral("ln 1101 an")), nullptr);
    EXPECT_DOUBLE_EQ(s_catalog->FindArticle(QStringLiteral("LN 1101 AN"))->listPrice, 4.25);
    EXPECT_EQ(s_catalog->GetSetting(QStringLiteral("%producer")), u"LUMENTRA");
    EXPECT_FALSE(s_catalog->StructureRoot().Children().empty());
    EXPECT_FALSE(s_catalog->ProductsFile().DeviceStructure().empty());
}

TEST_F(DemoCatalogTest, ThreeGangCombination)
{
    combination(101, {{1001, {}}, {1010, {102}}, {1020, {202}}}, 1);
    EXPECT_EQ(k.Flags(), 0u);
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    EXPECT_EQ(texts[0].Texts, (std::array<QString, 4>{"Kombination 3-fach senkrecht", "Kombination 3-fach senkrecht",
                                                      "Linea", "reinweiss"}));
    EXPECT_EQ(texts[1].Texts[0], u"Rahmen 3-fach senkrecht (LN 1803 WS)");
    EXPECT_EQ(texts[2].Texts[0], u"1) Ausschalter (LX 1001, LN 1101 WS, LX 9001)");
    EXPECT_EQ(texts[3].Texts[0], u"   - beleuchtet");
    EXPECT_DOUBLE_EQ(price, 8.90 + 3.40 + 4.10 + 10.70 + 4.90 + 6.30 + 3.10 + 1.20 + 8.70);
    EXPECT_EQ(parts.size(), 9);
    EXPECT_EQ(savedState(), 1u);

    ASSERT_EQ(k.BuildTexts(1, price, texts, parts), 1);
    EXPECT_DOUBLE_EQ(price, (8.90 + 3.40 + 4.10 + 10.70 + 4.90 + 6.30 + 3.10 + 1.20 + 8.70) * 0.5);
}

TEST_F(DemoCatalogTest, States)
{
    // The dimmer sets its own option until the change is acknowledged.
    combination(102, {{1050, {501}}});
    EXPECT_EQ(k.Flags(), std::uint32_t(KombinationChanged));
    EXPECT_EQ(savedState(), 4u);
    k.AckChanges();
    k.Check();
    EXPECT_EQ(k.Flags(), 0u);
    EXPECT_EQ(savedState(), 1u);

    // A regulator demands a single frame; the IP44 socket a sealed frame.
    combination(101, {{1070, {}}});
    EXPECT_EQ(k.Segment(0).deviceId, 20000003u);
    EXPECT_EQ(savedState(), 1u);
    combination(101, {{1070, {}}, {1001, {}}});
    EXPECT_EQ(savedState(), 2u);
    combination(103, {{1021, {}}, {1030, {}}});
    EXPECT_EQ(k.Segment(0).deviceId, 10000012u);
    EXPECT_EQ(savedState(), 1u);

    // The double socket exists horizontally only in Quadra.
    k.SetOrientation(CKombination::kVertical);
    combination(201, {{1022, {}}, {0, {}}});
    EXPECT_EQ(k.Segment(1).change, int(ChangeNoVariant));
    k.SetOrientation(CKombination::kHorizontal);
    combination(201, {{1022, {}}, {0, {}}});
    EXPECT_EQ(k.Segment(2).state, int(SegmentCovered));
    EXPECT_EQ(savedState(), 1u);

    // A complete device, and one that the stainless steel colour does not offer.
    k.SetKind(2);
    k.SetInsertRangeColour(202);
    k.Segment(1).deviceId = 50002;
    k.Check();
    EXPECT_EQ(savedState(), 1u);
    k.SetInsertRangeColour(203);
    k.Check();
    EXPECT_EQ(savedState(), 2u);
}
