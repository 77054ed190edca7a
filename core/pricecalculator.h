#pragma once
// The price rule: turns the list price of a single part into the price a
// PriceMode asks for (list, purchase or selling price, with or without VAT),
// sums the single parts of a position and fills its price-group lines.
// Every price goes through RoundValue at 2 decimals; the arithmetic runs in
// exactly the order written, so the results are the same to the cent.
//
// The project document makes one for the project at hand, one per run over
// the project: a fault of the settings or the project would otherwise be told
// once for every part. Callers without a run (the host function that prices
// single articles for a plug-in) keep the faults told in a PriceFaults of
// their own.

#include "core/pgsumline.h"
#include "plugin-interface/pricemode.h"

#include <QList>

#include <cstdint>

class CPriceSettings;
struct PositionUnit;

// Half away from zero to `decimals` places, worked on the value scaled by
// 10^(decimals + 1).
double RoundValue(double value, int decimals);

// The faults a calculator has told already.
struct PriceFaults
{
    bool level = false;
    bool basis = false;
};

class CPriceCalculator
{
public:
    // `priceLevel` is the project's selling-price level 1 to 3. `told`
    // (optional, must outlive the calculator) keeps the faults told across
    // calculators.
    CPriceCalculator(const CPriceSettings &settings, int priceLevel, PriceFaults *told = nullptr);
    CPriceCalculator(const CPriceCalculator &) = delete;
    CPriceCalculator &operator=(const CPriceCalculator &) = delete;

    // Prices one unit of the part. `price` comes in as the value kept for a
    // mode without a price kind and goes out rounded, with VAT when the mode
    // asks for it; `rounded` and `gross` (optional) always receive the net
    // and the gross price. A selling-price basis or level out of range is
    // reported as a program fault, each the first time only. Always 1.
    int CalcUnitPrice(const PositionUnit &unit, std::uint32_t priceMode, double &price, double *rounded = nullptr,
                      double *gross = nullptr) const;
    // The price of one piece of a position from its single parts; one line
    // per part is appended to `lines` (optional), scaled by `quantity`.
    // Always 0.
    int CalcPositionPrice(const QList<PositionUnit> &units, std::uint32_t priceMode, double &positionPrice,
                          QList<PgSumLine> *lines, double quantity) const;

private:
    const CPriceSettings &m_settings;
    int m_priceLevel;
    mutable PriceFaults m_ownFaults;
    PriceFaults &m_told;
};
