/*
 * Checks the price rounding helper against values whose binary form lies just below a half. It
 * then checks the calculator built from price settings and a level: unit prices for each price
 * kind, basis and currency case, one-time reports of program faults, and position totals with
 * their per-group lines. The fixture supplies one discount record, 19 percent tax and a currency
 * factor of 1.1. A scripted prompt collects the messages.
 */
#include "core/pricecalculator.h"
#include "core/pricesettings.h"
#include "core/testing/programfolder.h"
#include "platform/testing/scriptedprompt.h"
#include "plugin-interface/positionbody.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundValue, HalfAwayFromZeroOnTheValueTimesTenToTheDecimalsPlusOne)
{
    struct Case
    {
        double value;
        int decimals;
        double rounded;
    };
    // -0.004 rounds to -0.0, which EXPECT_EQ accepts as equal to 0.0, so the sign of zero is not
    // checked. 1e300 passes through unchanged.
    const Case cases[] = {
        {0.125, 2, 0.13},  {-0.125, 2, -0.13}, {2.5, 0, 3.0},      {-2.5, 0, -3.0},
        {0.285, 2, 0.29},  // 28.499999... when scaled by 100 only
        {9.495, 2, 9.50},  // 949.4999... when scaled by 100 only
        {1.005, 2, 1.00},  // 1004.9999... in double precision
        {0.0, 2, 0.0},     {-0.004, 2, -0.0},  {8.33 * 2, 2, 16.66}, {1e300, 2, 1e300},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundValue(c.value, c.decimals), c.rounded) << c.value << " at " << c.decimals;
}

class PriceCalculation : public ::testing::Test
{
protected:
    PriceCalculation()
        : settings(folder.context)
    {
        settings.Tax = 19.0;
        settings.EURfactor = 1.1;
        DiscountRecord r;
        r.Producer = "Varnex";
        r.DiscountGroup = "G1";
        r.EK = 0.5;
        r.VK1 = 1.2;
        r.VK1Basis = 3;  // bit 2 set: purchase basis at level 1 only
        r.VK2 = 1.4;
        r.VK2Basis = 2;
        r.VK3 = 1.6;
        r.VK3Basis = 1;
        settings.DiscountList = {r};
    }

    // The defaults differ in case from the record's Varnex/G1, so every default lookup relies on
    // case-insensitive matching.
    static PositionUnit unit(double listPrice, const QString &group = "g1", const QString &producer = "VARNEX",
                             double quantity = 1)
    {
        PositionUnit u;
        u.ListPrice = listPrice;
        u.PriceGroup = group;
        u.Producer = producer;
        u.Quantity = quantity;
        return u;
    }

    ProgramFolder folder;
    CPriceSettings settings;
    platform::ScriptedPrompt prompt;
};

