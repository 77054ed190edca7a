/*
 * Turns the project's positions into print lines for forms and exports, either one line per
 * position or one line per single part. It can also build a parallel list of GAEB lines, fills
 * price-group lines through the price calculator, and adds up a grand total. CreatePrintData picks
 * the path from the form. Each build makes a Run that holds the output lists, the numbering
 * counter, the calculator and the per-position totals, and BuildPositions or BuildUnits walk the
 * positions in project order through it. CreatePgSummenData later merges and sorts the price-group
 * lines. Running out of memory is caught at the entry points, shown to the user and returned as
 * false.
 */
#include "print/printdatabuilder.h"

#include "print/printdata.h"

#include "core/formlist.h"
#include "core/generalsettings.h"
#include "core/positioncounter.h"
#include "core/pricecalculator.h"
#include "core/pricesettings.h"
#include "core/programfault.h"
#include "core/projectdata.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"
#include "plugin-interface/positionbody.h"
#include "plugin-interface/positioncontainer.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Places the program-fault message names.
constexpr int kUndecodablePositionLine = 2083;
constexpr int kUndecodableSinglePartsLine = 1421;

// Decimals from a container, which may hold anything.
QString fixed(double value, std::uint32_t decimals)
{
    // A count of 4294967295 decimals is formatted with 10.
    return platform::formatFixed(value, int(std::min<std::uint32_t>(decimals, 10)));
}

std::int32_t gaebKind(const PositionIds &ids)
{
    // Types 1 and 3 are positions; type 2 is a title only with position id 1; any other type or id
    // becomes Other.
    switch (ids.PlugInTyp) {
    case 1:
    case 3: return GaebLine::Position;
    case 2: return ids.PlugInPositionID == 1 ? GaebLine::Title : GaebLine::Other;
    case 4: return GaebLine::TextLine;
    default: return GaebLine::Other;
    }
}

// A title keeps the counters of its levels; any other line takes its own
// counter (the deepest) as the fifth ordinal and its enclosing levels as the
// first four.
void setOrdinals(GaebLine &gaeb, QList<std::uint32_t> counters)
{
    // Counters are taken by value, so taking the last one does not change the caller's list. For
    // counters [1, 2, 3], a position gets ordinals 1, 2 in the first slots and 3 in the fifth,
    // while a title gets 1, 2, 3 and leaves the fifth alone. Levels beyond four are dropped.
    if (gaeb.Kind != GaebLine::Title && !counters.isEmpty())
        gaeb.Ordinals[4] = std::int32_t(counters.takeLast());
    for (qsizetype i = 0; i < 4 && i < counters.size(); ++i)
        gaeb.Ordinals[size_t(i)] = std::int32_t(counters[i]);
}

std::int32_t lineState(std::uint32_t state)
{
    // Faulty wins over incomplete; otherwise only the complete bit passes through, so an unmarked
    // state gives 0.
    if (state & POSSTATE_FAULTY)
        return 2;
    if (state & POSSTATE_INCOMPLETE)
        return 4;
    return std::int32_t(state & POSSTATE_COMPLETE);
}

QString description(const QList<PositionText> &texts, bool withArticleNumbers)
{
    // Entries are joined by "#BR#", which the placeholder replacer turns into line breaks.
    // Programme "P" and colour "red" give "Door (P|red)", and colour alone gives "Door (red)".
    QString result;
    for (const PositionText &entry : texts) {
        if (!result.isEmpty())
            result += u"#BR#";
        result += entry.Texts[withArticleNumbers ? PositionText::Description : PositionText::DescriptionWithoutRefNr];
        const QString &programme = entry.Texts[PositionText::Programme];
        const QString &colour = entry.Texts[PositionText::Colour];
        if (!programme.isEmpty()) {
            result += u" (";
            result += programme;
        }
        if (!colour.isEmpty()) {
            result += programme.isEmpty() ? u" (" : u"|";
            result += colour;
        }
        if (!programme.isEmpty() || !colour.isEmpty())
            result += u')';
    }
    return result;
}

// The totals of the positions `first` to `last` before the sum line. The
// range comes from the file: it is clamped to the positions already built.
double rangeSum(const QList<double> &positionTotals, std::uint32_t first, std::uint32_t last)
{
    // An empty list gives end -1 and a sum of 0. With three totals, a range of 1 to 9 adds the
    // totals at indexes 1 and 2.
    const qsizetype end = std::min<qsizetype>(qsizetype(last), positionTotals.size() - 1);
    double sum = 0;
    for (qsizetype i = qsizetype(first); i <= end; ++i)
        sum = sum + positionTotals[i];
    return sum;
}

