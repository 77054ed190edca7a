#pragma once
// The part of a position that every deliverable reads without its plug-in:
// flags, numbers, price, quantity, unit, texts, single parts and the typed
// position number. Stored inside a position container (see positioncontainer.h).

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// Bits of PositionBody::Flags. Bit 0x40 and the bits above 0x400 are never set.
constexpr std::uint32_t POSFLAG_PRICED = 0x01;               // total = unit price x Quantity
constexpr std::uint32_t POSFLAG_RANGE_SUM = 0x02;            // with TOTAL_ONLY: sum of RangeFirst..RangeLast
constexpr std::uint32_t POSFLAG_TOTAL_ONLY = 0x04;           // shows a total only (Price without RANGE_SUM)
constexpr std::uint32_t POSFLAG_NOT_IN_TOTAL = 0x08;         // not added to the document total
constexpr std::uint32_t POSFLAG_UNIT_TEXT = 0x10;            // unit stored as UnitText, not UnitCode
constexpr std::uint32_t POSFLAG_REFRESH_ON_RENUMBER = 0x20;  // rebuilt by its plug-in when numbers change
constexpr std::uint32_t POSFLAG_HAS_UNITS = 0x80;            // carries PositionUnit records
constexpr std::uint32_t POSFLAG_TITLE = 0x100;               // opens a numbering level (level in UnitCode)
constexpr std::uint32_t POSFLAG_TITLE_SUM = 0x200;           // closes the deepest numbering level
constexpr std::uint32_t POSFLAG_NO_NUMBER = 0x400;           // gets no position number

// Values of PositionBody::State.
constexpr std::uint32_t POSSTATE_COMPLETE = 1;
constexpr std::uint32_t POSSTATE_FAULTY = 2;
constexpr std::uint32_t POSSTATE_INCOMPLETE = 4;

// Who owns a position and which kind it is within its plug-in.
struct PositionIds
{
    std::uint32_t PlugInTyp = 0;  // 1 catalog, 2 title and title sum, 3 free position, 4 text line
    std::uint32_t SubId = 0;
    std::uint32_t PlugInPositionID = 0;

    bool operator==(const PositionIds &) const = default;
};

// Four display strings of a position.
struct PositionText
{
    enum Index {
        Description = 0,              // with article numbers: listed and printed
        DescriptionWithoutRefNr = 1,  // printed when article numbers are hidden
        Programme = 2,                // list column "Programm"
        Colour = 3,                   // list column "Farbe"
    };
    std::array<QString, 4> Texts;

    bool operator==(const PositionText &) const = default;
};

// One single part of a position.
struct PositionUnit
{
    double Quantity = 0;  // for one piece of the position
    std::uint32_t QuantityDecimals = 0;
    std::uint32_t UnitFlags = 0;  // POSFLAG_UNIT_TEXT: the unit is UnitText
    QString Producer;
    QString RefNr;  // article number
    QString Description;
    QString EAN;
    std::uint32_t Count = 1;  // carried along uninterpreted; every writer puts 1
    double ListPrice = 0;
    QString PriceGroup;  // discount group
    std::uint32_t UnitCode = 0;
    QString UnitText;
    QString SourcePosNr;  // number of the position the part came from; never stored

    bool operator==(const PositionUnit &) const = default;
};

// The body as the container reader returns it (single parts come separately).
struct PositionBody
{
    std::uint32_t Flags = 0;
    std::uint32_t State = 0;
    std::uint32_t RangeFirst = 0;
    double Price = 0;
    std::uint32_t PriceDecimals = 0;
    double Quantity = 0;
    std::uint32_t QuantityDecimals = 0;  // RangeLast for a range sum
    std::uint32_t UnitCode = 0;          // a title's outline level
    QString UnitText;
    QList<PositionText> Texts;
    std::int32_t ManualNumberFlag = 0;  // 1 when the user typed the whole position number
    QString ManualNumber;

    std::uint32_t RangeLast() const { return QuantityDecimals; }
    bool operator==(const PositionBody &) const = default;
};
