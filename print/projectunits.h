#pragma once
// The single parts of a whole project, as the single-parts list shows them:
// every position's parts multiplied by the position's quantity (whatever its
// flags), equal parts merged (CPrintDataBuilder::AddSameUnits without
// source numbers), and each part's ListPrice replaced by its unit price in
// the given PriceMode (0 when the mode names no price basis).

#include "plugin-interface/positionbody.h"

#include <QList>

#include <cstdint>

class CPriceSettings;
class CProjectData;

class CProjectUnits
{
public:
    // False after a program fault report when a position cannot be decoded;
    // `units` is then incomplete and not to be shown.
    static bool Collect(const CProjectData &project, const CPriceSettings &prices, std::uint32_t priceMode,
                        QList<PositionUnit> &units);
    // The list shows no prices for PriceMode 0 and 8 (VAT without a price kind).
    static bool ShowsNoPrices(std::uint32_t priceMode);
};
