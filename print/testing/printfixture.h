#pragma once
// Projects for the print-data tests and benchmark: positions as the four
// plug-ins write them, the settings they are priced and named with.

#include "core/appcontext.h"
#include "core/generalsettings.h"
#include "core/positionrefresher.h"
#include "core/pricesettings.h"
#include "core/projectdata.h"

#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include <QString>

#include <initializer_list>

namespace print_fixture {

// One position before it is written; the defaults are a complete free
// position without price.
struct Position
{
    std::uint32_t PlugInTyp = 3;
    std::uint32_t PlugInPositionID = 1;
    std::uint32_t Flags = POSFLAG_PRICED;
    std::uint32_t State = POSSTATE_COMPLETE;
    std::uint32_t RangeFirst = 0;
    double Price = 0;
    std::uint32_t PriceDecimals = 2;
    double Quantity = 1;
    std::uint32_t QuantityDecimals = 0;  // RangeLast of a range sum
    std::uint32_t UnitCode = 0;          // a title's level
    QString UnitText;
    QList<PositionText> Texts;
    QList<PositionUnit> Units;
    std::int32_t ManualNumberFlag = 0;
    QString ManualNumber;

    CByteBuffer container() const
    {
        CPositionRecord record;
        record.SetIds(PlugInTyp, 1, PlugInPositionID);
        record.SetBody(Flags, State, RangeFirst, Price, PriceDecimals, Quantity, QuantityDecimals, UnitCode,
                       UnitText, Texts, Units, ManualNumberFlag, ManualNumber);
        CMemStream stream;
        record.WriteContainer(stream, nullptr);
        CByteBuffer bytes;
        stream.CopyTo(bytes);
        return bytes;
    }
};

inline PositionText text(const QString &withRefNr, const QString &withoutRefNr = QString(),
                         const QString &programme = QString(), const QString &colour = QString())
{
    PositionText t;
    t.Texts = {withRefNr, withoutRefNr.isEmpty() ? withRefNr : withoutRefNr, programme, colour};
    return t;
}

inline PositionUnit part(const QString &refNr, const QString &description, double listPrice, double quantity = 1,
                         const QString &priceGroup = QStringLiteral("A1"),
                         const QString &producer = QStringLiteral("Varnex"))
{
    PositionUnit u;
    u.Quantity = quantity;
    u.Producer = producer;
    u.RefNr = refNr;
    u.Description = description;
    u.EAN = QStringLiteral("40");
    u.ListPrice = listPrice;
    u.PriceGroup = priceGroup;
    u.UnitCode = 1;
    return u;
}

// A title of the title plug-in at outline level `level`.
inline Position title(const QString &caption, std::uint32_t level = 1)
{
    Position p;
    p.PlugInTyp = 2;
    p.PlugInPositionID = 1;
    p.Flags = POSFLAG_TITLE;
    p.Quantity = 0;
    p.UnitCode = level;
    p.Texts = {text(caption)};
    return p;
}

// A title sum over the positions `first` (its title) to `last`, as the title plug-in writes it.
inline Position titleSum(const QString &caption, std::uint32_t first, std::uint32_t last)
{
    Position p;
    p.PlugInTyp = 2;
    p.PlugInPositionID = 2;
    p.Flags = 0x62E;
    p.RangeFirst = first;
    p.Quantity = 0;
    p.QuantityDecimals = last;
    p.Texts = {text(caption)};
    return p;
}

inline Position freePosition(const QString &caption, double quantity, const QString &unit, double price)
{
    Position p;
    p.Flags = POSFLAG_PRICED | POSFLAG_UNIT_TEXT;
    p.Quantity = quantity;
    p.UnitText = unit;
    p.Price = price;
    p.Texts = {text(caption)};
    return p;
}

// A catalog position (combination 1 or complete device 2) priced from its parts, unit "Stk.".
inline Position catalog(std::uint32_t kind, double quantity, const QList<PositionText> &texts,
                        const QList<PositionUnit> &units)
{
    Position p;
    p.PlugInTyp = 1;
    p.PlugInPositionID = kind;
    p.Flags = POSFLAG_PRICED | POSFLAG_HAS_UNITS;
    p.Quantity = quantity;
    p.UnitCode = 1;
    p.Texts = texts;
    p.Units = units;
    return p;
}

inline Position textLine(const QString &caption)
{
    Position p;
    p.PlugInTyp = 4;
    p.Flags = POSFLAG_NO_NUMBER;
    p.Quantity = 0;
    p.Texts = {text(caption)};
    return p;
}

// Renumbering keeps every container as it is.
class KeepingRefresher : public PositionRefresher
{
public:
    std::int32_t RefreshPosition(std::uint32_t, std::uint32_t, std::uint32_t, const std::uint8_t *&,
                                 std::uint32_t &) override
    {
        return 0;
    }
};

inline void addPositions(CProjectData &project, std::initializer_list<Position> positions)
{
    for (const Position &p : positions)
        project.AddPosition(p.container());
}

// The level-0 rule of a new project, the project renumbered as the document does.
inline void renumber(CProjectData &project)
{
    project.NumberingRules.SetRule(0, NumberingRule{QStringLiteral("#"), 1, 1, QStringLiteral(".")});
    KeepingRefresher keep;
    project.RenumberPositions(0, keep);
}

// A large project for benchmarks: rooms of 50 catalog positions (switches in
// twenty kinds of frame, so that merging finds equal and different parts),
// each a title closed by its sum, renumbered.
inline void addBenchRooms(CProjectData &project, int positions)
{
    qsizetype titleIndex = 0;
    for (int i = 0; i < positions; ++i) {
        if (i % 52 == 0) {
            titleIndex = i;
            project.AddPosition(title(QStringLiteral("Raum %1").arg(i / 52)).container());
        } else if (i % 52 == 51) {
            project.AddPosition(
                titleSum(QStringLiteral("Summe"), std::uint32_t(titleIndex), std::uint32_t(i - 1)).container());
        } else {
            const QString frame = QStringLiteral("10%1").arg(i % 20, 2, 10, QLatin1Char('0'));
            project.AddPosition(catalog(1, 1 + i % 4,
                                        {text(QStringLiteral("Schalter 1-fach, %1/2002/3003").arg(frame),
                                              QStringLiteral("Schalter 1-fach"), QStringLiteral("Serie 1"),
                                              QStringLiteral("reinweiss"))},
                                        {part(frame, QStringLiteral("Rahmen 1-fach"), 2.00 + i % 20),
                                         part(QStringLiteral("2002"), QStringLiteral("Wippschalter-Einsatz"), 6.00),
                                         part(QStringLiteral("3003"), QStringLiteral("Wippe"), 1.50, 1,
                                              QStringLiteral("B2"))})
                                    .container());
        }
    }
    renumber(project);
}

// Settings without files: VAT 19 %, currency "EUR", one discount group "A1"
// of "Varnex" (purchase 0.5 x list price, selling price 1 = 1.5 x list
// price, 2 = 1.2 x purchase price, 3 = 2 x list price) and a new group's
// factors of 1.
struct Settings
{
    Settings()
        : prices(context)
        , general(context)
    {
        prices.Tax = 19.0;
        prices.Currency = QStringLiteral("EUR");
        prices.EURfactor = 1.0;
        prices.InitRecord.EK = 1.0;
        prices.InitRecord.VK1 = 1.0;
        prices.InitRecord.VK1Basis = 1;
        prices.InitRecord.VK2 = 1.0;
        prices.InitRecord.VK2Basis = 1;
        prices.InitRecord.VK3 = 1.0;
        prices.InitRecord.VK3Basis = 1;
        DiscountRecord a1;
        a1.Producer = QStringLiteral("Varnex");
        a1.DiscountGroup = QStringLiteral("A1");
        a1.EK = 0.5;
        a1.VK1 = 1.5;
        a1.VK1Basis = 1;
        a1.VK2 = 1.2;
        a1.VK2Basis = 2;
        a1.VK3 = 2.0;
        a1.VK3Basis = 1;
        prices.DiscountList = {a1};
    }

    CAppContext context;
    CPriceSettings prices;
    CGeneralSettings general;
};

}  // namespace print_fixture
