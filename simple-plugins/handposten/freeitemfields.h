#pragma once
// What the free-position dialog edits and CExeFunctions::Save stores.

#include <QString>

#include <cstdint>

namespace handposten {

struct FreeItemFields
{
    double Quantity = 0;
    QString Unit;         // typed unit ("ME"); empty for none
    QString RefNr;        // article number
    QString Description;  // the position's text
    double Price = 0;     // net price of one unit
    std::int32_t RangeFirstValue = 1;
    bool Orderable = false;  // carries a single part priced through discount group "0"
    bool ManualNumberFlag = false;
    QString ManualNumber;

    bool operator==(const FreeItemFields &) const = default;
};

}  // namespace handposten
