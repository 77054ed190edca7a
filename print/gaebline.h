#pragma once
// One line of the GAEB export, built beside each print line.

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>

struct GaebLine
{
    enum Kind : std::int32_t { Other = 0, Position = 1, Title = 2, TextLine = 3 };

    std::int32_t Kind = Other;
    double Quantity = 0;
    double UnitPrice = 0;   // 0 when the run shows no prices
    double TotalPrice = 0;  // 0 when the run shows no prices
    QString Unit;
    QString Text;  // may hold "#BR#" and line feeds
    // A title: the counters of its levels 1 to 4. Any other line: the
    // counters of the enclosing levels 1 to 4, then its own. All 0 for a line
    // without a number or with a typed number.
    std::array<std::int32_t, 5> Ordinals{};

    bool operator==(const GaebLine &) const = default;
};

Q_DECLARE_TYPEINFO(GaebLine, Q_RELOCATABLE_TYPE);
