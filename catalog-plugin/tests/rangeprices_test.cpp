// The prices of a combination in every pairing of the demo catalog: grouped
// by programme and colour, priced or not, "Nicht moeglich" where the
// combination does not exist.
#include "catalog-plugin/rangeprices.h"
#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/kombination.h"

#include "catalog-plugin/testing/catalogtestsupport.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <gtest/gtest.h>

using namespace catalogtest;

namespace rangepricestest {

class RangePrices : public ::testing::Test
{
protected:
    RangePrices() : exe(&catalog, host.Table()), kombination(catalog, &exe)
    {
        catalog.Load(testing_support::binaryPath(QStringLiteral("catalog/demo/")), QStringLiteral("de"));
        kombination.SetKind(1);
        kombination.SetInsertCount(1);
    }
    std::vector<RangePriceRow> rows(bool withPrices = true)
    {
        return BuildRangePrices(catalog.ProductsFile(), kombination, withPrices, QStringLiteral("Nicht moeglich"));
    }

    CCatalog catalog;
    FakeHost host;
    varnex::CExeFunctions exe;
    CKombination kombination;
};

TEST_F(RangePrices, RowsAreGroupedByProgrammeAndColour)
{
    kombination.Segment(1).deviceId = 1001;
    const std::vector<RangePriceRow> all = rows();
    QStringList shown;
    for (const RangePriceRow &r : all)
        shown << r.programme + u'/' + r.colour + u'/' + r.frameColour + u'/' + r.price;
    // Host prices are half the list prices.
    const QStringList expected = {
        "Linea/reinweiß/reinweiß/7.60",   "//anthrazit/7.96",      "//aluminium/8.18",
        "/anthrazit/reinweiß/8.03",       "//anthrazit/8.39",      "//aluminium/8.61",
        "/aluminium/reinweiß/8.28",       "//anthrazit/8.64",      "//aluminium/8.86",
        "Quadra/polarweiß/polarweiß/8.07", "/schwarz matt/schwarz matt/8.80", "/Edelstahl/Edelstahl/12.43",
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(RangePrices, WithoutPricesOnlyTheImpossibleShow)
{
    kombination.Segment(1).deviceId = 1060;  // Quadra and Classic lack it
    bool impossible = false;
    for (const RangePriceRow &r : rows(false)) {
        EXPECT_TRUE(r.price.isEmpty() || r.price == "Nicht moeglich");
        impossible = impossible || r.price == "Nicht moeglich";
    }
    EXPECT_TRUE(impossible);
}

}  // namespace rangepricestest
