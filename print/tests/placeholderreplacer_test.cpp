/*
 * Tests CPlaceholderReplacer::ReplaceString and AddressBlock. The fixture fills the settings, the
 * project, a print line, the print data, a price-group sum line and page information with distinct
 * values, so each replacement shows which source it took. replace() makes a new replacer on every
 * call, so a test can change a field right before it, and its null pointers leave the matching
 * sources out. Covered are every placeholder, sources left out, price modes without prices,
 * address blocks and the order in which the replacement steps run.
 */
#include "print/placeholderreplacer.h"

#include "print/testing/printfixture.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace print_fixture;

namespace {

class PlaceholderTest : public ::testing::Test
{
protected:
    PlaceholderTest()
    {
        CompanyAddress &c = settings.general.Company;
        // The six fields in order are name 1, name 2, street, zip code, city and the tax or
        // customer number, as the cases of the first test show.
        c = {"Elektro Meier", "GmbH", "Hauptstr. 1", "12345", "Musterstadt", "DE123"};
        SupplierAddress &s = settings.general.Supplier;
        s = {"Grosshandel", "Nord", "Ring 2", "54321", "Hafenstadt", "K-77"};
        project.CustomerName1 = "Familie Schulz";
        project.CustomerName2 = "Haus B";
        project.CustomerStreet = "Gartenweg 3";
        project.CustomerZipCode = "11111";
        project.CustomerCity = "Dorf";
        project.ProjectNr = "P-2024-7";
        project.ProjectInfo = "Neubau";

        line.PosNr = "1.2";
        line.PosAmount = "4";
        line.PosUnit = "Stk.";
        // "#BR#" within a value becomes a line break in the result.
        line.PosDescription = "Schalter#BR#Rahmen";
        line.PosEPrice = "14.25";
        line.PosGPrice = "57.00";
        line.UnitsProducer = "Varnex";
        line.UnitsRefNr = "1001";
        line.UnitsEan = "4012345";
        line.UnitsPriceGroup = "A1";
        line.UnitsSourcePosNr = "1.1";

        data.Form.DocTitle = "Angebot";
        // Under price mode 4 the totals and price-group amounts are shown.
        data.Form.PriceMode = 4;
        data.Date = "01.02.2024";
        data.TotalNet = 100;
        data.TotalTax = 19;
        data.TotalGross = 119;

        pgSum.PriceGroup = "A1";
        pgSum.Producer = "Varnex";
        pgSum.Net = 10;
        pgSum.Gross = 11.9;
        pgSum.Sum = 11.9;
        page.Page = 2;
        page.PageCount = 3;
    }

    QString replace(const QString &text, const PrintPageInfo *p, const PrintData *d, const PrintLine *l,
                    const PgSumLine *g) const
    {
        // Pointers given as nullptr mean that source is missing; its placeholders are left as they
        // stand.
        return CPlaceholderReplacer(project, settings.prices, settings.general).ReplaceString(text, p, d, l, g);
    }
    QString replaceAll(const QString &text) const { return replace(text, &page, &data, &line, &pgSum); }

    Settings settings;
    CProjectData project;
    PrintLine line;
    PrintData data;
    PgSumLine pgSum;
    PrintPageInfo page;
};

}  // namespace

