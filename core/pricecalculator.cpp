/*
 * Prices single parts and whole positions from a discount record and the currency factor, rounding
 * each result with RoundValue. CalcPositionPrice calls CalcUnitPrice once per part. Faults go
 * through reportOnce into the PriceFaults that m_told refers to, which is either the caller's or
 * the calculator's own.
 */
#include "core/pricecalculator.h"

#include "core/pricesettings.h"
#include "core/programfault.h"
#include "plugin-interface/positionbody.h"

#include <cmath>

namespace {

// Places the program-fault message names.
constexpr int kLevelFaultLine = 52;
constexpr int kBasisFaultLine = 62;

// The flag is set before the report, so each kind of fault is reported once per PriceFaults,
// across every calculator that shares it.
void reportOnce(bool &reported, int line)
{
    if (reported)
        return;
    reported = true;
    ReportProgramFault(u"VarnexExeDoc", line);
}

}  // namespace

double RoundValue(double value, int decimals)
{
    // For 0.125 at 2 decimals: 125 + 5 = 130, then /10 = 13, truncated to 13, then /100 = 0.13. A
    // negative value has 5 subtracted instead, so -0.125 gives -0.13.
    const double scale = std::pow(10.0, decimals + 1);
    double t = scale * value;
    if (value < 0)
        t = t - 5.0;
    else
        t = t + 5.0;
    t = t / 10.0;
    t = std::trunc(t);
    return t / std::pow(10.0, decimals);
}

// m_ownFaults is declared before m_told, so the reference binds to a member that is already
// constructed.
CPriceCalculator::CPriceCalculator(const CPriceSettings &settings, int priceLevel, PriceFaults *told)
    : m_settings(settings)
    , m_priceLevel(priceLevel)
    , m_told(told ? *told : m_ownFaults)
{
}

int CPriceCalculator::CalcUnitPrice(const PositionUnit &unit, std::uint32_t priceMode, double &price, double *rounded,
                                    double *gross) const
{
    // A part of a discount group without a record is priced with the factors a
    // new group would get, never with unset ones.
    DiscountRecord record;
    if (!m_settings.FindDiscount(unit.PriceGroup, unit.Producer, record))
        record = m_settings.InitRecord;

    // Group "0" holds prices that are already in the target currency.
    const double f = (m_settings.NotEUR && unit.PriceGroup != u"0") ? m_settings.EURfactor : 1.0;

    double p = price;
    // The first mode bit set decides, checked in the order list, purchase, selling. A mode with
    // none of them keeps the incoming price.
    if (priceMode & PRICEMODE_LIST) {
        p = f * unit.ListPrice;
    } else if (priceMode & PRICEMODE_PURCHASE) {
        p = (record.EK * unit.ListPrice) * f;
    } else if (priceMode & PRICEMODE_SELLING) {
        double vk = 0;
        std::int32_t basis = 0;
        switch (m_priceLevel) {
        case 1: vk = record.VK1; basis = record.VK1Basis; break;
        case 2: vk = record.VK2; basis = record.VK2Basis; break;
        case 3: vk = record.VK3; basis = record.VK3Basis; break;
        default: reportOnce(m_told.level, kLevelFaultLine);
        }
        if (m_priceLevel >= 1 && m_priceLevel <= 3) {
            // Level 1 reads the basis as a bit set, levels 2 and 3 as a value.
            const bool onPurchase = m_priceLevel == 1 ? (basis & 2) != 0 : basis == 2;
            // List price 100, EK 0.6, VK1 1.3 on basis 2 and f 1 give 1.3 x 100 x 0.6 = 78; with
            // Tax 19 the gross is 78 x 1.19 = 92.82.
            if (onPurchase)
                p = ((vk * unit.ListPrice) * record.EK) * f;
            else if (basis == 1)
                p = (vk * unit.ListPrice) * f;
            else
                reportOnce(m_told.basis, kBasisFaultLine);
        }
    }

    // Net and gross both come from the unrounded price before VAT, whatever the mode asks for.
    if (rounded)
        *rounded = RoundValue(p, 2);
    if (gross)
        *gross = RoundValue((m_settings.Tax * 0.01 + 1.0) * p, 2);
    if (priceMode & PRICEMODE_WITH_VAT)
        p = (m_settings.Tax * 0.01 + 1.0) * p;
    price = RoundValue(p, 2);
    return 1;
}

int CPriceCalculator::CalcPositionPrice(const QList<PositionUnit> &units, std::uint32_t priceMode,
                                        double &positionPrice, QList<PgSumLine> *lines, double quantity) const
{
    positionPrice = 0;
    for (const PositionUnit &unit : units) {
        double unitPrice = 0;
        double net = 0;
        double gross = 0;
        CalcUnitPrice(unit, priceMode, unitPrice, &net, &gross);
        // The rounded unit price is multiplied by the part's quantity and only the total is
        // rounded again: 1.50 x 2 plus 0.25 x 4 gives 4.00.
        positionPrice = positionPrice + unitPrice * unit.Quantity;
        if (lines) {
            PgSumLine line;
            line.PriceGroup = unit.PriceGroup;
            line.Producer = unit.Producer;
            // Lines always carry net and gross, not the mode's price. They are scaled by the
            // position quantity, which positionPrice leaves out.
            line.Net = RoundValue((net * unit.Quantity) * quantity, 2);
            line.Gross = RoundValue((gross * unit.Quantity) * quantity, 2);
            lines->append(line);
        }
    }
    positionPrice = RoundValue(positionPrice, 2);
    return 0;
}