// What makes two single parts equal for AddSameUnits.
struct UnitKey
{
    QString RefNr;
    QString PriceGroup;
    QString Producer;
    QString Description;  // only for parts without article number
    QString SourcePosNr;  // only when the form prints it
    // Compared exactly, so prices that differ in the last bit stay apart.
    double ListPrice = 0;

    bool operator==(const UnitKey &) const = default;
};

size_t qHash(const UnitKey &key, size_t seed = 0)
{
    // Hashes exactly the fields that operator== compares, so equal keys always land in the same
    // bucket.
    return qHashMulti(seed, key.RefNr, key.PriceGroup, key.Producer, key.Description, key.SourcePosNr,
                      key.ListPrice);
}

QString foldedAZ(const QString &text)
{
    // Each character is folded by platform::foldAZ, so producer and price group compare under that
    // folding.
    QString folded = text;
    for (QChar &c : folded)
        c = QChar(platform::foldAZ(c.unicode()));
    return folded;
}

}  // namespace

// The state of one build.
struct CPrintDataBuilder::Run
{
    Run(const CPrintDataBuilder &builder, QList<PrintLine> &lines, std::uint32_t priceMode,
        QList<GaebLine> *gaebLines, QList<PgSumLine> *pgSumLines, bool withArticleNumbers)
        : lines(lines)
        , gaebLines(gaebLines)
        , pgSumLines(pgSumLines)
        , priceMode(priceMode)
        , showsPrices(PriceModeShowsPrices(priceMode))
        , withArticleNumbers(withArticleNumbers)
        , counter(builder.m_project.NumberingRules)
        , calculator(builder.m_prices, builder.m_project.PriceLevel)
    {
        // Each build starts with empty output lists; the GAEB and price-group lists are optional
        // and may be null.
        lines.clear();
        if (gaebLines)
            gaebLines->clear();
        if (pgSumLines)
            pgSumLines->clear();
    }

    void append(const PrintLine &line, const GaebLine &gaeb)
    {
        // Adding both here keeps the lists aligned: GAEB line i belongs to print line i.
        lines.append(line);
        if (gaebLines)
            gaebLines->append(gaeb);
    }

    QList<PrintLine> &lines;
    QList<GaebLine> *gaebLines;
    QList<PgSumLine> *pgSumLines;
    const std::uint32_t priceMode;
    const bool showsPrices;
    const bool withArticleNumbers;
    CPositionCounter counter;
    CPriceCalculator calculator;
    // One entry per position processed, in project order: what a title sum adds up.
    QList<double> positionTotals;
    // The grand total, copied to the caller only when the build succeeds.
    double total = 0;
};

CPrintDataBuilder::CPrintDataBuilder(const CProjectData &project, const CPriceSettings &prices,
                                     const CGeneralSettings &general)
    : m_project(project)
    , m_prices(prices)
    , m_general(general)
{
}

CPrintDataBuilder::~CPrintDataBuilder() = default;

bool CPrintDataBuilder::CreatePrintPositionData(QList<PrintLine> &lines, std::uint32_t priceMode, double &total,
                                                QList<GaebLine> *gaebLines, QList<PgSumLine> *pgSumLines,
                                                bool withArticleNumbers) const
{
    try {
        Run run(*this, lines, priceMode, gaebLines, pgSumLines, withArticleNumbers);
        BuildPositions(run);
        total = run.total;
        return true;
    } catch (const std::bad_alloc &) {
        platform::showMessage(QStringLiteral("Error CreatePrintPositionData"), platform::PromptIcon::Error);
        return false;
    }
}

bool CPrintDataBuilder::CreatePrintDataUnits(QList<PrintLine> &lines, std::uint32_t priceMode, double &total,
                                             bool addSame, bool noUnderPos, QList<GaebLine> *gaebLines,
                                             QList<PgSumLine> *pgSumLines, bool compareSourcePosNr,
                                             bool withArticleNumbers) const
{
    try {
        Run run(*this, lines, priceMode, gaebLines, pgSumLines, withArticleNumbers);
        if (!BuildUnits(run, addSame, noUnderPos, compareSourcePosNr))
            return false;
        total = run.total;
        return true;
    } catch (const std::bad_alloc &) {
        platform::showMessage(QStringLiteral("Error CreatePrintDataUnits()"), platform::PromptIcon::Error);
        return false;
    }
}