TEST_F(PlaceholderTest, EveryPlaceholderWithEverySourceGiven)
{
    const struct
    {
        const char *placeholder, *value;
    } cases[] = {
        {"#PAGE_NR#", "2"},
        {"#PAGE_COUNT#", "3"},
        {"#POS_NR#", "1.2"},
        {"#POS_AMOUNT#", "4"},
        {"#POS_UNIT#", "Stk."},
        {"#POS_DESCRIPTION#", "Schalter\nRahmen"},
        {"#POS_EPRICE#", "14.25"},
        {"#POS_GPRICE#", "57.00"},
        {"#POS_UNITS_PRODUCER#", "Varnex"},
        {"#POS_UNITS_REFNR#", "1001"},
        {"#POS_UNITS_EAN#", "4012345"},
        {"#POS_UNITS_PRICEGROUP#", "A1"},
        {"#POS_UNITS_SOURCEPOSNR#", "1.1"},
        {"#DOC_TITLE#", "Angebot"},
        {"#DATE#", "01.02.2024"},
        {"#TOTALPRICE_NETTO#", "100.00"},
        {"#TOTALPRICE_TAX#", "19.00"},
        {"#TOTALPRICE_BRUTTO#", "119.00"},
        {"#PGSUM_PRODUCER#", "Varnex"},
        {"#PGSUM_PRICEGROUP#", "A1"},
        {"#PGSUM_PGSUM#", "11.90"},
        {"#PGSUM_PGSUM_NETTO#", "10.00"},
        {"#PGSUM_PGSUM_BRUTTO#", "11.90"},
        {"#BR#", "\n"},
        {"#COMPANY_ADDRESS#", "Elektro Meier\nGmbH\nHauptstr. 1\n12345 Musterstadt"},
        {"#COMPANY_NAME1#", "Elektro Meier"},
        {"#COMPANY_NAME2#", "GmbH"},
        {"#COMPANY_STREET#", "Hauptstr. 1"},
        {"#COMPANY_ZIPCODE#", "12345"},
        {"#COMPANY_CITY#", "Musterstadt"},
        {"#COMPANY_TAXNR#", "DE123"},
        {"#SUPPLIER_ADDRESS#", "Grosshandel\nNord\nRing 2\n\n54321 Hafenstadt"},
        {"#SUPPLIER_NAME1#", "Grosshandel"},
        {"#SUPPLIER_NAME2#", "Nord"},
        {"#SUPPLIER_STREET#", "Ring 2"},
        {"#SUPPLIER_ZIPCODE#", "54321"},
        {"#SUPPLIER_CITY#", "Hafenstadt"},
        {"#SUPPLIER_CUSTOMERNR#", "K-77"},
        {"#CUSTOMER_ADDRESS#", "Familie Schulz\nHaus B\nGartenweg 3\n\n11111 Dorf"},
        {"#CUSTOMER_NAME1#", "Familie Schulz"},
        {"#CUSTOMER_NAME2#", "Haus B"},
        {"#CUSTOMER_STREET#", "Gartenweg 3"},
        {"#CUSTOMER_ZIPCODE#", "11111"},
        {"#CUSTOMER_CITY#", "Dorf"},
        {"#PROJECT_NR#", "P-2024-7"},
        {"#PROJECT_INFO#", "Neubau"},
        {"#TAX#", "19.00"},
        {"#CURRENCY#", "EUR"},
    };
    // Amounts come out with two decimals; the company block puts "\n" before the zip-code line,
    // the supplier and customer blocks put an empty line there.
    for (const auto &c : cases) {
        const QString p = QString::fromUtf8(c.placeholder);
        EXPECT_EQ(replaceAll(p), c.value) << c.placeholder;
        // Every occurrence, with the text around it kept.
        EXPECT_EQ(replaceAll("<" + p + "|" + p + ">"), "<" + QString(c.value) + "|" + c.value + ">") << c.placeholder;
    }
}

TEST_F(PlaceholderTest, PlaceholdersOfAMissingSourceStay)
{
    const QString pageText = "Seite #PAGE_NR# von #PAGE_COUNT#";
    // Without the page information the page placeholders stay although the other sources are
    // given.
    EXPECT_EQ(replace(pageText, nullptr, &data, &line, &pgSum), pageText);
    EXPECT_EQ(replace("#POS_NR# #DOC_TITLE# #PGSUM_PRODUCER#", nullptr, nullptr, nullptr, nullptr),
              "#POS_NR# #DOC_TITLE# #PGSUM_PRODUCER#");
    // An export passes the line only: the addresses, project, VAT and currency are still replaced.
    EXPECT_EQ(replace("#POS_NR# #DATE# #TOTALPRICE_NETTO# #COMPANY_NAME1# #PROJECT_NR# #TAX# #CURRENCY#", nullptr,
                      nullptr, &line, nullptr),
              "1.2 #DATE# #TOTALPRICE_NETTO# Elektro Meier P-2024-7 19.00 EUR");
    // A lone "#" is no placeholder, and unknown or lower-case names stay, so names are matched by
    // case.
    EXPECT_EQ(replace("kein Platzhalter # hier", nullptr, nullptr, nullptr, nullptr), "kein Platzhalter # hier");
    EXPECT_EQ(replace("#UNKNOWN# #pos_nr#", nullptr, nullptr, &line, nullptr), "#UNKNOWN# #pos_nr#");
}