TEST_F(PriceCalculation, UnitPriceTable)
{
    struct Case
    {
        const char *what;
        std::uint32_t mode;
        int level;
        double listPrice;
        const char *group;
        int notEur;
        double priceIn;
        double price, net, gross;
    };
    // In these rows the mode bits are 1 list, 2 purchase, 4 selling and 8 with VAT, and with two
    // kinds the lower bit wins. Selling at level 2 uses VK2 1.4 on the purchase basis: 10 x 0.5 x
    // 1.4 = 7.00, gross 7.00 x 1.19 = 8.33. At level 3, VK3 1.6 on the list basis gives 16.00. At
    // level 1, basis 3 gives 10 x 0.5 x 1.2 = 6.00.
    const Case cases[] = {
        {"list", 1, 2, 10.0, "G1", 0, 0, 10.00, 10.00, 11.90},
        {"list before purchase", 3, 2, 10.0, "G1", 0, 0, 10.00, 10.00, 11.90},
        {"purchase", 2, 2, 10.0, "G1", 0, 0, 5.00, 5.00, 5.95},
        {"purchase before selling", 6, 2, 10.0, "G1", 0, 0, 5.00, 5.00, 5.95},
        {"selling on the purchase basis", 4, 2, 10.0, "G1", 0, 0, 7.00, 7.00, 8.33},
        {"selling with VAT", 12, 2, 10.0, "G1", 0, 0, 8.33, 7.00, 8.33},
        {"selling on the list basis", 4, 3, 10.0, "G1", 0, 0, 16.00, 16.00, 19.04},
        {"basis 3 at level 1 is the purchase basis", 4, 1, 10.0, "G1", 0, 0, 6.00, 6.00, 7.14},
        {"gross of 8.40 is 9.996 rounded", 1, 2, 8.40, "G1", 0, 0, 8.40, 8.40, 10.00},
        {"no price kind keeps the entry value", 0, 2, 10.0, "G1", 0, 3.456, 3.46, 3.46, 4.11},
        {"VAT alone on the entry value", 8, 2, 10.0, "G1", 0, 3.456, 4.11, 3.46, 4.11},
        {"currency factor", 1, 2, 10.0, "00", 1, 0, 11.00, 11.00, 13.09},
        {"group 0 is never converted", 1, 2, 10.0, "0", 1, 0, 10.00, 10.00, 11.90},
        {"currency factor after the purchase factor", 2, 2, 10.0, "G1", 1, 0, 5.50, 5.50, 6.55},
        // No record: the init factors (EK 1.0, VK2 1.4 on the purchase basis).
        {"unknown group, purchase", 2, 2, 10.0, "G9", 0, 0, 10.00, 10.00, 11.90},
        {"unknown group, selling", 4, 2, 10.0, "G9", 0, 0, 14.00, 14.00, 16.66},
    };
    for (const Case &c : cases) {
        // With NotEUR set, the factor 1.1 applies after the purchase factor: 10 x 0.5 x 1.1 =
        // 5.50, and the gross 6.545 rounds to 6.55. Group "0" is left unconverted.
        settings.NotEUR = c.notEur;
        const CPriceCalculator calc(settings, c.level);
        double price = c.priceIn;
        double net = -1;
        double gross = -1;
        EXPECT_EQ(calc.CalcUnitPrice(unit(c.listPrice, c.group), c.mode, price, &net, &gross), 1);
        EXPECT_EQ(price, c.price) << c.what;
        EXPECT_EQ(net, c.net) << c.what;
        EXPECT_EQ(gross, c.gross) << c.what;
    }
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(PriceCalculation, BasisOrLevelOutOfRangeIsAProgramFault)
{
    settings.DiscountList[0].VK2Basis = 3;  // a bit set only at level 1
    // Level 2 meets the level-1-only bit, while 0 and 4 lie outside the levels 1 to 3 used in the
    // table. Each case shows one program-fault message and falls back to the entry value.
    for (int level : {2, 0, 4}) {
        prompt.texts.clear();
        const CPriceCalculator calc(settings, level);
        double price = 1.234;
        calc.CalcUnitPrice(unit(10.0), PRICEMODE_SELLING, price);
        EXPECT_EQ(price, 1.23) << level;  // the entry value, rounded
        ASSERT_EQ(prompt.texts.size(), 1) << level;
        EXPECT_TRUE(prompt.texts[0].startsWith("Programmfehler: Datei:VarnexExeDoc, Zeile:")) << level;
    }
}

TEST_F(PriceCalculation, OneCalculatorReportsEachFaultOnce)
{
    settings.DiscountList[0].VK2Basis = 3;
    const struct
    {
        int level;
        const char *fault;
    } cases[] = {{7, "Programmfehler: Datei:VarnexExeDoc, Zeile:52"},
                 {2, "Programmfehler: Datei:VarnexExeDoc, Zeile:62"}};
    for (const auto &c : cases) {
        prompt.texts.clear();
        const CPriceCalculator calc(settings, c.level);
        double price = 0;
        // Three calls with two units each would meet the fault six times, yet each calculator
        // shows its message once. Level 7 and the level-2 basis fault carry different texts.
        for (int i = 0; i < 3; ++i)
            calc.CalcPositionPrice({unit(10.0), unit(20.0)}, PRICEMODE_SELLING, price, nullptr, 1);
        EXPECT_EQ(prompt.texts, QStringList{c.fault}) << c.level;
    }
}

TEST_F(PriceCalculation, PositionPriceSumsRoundedUnitPricesAndFillsPriceGroupLines)
{
    const CPriceCalculator calc(settings, 2);
    const QList<PositionUnit> units = {unit(10.0, "G1", "Varnex", 2), unit(3.33, "G9", "Other", 0.5)};
    QList<PgSumLine> lines;
    double price = -1;
    // The last argument multiplies the group lines but not the returned price.
    EXPECT_EQ(calc.CalcPositionPrice(units, PRICEMODE_SELLING | PRICEMODE_WITH_VAT, price, &lines, 3), 0);
    // 8.33 x 2 + 5.55 x 0.5 = 19.435, each unit price already with VAT and rounded.
    EXPECT_EQ(price, 19.44);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].PriceGroup, QString("G1"));
    EXPECT_EQ(lines[0].Producer, QString("Varnex"));
    EXPECT_EQ(lines[0].Net, 42.00);  // 7.00 x 2 x 3
    // 8.33 x 2 x 3 = 49.98. G9 has no record, so the init factor 1.4 gives 3.33 x 1.4 = 4.66,
    // gross 5.55, and 5.55 x 0.5 x 3 = 8.325 rounds to 8.33.
    EXPECT_EQ(lines[0].Gross, 49.98);
    EXPECT_EQ(lines[1].PriceGroup, QString("G9"));
    EXPECT_EQ(lines[1].Net, 6.99);  // 4.66 x 0.5 x 3
    EXPECT_EQ(lines[1].Gross, 8.33);

    // Without a price kind every unit adds 0, and the lines carry 0.
    lines.clear();
    calc.CalcPositionPrice(units, PRICEMODE_WITH_VAT, price, &lines, 3);
    EXPECT_EQ(price, 0.0);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].Net, 0.0);
    EXPECT_EQ(lines[1].Gross, 0.0);

    lines.clear();
    price = 5;
    // An empty unit list resets the price to 0 and adds no lines.
    calc.CalcPositionPrice({}, PRICEMODE_LIST, price, &lines, 1);
    EXPECT_EQ(price, 0.0);
    EXPECT_TRUE(lines.isEmpty());
    calc.CalcPositionPrice(units, PRICEMODE_LIST, price, nullptr, 1);
    EXPECT_EQ(price, 21.67);  // 20.00 + 1.665
}

}  // namespace