bool CPrintDataBuilder::CreatePrintData(const FormEntry &form, bool compareSourcePosNr, bool withArticleNumbers,
                                        QList<PrintLine> &lines, double &total, QList<GaebLine> *gaebLines,
                                        QList<PgSumLine> *pgSumLines) const
{
    if (form.PrintUnitsAsPositions)
        return CreatePrintDataUnits(lines, form.PriceMode, total, form.AddSamePositions != 0, form.NoUnderPos != 0,
                                    gaebLines, pgSumLines, compareSourcePosNr, withArticleNumbers);
    return CreatePrintPositionData(lines, form.PriceMode, total, gaebLines, pgSumLines, withArticleNumbers);
}

void CPrintDataBuilder::BuildPositions(Run &run) const
{
    // One line per position.
    run.lines.reserve(m_project.GetPositionCount());
    if (run.gaebLines)
        run.gaebLines->reserve(m_project.GetPositionCount());
    // The fault is reported once per build, but every undecodable position still adds one line and
    // one entry to positionTotals, so range sums keep indexing by project position.
    bool reported = false;
    for (qsizetype i = 0; i < m_project.GetPositionCount(); ++i) {
        const std::optional<DecodedPosition> position = m_project.DecodePosition(i);
        if (position) {
            AddPrintPrintPositionData(run, position->Ids, position->Body, position->Units, run.pgSumLines);
            continue;
        }
        // Told once: the rest of the bill is still built.
        if (!reported)
            ReportProgramFault(u"VarnexExeDoc", kUndecodablePositionLine);
        reported = true;
        AddUndecodableLine(run, i);
    }
}

bool CPrintDataBuilder::BuildUnits(Run &run, bool addSame, bool noUnderPos, bool compareSourcePosNr) const
{
    // Parts pile up across positions until a title or the end. flush merges them when asked, emits
    // one line per part and starts over.
    QList<PositionUnit> collected;
    const auto flush = [&] {
        if (addSame)
            AddSameUnits(collected, compareSourcePosNr);
        AddPrintDataUnits(run, collected);
        collected.clear();
    };

    for (qsizetype i = 0; i < m_project.GetPositionCount(); ++i) {
        std::optional<DecodedPosition> position = m_project.DecodePosition(i);
        // Unlike the per-position path, a single undecodable position stops the whole parts build.
        if (!position) {
            ReportProgramFault(u"VarnexExeDoc", kUndecodableSinglePartsLine);
            return false;
        }
        const PositionIds &ids = position->Ids;
        const PositionBody &body = position->Body;
        QList<PositionUnit> &units = position->Units;
        if (body.State & POSSTATE_FAULTY) {
            platform::showMessage(GetString(varnexexe::IDS_ERR_NO_SINGLE_PARTS));
            return false;
        }

        for (PositionUnit &unit : units) {
            // A priced position scales its parts: part quantity 2 in a position of quantity 3
            // becomes 6.
            if (body.Flags & POSFLAG_PRICED)
                unit.Quantity = unit.Quantity * body.Quantity;
            unit.SourcePosNr = m_project.GetPosition(i).Number;
        }
        double price = 0;
        // The factor is 1.0 because the quantities are already scaled. The price-group list goes
        // to the calculator here, so the title line at 840 is given null and its parts are not
        // handed over twice.
        run.calculator.CalcPositionPrice(units, run.priceMode, price, run.pgSumLines, 1.0);
        collected.append(units);

        // Pending parts are emitted before a title or title sum, so they print above it. With
        // noUnderPos, no title line is made and all parts are gathered for the final flush.
        if (!noUnderPos && (body.Flags & (POSFLAG_TITLE | POSFLAG_TITLE_SUM))) {
            flush();
            AddPrintPrintPositionData(run, ids, body, units, nullptr);
        } else {
            // Title positions add their entry through AddPrintPrintPositionData, so every position
            // still adds exactly one total.
            run.positionTotals.append(price);
        }
    }
    flush();
    return true;
}

