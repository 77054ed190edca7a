#pragma once
// One printable line of a project: a position, a single part, or a closing
// line of the page layout. The print-data builders fill it; the positions
// list, printing and the exports read it. The texts are those of the
// placeholders of the same name ("#POS_NR#" ... "#POS_UNITS_SOURCEPOSNR#").

#include <QString>
#include <QtGlobal>

#include <cstdint>

struct PrintLine
{
    // PlugInPositionID of a single-part line; no form row has it, so it
    // prints with the general row (0, 0).
    static constexpr std::int32_t kSinglePartKind = 500;

    std::int32_t State = 0;  // 1 ok, 2 error, 4 incomplete, 0 none
    std::int32_t PlugInTyp = 0;
    std::int32_t SubId = 0;
    std::int32_t PlugInPositionID = 0;
    QString PosNr;
    QString PosAmount;
    QString PosUnit;
    QString PosDescription;  // text entries joined by "#BR#"
    QString PosEPrice;       // unit price
    QString PosGPrice;       // total price
    QString UnitsProducer;
    QString UnitsRefNr;  // article number
    QString UnitsEan;
    QString UnitsPriceGroup;
    QString UnitsSourcePosNr;  // number of the position a single part came from
    std::int32_t Page = 0;     // from 1; set by the page layout, never by the builders

    bool operator==(const PrintLine &) const = default;
};

// Moved in memory when a list of lines grows.
Q_DECLARE_TYPEINFO(PrintLine, Q_RELOCATABLE_TYPE);
