#pragma once
// One price-group sum line: filled per single part by the price calculation,
// merged per price group by the print data, placed on a page by the layout.

#include <QString>

#include <cstdint>

struct PgSumLine
{
    QString PriceGroup;
    QString Producer;
    double Net = 0;    // rounded to 2 decimals
    double Gross = 0;  // rounded to 2 decimals
    double Sum = 0;    // the value printed: Gross or Net
    std::int32_t Page = 0;
};