void CPrintDataBuilder::AddPrintPrintPositionData(Run &run, const PositionIds &ids, const PositionBody &body,
                                                  const QList<PositionUnit> &units,
                                                  QList<PgSumLine> *pgSumLines) const
{
    PrintLine line;
    line.State = lineState(body.State);
    line.PlugInTyp = std::int32_t(ids.PlugInTyp);
    line.SubId = std::int32_t(ids.SubId);
    line.PlugInPositionID = std::int32_t(ids.PlugInPositionID);

    GaebLine gaeb;
    gaeb.Kind = gaebKind(ids);
    QList<std::uint32_t> counters;
    // Gives the position number and fills the counters of its levels for the GAEB ordinals.
    line.PosNr = run.counter.NumberPosition(body, &counters);
    setOrdinals(gaeb, counters);

    const bool faulty = (body.State & POSSTATE_FAULTY) != 0;
    const bool inTotal = !(body.Flags & POSFLAG_NOT_IN_TOTAL);
    double positionTotal = 0;
    if (body.Flags & POSFLAG_PRICED) {
        line.PosAmount = fixed(body.Quantity, body.QuantityDecimals);
        gaeb.Quantity = body.Quantity;
        if (faulty) {
            line.PosEPrice = GetString(varnexexe::IDS_ERROR);
            line.PosGPrice = line.PosEPrice;
        } else {
            double unitPrice = 0;
            if (body.Flags & POSFLAG_HAS_UNITS)
                run.calculator.CalcPositionPrice(units, run.priceMode, unitPrice, pgSumLines, body.Quantity);
            else if (run.priceMode & PRICEMODE_WITH_VAT)
                unitPrice = body.Price * (1.0 + m_prices.Tax / 100.0);
            else
                unitPrice = body.Price;
            unitPrice = RoundValue(unitPrice, 2);
            // Counted in a title sum's range even when not in the grand total.
            positionTotal = RoundValue(unitPrice * body.Quantity, 2);
            if (run.showsPrices) {
                line.PosEPrice = fixed(unitPrice, body.PriceDecimals);
                const QString totalText = fixed(positionTotal, body.PriceDecimals);
                // A position left out of the grand total shows its total in parentheses, for
                // example "(35.70)".
                line.PosGPrice = inTotal ? totalText : u'(' + totalText + u')';
                gaeb.UnitPrice = unitPrice;
                gaeb.TotalPrice = positionTotal;
            }
            if (inTotal)
                run.total = run.total + positionTotal;
        }
    } else if (body.Flags & POSFLAG_TOTAL_ONLY) {
        // A range sum adds the positions' totals from positionTotals; any other total-only line
        // uses its own price.
        const double sum = (body.Flags & POSFLAG_RANGE_SUM)
                               ? rangeSum(run.positionTotals, body.RangeFirst, body.RangeLast())
                               : body.Price;
        if (faulty) {
            line.PosGPrice = GetString(varnexexe::IDS_ERROR);
        } else {
            if (run.showsPrices) {
                line.PosGPrice = fixed(sum, body.PriceDecimals);
                gaeb.TotalPrice = sum;
            }
            // A title sum is not in the total: its positions are already.
            if (inTotal) {
                positionTotal = sum;
                run.total = run.total + sum;
            }
        }
    }
    // One entry per position, 0 for faulty and unpriced ones, so the indexes match the ranges
    // given in the file.
    run.positionTotals.append(positionTotal);

    // A title's unit word is its outline level, not a unit.
    if (!(body.Flags & POSFLAG_TITLE))
        line.PosUnit = UnitName(body.Flags, body.UnitCode, body.UnitText);
    line.PosDescription = description(body.Texts, run.withArticleNumbers);

    gaeb.Unit = line.PosUnit;
    gaeb.Text = line.PosDescription;
    run.append(line, gaeb);
}

void CPrintDataBuilder::AddPrintDataUnits(Run &run, const QList<PositionUnit> &units) const
{
    for (const PositionUnit &unit : units) {
        PrintLine line;
        // Every part line has the same kind id, so one form row prints all of them.
        line.PlugInPositionID = PrintLine::kSinglePartKind;
        GaebLine gaeb;
        gaeb.Kind = GaebLine::Position;

        QList<std::uint32_t> counters;
        // Each part takes the next number from the same counter that numbers positions.
        run.counter.NextNumber(line.PosNr, nullptr, &counters);
        setOrdinals(gaeb, counters);

        line.PosAmount = fixed(unit.Quantity, unit.QuantityDecimals);
        gaeb.Quantity = unit.Quantity;
        double unitPrice = 0;
        run.calculator.CalcUnitPrice(unit, run.priceMode, unitPrice);
        const double total = unitPrice * unit.Quantity;
        if (run.showsPrices) {
            line.PosEPrice = platform::formatFixed(unitPrice, 2);
            line.PosGPrice = platform::formatFixed(total, 2);
            gaeb.UnitPrice = unitPrice;
            gaeb.TotalPrice = total;
        }
        // Every part counts in the total; parts have no not-in-total flag.
        run.total = run.total + total;

        line.PosUnit = UnitName(unit.UnitFlags, unit.UnitCode, unit.UnitText);
        line.PosDescription = unit.Description;
        line.UnitsProducer = unit.Producer;
        line.UnitsRefNr = unit.RefNr;
        line.UnitsEan = unit.EAN;
        line.UnitsPriceGroup = unit.PriceGroup;
        line.UnitsSourcePosNr = unit.SourcePosNr;

        gaeb.Unit = line.PosUnit;
        // The GAEB text puts producer and article number, then description, then EAN on separate
        // lines.
        gaeb.Text = platform::sformat(u"%s %s\n%s\nEAN %s", unit.Producer, unit.RefNr, unit.Description, unit.EAN);
        run.append(line, gaeb);
    }
}

