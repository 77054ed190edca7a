/*
 * Gathers the single parts of every position into one merged, priced list, and tells which price
 * modes the list shows without prices. Collect decodes each container, scales its parts, merges
 * them, and then prices each merged part through CPriceCalculator at the project's price level.
 */
#include "print/projectunits.h"

#include "print/printdatabuilder.h"

#include "core/pricecalculator.h"
#include "core/programfault.h"
#include "core/projectdata.h"
#include "plugin-interface/memstream.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/pricemode.h"

namespace {
constexpr int kUnitsListUndecodableLine = 1243;
}

bool CProjectUnits::Collect(const CProjectData &project, const CPriceSettings &prices, std::uint32_t priceMode,
                            QList<PositionUnit> &units)
{
    units.clear();
    CMemStream stream;
    for (const ProjectPosition &position : project.GetPositions()) {
        PositionIds ids;
        PositionBody body;
        QList<PositionUnit> parts;
        if (!stream.LoadFrom(position.Container) || !ReadPositionContainer(stream, &ids, &body, nullptr, &parts)) {
            ReportProgramFault(u"VarnexExeDoc", kUnitsListUndecodableLine);
            return false;
        }
        // Scaling before the merge lets equal parts from different positions add up to their total
        // quantity.
        for (PositionUnit &part : parts) {
            part.Quantity *= body.Quantity;
            units.append(part);
        }
    }
    // Merging has to come before pricing, since the comparison includes ListPrice, which the loop
    // below overwrites.
    CPrintDataBuilder::AddSameUnits(units, false);
    const CPriceCalculator calculator(prices, project.PriceLevel);
    for (PositionUnit &unit : units) {
        double price = 0;
        calculator.CalcUnitPrice(unit, priceMode, price);
        unit.ListPrice = price;
    }
    return true;
}

bool CProjectUnits::ShowsNoPrices(std::uint32_t priceMode)
{
    // Only exact matches count, so VAT combined with a price kind still shows prices.
    return priceMode == 0 || priceMode == PRICEMODE_WITH_VAT;
}