TEST_F(PlaceholderTest, PriceModesWithoutPricesEmptyTheTotals)
{
    const QString text = "#TOTALPRICE_NETTO#|#TOTALPRICE_TAX#|#TOTALPRICE_BRUTTO#|#PGSUM_PGSUM#|"
                         "#PGSUM_PGSUM_NETTO#|#PGSUM_PGSUM_BRUTTO#|#PGSUM_PRICEGROUP#|#TAX#";
    struct Case
    {
        std::uint32_t priceMode;
        const char *result;
    };
    const Case cases[] = {
        {0, "||||||A1|19.00"},
        {8, "||||||A1|19.00"},
        {1, "100.00|19.00|119.00|11.90|10.00|11.90|A1|19.00"},
        {4 | 8, "100.00|19.00|119.00|11.90|10.00|11.90|A1|19.00"},
    };
    for (const Case &c : cases) {
        data.Form.PriceMode = c.priceMode;
        EXPECT_EQ(replace(text, nullptr, &data, nullptr, &pgSum), c.result) << c.priceMode;
    }
    // The exports give no print data: the price-group sums are shown.
    EXPECT_EQ(replace("#PGSUM_PGSUM#", nullptr, nullptr, nullptr, &pgSum), "11.90");
}

TEST_F(PlaceholderTest, AddressBlocks)
{
    struct Case
    {
        const char *name1, *name2, *street, *zip, *city, *separator, *block;
    };
    // Name 1, name 2 and street each make a line when not empty; the zip code and city form the
    // last line behind the separator, which stands only when something comes before it; a city
    // without a zip code keeps a leading blank, and a zip code without a city drops the line.
    const Case cases[] = {
        {"A", "", "", "12345", "Town", "\n", "A\n12345 Town"},
        {"A", "", "", "12345", "Town", "\n\n", "A\n\n12345 Town"},
        {"A", "B", "S", "12345", "", "\n", "A\nB\nS"},  // a zip code without a city is left out
        {"", "B", "", "", "", "\n", "B"},
        {"", "", "S", "1", "T", "\n\n", "S\n\n1 T"},
        {"", "", "", "12345", "Town", "\n\n", "12345 Town"},
        {"A", "", "", "", "Town", "\n", "A\n Town"},
        {"", "", "", "", "", "\n", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CPlaceholderReplacer::AddressBlock(c.name1, c.name2, c.street, c.zip, c.city, c.separator),
                  c.block)
            << c.block;

    // The same data makes different blocks: the company uses "\n" and the supplier "\n\n" before
    // the zip line, and the customer's zip code without a city disappears.
    settings.general.Company = {"A", "", "", "12345", "Town", ""};
    settings.general.Supplier = {"A", "", "", "12345", "Town", ""};
    project.CustomerName1 = "A";
    project.CustomerName2.clear();
    project.CustomerStreet.clear();
    project.CustomerZipCode = "12345";
    project.CustomerCity.clear();
    EXPECT_EQ(replaceAll("#COMPANY_ADDRESS#|#SUPPLIER_ADDRESS#|#CUSTOMER_ADDRESS#"),
              "A\n12345 Town|A\n\n12345 Town|A");
}

TEST_F(PlaceholderTest, TheOrderOfReplacement)
{
    // "#POS_UNIT#" is not the start of "#POS_UNITS_EAN#".
    EXPECT_EQ(replaceAll("#POS_UNIT#/#POS_UNITS_EAN#"), "Stk./4012345");

    // A value is replaced again by the steps after its own, never by those before.
    line.PosDescription = "Preis inkl. #TAX# % MwSt.#BR#Seite #PAGE_NR#";
    // The description is replaced before the VAT and "#BR#" steps, which then act on it, but after
    // the page step, so "#PAGE_NR#" stays.
    EXPECT_EQ(replaceAll("#POS_DESCRIPTION#"), "Preis inkl. 19.00 % MwSt.\nSeite #PAGE_NR#");
    settings.general.Company.Name1 = "Meier#BR#Sohn #CURRENCY#";
    // "#BR#" is replaced before the company name, "#CURRENCY#" after it.
    EXPECT_EQ(replaceAll("#COMPANY_NAME1#"), "Meier#BR#Sohn EUR");
    project.ProjectInfo = "#COMPANY_NAME1#";
    // The company step runs before the project step, so its placeholder in the project information
    // stays.
    EXPECT_EQ(replaceAll("#PROJECT_INFO#"), "#COMPANY_NAME1#");
    data.Date = "#CUSTOMER_CITY#";
    // The date is replaced before the customer step, which then fills in the city.
    EXPECT_EQ(replaceAll("#DATE#"), "Dorf");
    // A price-group line's texts come after the print line's.
    pgSum.Producer = "#POS_NR#";
    EXPECT_EQ(replaceAll("#PGSUM_PRODUCER#"), "#POS_NR#");
}
