#pragma once
// The rows of "Preis fuer einige Schalterprogramme und Farben": the
// combination checked and priced in every (insert, frame) range-colour
// pairing the catalog lists, in catalog order. Consecutive rows of one
// programme show the programme only on the first, and a colour only where it
// changes.

#include <QString>

#include <vector>

class CKombination;
class CProductsFile;

struct RangePriceRow
{
    QString programme;
    QString colour;
    QString frameColour;
    QString price;  // "%.2f"; `notPossible` when the check finds an error; empty without prices
    bool operator==(const RangePriceRow &) const = default;
};

// Changes the range-colours of `kombination` (the caller's copy) pairing by pairing.
std::vector<RangePriceRow> BuildRangePrices(CProductsFile &file, CKombination &kombination, bool withPrices,
                                            const QString &notPossible);