void CPrintDataBuilder::AddUndecodableLine(Run &run, qsizetype index) const
{
    PrintLine line;
    // State 2 is what lineState gives a faulty position, so the row shows as an error.
    line.State = 2;
    // The header may still say what kind of position it was, and so which row prints it.
    CMemStream container;
    PositionIds ids;
    if (container.LoadFrom(m_project.GetPosition(index).Container)
        && ReadPositionContainer(container, &ids, nullptr, nullptr, nullptr)) {
        line.PlugInTyp = std::int32_t(ids.PlugInTyp);
        line.SubId = std::int32_t(ids.SubId);
        line.PlugInPositionID = std::int32_t(ids.PlugInPositionID);
    }
    line.PosEPrice = GetString(varnexexe::IDS_ERROR);
    line.PosGPrice = line.PosEPrice;
    // Keeps positionTotals aligned with project positions for range sums.
    run.positionTotals.append(0);
    run.append(line, GaebLine());
}

QString CPrintDataBuilder::UnitName(std::uint32_t unitFlags, std::uint32_t unitCode, const QString &unitText) const
{
    if (unitFlags & POSFLAG_UNIT_TEXT)
        return unitText;
    QString name;
    // Codes above 6 are read as 6, for example 9 gives the name of 6.
    m_general.GetUnitName(int(std::min<std::uint32_t>(unitCode, 6)), name);
    return name;
}

void CPrintDataBuilder::AddSameUnits(QList<PositionUnit> &units, bool compareSourcePosNr)
{
    // Each part goes to the first earlier part with the same key; the
    // quantities are added in list order, as a pairwise pass would.
    QHash<UnitKey, qsizetype> first;
    for (qsizetype j = 0; j < units.size(); ++j) {
        PositionUnit &unit = units[j];
        if (std::isnan(unit.ListPrice))
            continue;  // equal to nothing, not even itself
        // Two parts with article number R, price group G, producer P and the same list price
        // merge, with quantities 2 and 3 giving one part of quantity 5. The later part is emptied
        // and removed.
        UnitKey key;
        key.RefNr = unit.RefNr;
        key.PriceGroup = unit.PriceGroup;
        key.Producer = unit.Producer;
        if (unit.RefNr.isEmpty())
            key.Description = unit.Description;
        if (compareSourcePosNr)
            key.SourcePosNr = unit.SourcePosNr;
        key.ListPrice = unit.ListPrice == 0 ? 0.0 : unit.ListPrice;  // -0 equals 0
        const auto it = first.constFind(key);
        if (it == first.cend()) {
            first.insert(key, j);
            continue;
        }
        PositionUnit &target = units[*it];
        target.Quantity = target.Quantity + unit.Quantity;
        unit.Quantity = 0;
    }
    // Removes the merged parts, and also any part whose quantity was already 0.
    units.removeIf([](const PositionUnit &unit) { return unit.Quantity == 0; });
}

void CPrintDataBuilder::CreatePgSummenData(QList<PgSumLine> &lines, bool withTax)
{
    QList<PgSumLine> merged;
    QHash<std::pair<QString, QString>, qsizetype> index;
    for (const PgSumLine &line : lines) {
        // The first line of each producer and price-group pair keeps its spelling and position;
        // later ones only add their net and gross to it.
        const std::pair<QString, QString> key(foldedAZ(line.Producer), foldedAZ(line.PriceGroup));
        const auto it = index.constFind(key);
        if (it == index.cend()) {
            index.insert(key, merged.size());
            merged.append(line);
        } else {
            PgSumLine &kept = merged[*it];
            kept.Net = kept.Net + line.Net;
            kept.Gross = kept.Gross + line.Gross;
        }
    }
    for (PgSumLine &line : merged)
        line.Sum = withTax ? line.Gross : line.Net;
    // A stable sort keeps groups that compare equal in the order they were first seen.
    std::stable_sort(merged.begin(), merged.end(), [](const PgSumLine &a, const PgSumLine &b) {
        return platform::compareNoCaseAZ(a.PriceGroup, b.PriceGroup) < 0;
    });
    lines = std::move(merged);
}
