/*
 * Checks how CPrintDataBuilder turns a project into print rows, a grand total, GAEB lines and
 * price-group lines, in both position mode and single-parts mode, and tests its two static merging
 * helpers directly. The fixture holds a project, the three output lists and a scripted prompt that
 * records what the builder reports. A test fills the project with helper positions and renumbers
 * it. It then runs a builder made from the current project and settings and compares the rows,
 * each flattened to a pipe-joined string. Most tests are case tables that clear and rebuild the
 * project for every case.
 */
#include "print/printdatabuilder.h"

#include "print/testing/printfixture.h"

#include "core/formlist.h"
#include "platform/testing/scriptedprompt.h"
#include "plugin-interface/pricemode.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace print_fixture;

namespace {

using Ordinals = std::array<std::int32_t, 5>;

// Each call of a run helper makes a new builder over the current project, so positions added after
// an earlier run are seen. The output lists and total are fixture members, so one test can run
// several modes in a row.
class PrintDataTest : public ::testing::Test
{
protected:
    // Renumbering after adding stores the numbers the printed rows show, as the numbering test
    // checks against each position's stored Number.
    void build(std::initializer_list<Position> positions)
    {
        addPositions(project, positions);
        renumber(project);
    }
    // Position mode with GAEB and price-group lists.
    int positions(std::uint32_t priceMode, bool withArticleNumbers = true)
    {
        // The GAEB and price-group lists are always passed, so every position-mode run also fills
        // them.
        const CPrintDataBuilder builder(project, settings.prices, settings.general);
        return builder.CreatePrintPositionData(lines, priceMode, total, &gaeb, &pgSums, withArticleNumbers);
    }
    // Single-parts mode; with addSame, equal parts are merged; with noUnderPos, titles and sums
    // are left out and all parts form one list.
    int units(std::uint32_t priceMode, bool addSame, bool noUnderPos, bool compareSourcePosNr = false)
    {
        const CPrintDataBuilder builder(project, settings.prices, settings.general);
        return builder.CreatePrintDataUnits(lines, priceMode, total, addSame, noUnderPos, &gaeb, &pgSums,
                                            compareSourcePosNr, true);
    }

    // Collects the texts the builder reports; an empty list after a run means nothing was
    // reported.
    platform::ScriptedPrompt prompt;
    Settings settings;
    CProjectData project;
    QList<PrintLine> lines;
    QList<GaebLine> gaeb;
    QList<PgSumLine> pgSums;
    // Starts at -1 so a test can tell whether a run wrote the total; the failing single-parts runs
    // leave it at -1.
    double total = -1;
};

// The columns of a bill: number, quantity, unit, text, unit and total price.
QString row(const PrintLine &l)
{
    // The description itself may contain '|', as in "(Serie 1|reinweiss)", so such a row has more
    // than six fields; the expected strings simply include it.
    return QStringList{l.PosNr, l.PosAmount, l.PosUnit, l.PosDescription, l.PosEPrice, l.PosGPrice}.join(u'|');
}

QStringList rows(const QList<PrintLine> &lines)
{
    QStringList result;
    for (const PrintLine &l : lines)
        result << row(l);
    return result;
}

// The first text carries the article numbers and the second does not; the description test shows
// which is printed.
const PositionText kSwitchText =
    text("Schalter 1-fach, 1001/2002/3003", "Schalter 1-fach", "Serie 1", "reinweiss");

// Selling price 1 = 1.5 x list price: 3.00 + 9.00 + 2.25 = 14.25 per piece.
Position switchCombination(double quantity)
{
    // List prices 2.00 + 6.00 + 1.50 = 9.50 per piece; four pieces at 14.25 give 57.00.
    return catalog(1, quantity, {kSwitchText},
                   {part("1001", "Rahmen 1-fach", 2.00), part("2002", "Wippschalter-Einsatz", 6.00),
                    part("3003", "Wippe", 1.50)});
}

}  // namespace

TEST_F(PrintDataTest, AnEmptyProjectGivesNoLinesAndATotalOfZero)
{
    // Even an empty project is renumbered before the run, as every other project here is.
    renumber(project);
    ASSERT_EQ(positions(4), 1);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(gaeb.isEmpty());
    EXPECT_TRUE(pgSums.isEmpty());
    EXPECT_EQ(total, 0.0);

    // The total is reset so the expectation below proves the units run writes it too.
    total = -1;
    ASSERT_EQ(units(4, true, false), 1);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(pgSums.isEmpty());
    EXPECT_EQ(total, 0.0);
}

TEST_F(PrintDataTest, TheListsOfAnEarlierRunAreReplaced)
{
    // Stale entries are put in every list before the run; the sizes afterwards show the lists are
    // replaced, not appended to. The free position has no single parts, so no price-group line is
    // made.
    build({freePosition("Anfahrt", 1, "pausch.", 30)});
    lines.append(PrintLine());
    gaeb.append(GaebLine());
    pgSums.append(PgSumLine());
    ASSERT_EQ(positions(4), 1);
    EXPECT_EQ(lines.size(), 1);
    EXPECT_EQ(gaeb.size(), 1);
    EXPECT_TRUE(pgSums.isEmpty());
}

// The bill of a small flat: what the contractor reads, line by line, in
// positions and as a list of single parts.
TEST_F(PrintDataTest, TheBillOfASmallFlat)
{
    // The alternative prints its total in brackets and stays out of the grand total, but its title
    // sum still counts it: 57.00 + 39.00 + 28.50 + 45.90 + 35.00 = 205.40.
    Position dimmer = freePosition("Alternativ: Dimmer statt Schalter", 1, QString(), 35.00);
    dimmer.Flags = POSFLAG_PRICED | POSFLAG_NOT_IN_TOTAL;
    dimmer.UnitCode = 1;
    Position cable = freePosition("Leitung NYM-J 3x1,5 verlegen", 25.5, "m", 1.80);
    // One quantity decimal prints 25.5; 25.5 x 1.80 = 45.90.
    cable.QuantityDecimals = 1;
    // Socket: list 3.00 + 2 x 5.00 = 13.00, times 1.5 = 19.50 per piece, two pieces 39.00.
    build({
        title("Erdgeschoss"),                                                   // 0
        switchCombination(4),                                                   // 1
        catalog(2, 2, {text("Steckdose 2-fach, 1002/4004", "Steckdose 2-fach", "Serie 1", "reinweiss")},
                {part("1002", "Rahmen 2-fach", 3.00), part("4004", "Steckdosen-Einsatz", 5.00, 2)}),  // 2
        switchCombination(2),                                                   // 3
        cable,                                                                  // 4
        textLine("Alle Arbeiten einschliesslich Kleinmaterial"),                // 5
        dimmer,                                                                 // 6
        titleSum("Summe Erdgeschoss", 0, 6),                                    // 7
        title("Obergeschoss"),                                                  // 8
        switchCombination(3),                                                   // 9
        titleSum("Summe Obergeschoss", 8, 9),                                   // 10
    });

    ASSERT_EQ(positions(PRICEMODE_SELLING, true), 1);
    EXPECT_EQ(rows(lines), QStringList({
                               "1|||Erdgeschoss||",
                               "1.1|4|Stk.|Schalter 1-fach, 1001/2002/3003 (Serie 1|reinweiss)|14.25|57.00",
                               "1.2|2|Stk.|Steckdose 2-fach, 1002/4004 (Serie 1|reinweiss)|19.50|39.00",
                               "1.3|2|Stk.|Schalter 1-fach, 1001/2002/3003 (Serie 1|reinweiss)|14.25|28.50",
                               "1.4|25.5|m|Leitung NYM-J 3x1,5 verlegen|1.80|45.90",
                               "|||Alle Arbeiten einschliesslich Kleinmaterial||",
                               "1.5|1|Stk.|Alternativ: Dimmer statt Schalter|35.00|(35.00)",
                               "|||Summe Erdgeschoss||205.40",
                               "2|||Obergeschoss||",
                               "2.1|3|Stk.|Schalter 1-fach, 1001/2002/3003 (Serie 1|reinweiss)|14.25|42.75",
                               "|||Summe Obergeschoss||42.75",
                           }));
    // 57.00 + 39.00 + 28.50 + 45.90 + 42.75: the alternative and the sums stay out.
    EXPECT_DOUBLE_EQ(total, 213.15);
    // Three switch combinations of three parts each plus the socket's two parts make 11; the free
    // positions add none.
    ASSERT_EQ(pgSums.size(), 11);  // one per single part of the priced catalog positions
    // All eleven share price group A1, so merging leaves one line; Net is the sum of the four
    // catalog positions, 167.25. With false, Sum takes Net.
    CPrintDataBuilder::CreatePgSummenData(pgSums, false);
    ASSERT_EQ(pgSums.size(), 1);
    EXPECT_EQ(pgSums[0].PriceGroup, "A1");
    EXPECT_DOUBLE_EQ(pgSums[0].Net, 57.00 + 39.00 + 28.50 + 42.75);
    EXPECT_EQ(pgSums[0].Sum, pgSums[0].Net);

    // The same project as a list of the material, equal parts of a storey merged.
    ASSERT_EQ(units(PRICEMODE_SELLING, true, false), 1);
    // The cable, text line and dimmer have no single parts and vanish here. Frames in the ground
    // floor: 4 + 2 = 6 at 3.00 = 18.00; socket inserts: 2 per piece x 2 = 4 at 7.50 = 30.00.
    EXPECT_EQ(rows(lines), QStringList({
                               "1|||Erdgeschoss||",
                               "1.1|6|Stk.|Rahmen 1-fach|3.00|18.00",
                               "1.2|6|Stk.|Wippschalter-Einsatz|9.00|54.00",
                               "1.3|6|Stk.|Wippe|2.25|13.50",
                               "1.4|2|Stk.|Rahmen 2-fach|4.50|9.00",
                               "1.5|4|Stk.|Steckdosen-Einsatz|7.50|30.00",
                               "|||Summe Erdgeschoss||124.50",
                               "2|||Obergeschoss||",
                               "2.1|3|Stk.|Rahmen 1-fach|3.00|9.00",
                               "2.2|3|Stk.|Wippschalter-Einsatz|9.00|27.00",
                               "2.3|3|Stk.|Wippe|2.25|6.75",
                               "|||Summe Obergeschoss||42.75",
                           }));
    // 124.50 + 42.75 = 167.25, the same as the price-group net above.
    EXPECT_DOUBLE_EQ(total, 167.25);
    // The merged frame line keeps the fields of its first part, including source number 1.1,
    // although parts from 1.3 were added to it.
    EXPECT_EQ(lines[1].UnitsRefNr, "1001");
    EXPECT_EQ(lines[1].UnitsProducer, "Varnex");
    EXPECT_EQ(lines[1].UnitsPriceGroup, "A1");
    EXPECT_EQ(lines[1].UnitsEan, "40");
    EXPECT_EQ(lines[1].UnitsSourcePosNr, "1.1");
    EXPECT_EQ(lines[4].UnitsSourcePosNr, "1.2");
    EXPECT_EQ(lines[1].PlugInPositionID, PrintLine::kSinglePartKind);
    // A run without faults reports nothing.
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(PrintDataTest, NumbersAndGaebOrdinalsFollowTheTitles)
{
    // A manual number is printed as typed; "A-17" gets zero ordinals and does not move the
    // counter.
    Position typed = freePosition("getippt", 1, "m", 1);
    typed.ManualNumberFlag = 1;
    typed.ManualNumber = "A-17";
    // With "m20" the line prints 1.20, and the next free position continues at 1.21, as the cases
    // below show.
    Position marked = typed;
    marked.ManualNumber = "m20";
    Position numberedSum = titleSum("Zwischensumme", 9, 9);
    // The builder numbers this sum 2.1 and gives it kind Other; the unnumbered sum "Summe B"
    // prints no number.
    numberedSum.Flags = 0x22E;  // a title sum without POSFLAG_NO_NUMBER
    build({
        title("A"), freePosition("a", 1, "m", 1), title("B", 2), freePosition("b", 1, "m", 1),
        titleSum("Summe B", 2, 3), freePosition("c", 1, "m", 1), textLine("Hinweis"), typed, marked,
        freePosition("d", 1, "m", 1), title("C"), numberedSum, freePosition("e", 1, "m", 1),
    });
    ASSERT_EQ(positions(4), 1);

    // The ordinals hold the title in the first slot, the subtitle in the second and the position
    // counter in the last; lines with no number have all zero.
    struct Case
    {
        const char *number;
        std::int32_t kind;
        Ordinals ordinals;
    };
    // After "Summe B" the counter of title 1 resumes at 1.3, and the position after the numbered
    // sum is printed as "3" with only the last ordinal set.
    const Case cases[] = {
        {"1", GaebLine::Title, {1, 0, 0, 0, 0}},         {"1.1", GaebLine::Position, {1, 0, 0, 0, 1}},
        {"1.2", GaebLine::Title, {1, 2, 0, 0, 0}},       {"1.2.1", GaebLine::Position, {1, 2, 0, 0, 1}},
        {"", GaebLine::Other, {0, 0, 0, 0, 0}},          {"1.3", GaebLine::Position, {1, 0, 0, 0, 3}},
        {"", GaebLine::TextLine, {0, 0, 0, 0, 0}},       {"A-17", GaebLine::Position, {0, 0, 0, 0, 0}},
        {"1.20", GaebLine::Position, {1, 0, 0, 0, 20}},  {"1.21", GaebLine::Position, {1, 0, 0, 0, 21}},
        {"2", GaebLine::Title, {2, 0, 0, 0, 0}},         {"2.1", GaebLine::Other, {2, 0, 0, 0, 1}},
        {"3", GaebLine::Position, {0, 0, 0, 0, 3}},
    };
    ASSERT_EQ(lines.size(), std::size(cases));
    ASSERT_EQ(gaeb.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[qsizetype(i)].PosNr, cases[i].number) << "line " << i;
        EXPECT_EQ(gaeb[qsizetype(i)].Kind, cases[i].kind) << "line " << i;
        EXPECT_EQ(gaeb[qsizetype(i)].Ordinals, cases[i].ordinals) << "line " << i;
        // The list shows the numbers the renumbering stored.
        EXPECT_EQ(lines[qsizetype(i)].PosNr, project.GetPosition(qsizetype(i)).Number) << "line " << i;
    }
}

TEST_F(PrintDataTest, TheThreePriceCases)
{
    // Two pieces at 10.00, so 20.00 before VAT.
    const auto priced = [](std::uint32_t flags, std::uint32_t state = POSSTATE_COMPLETE) {
        Position p = freePosition("Posten", 2, "Stk.", 10.00);
        p.Flags |= flags;
        p.State = state;
        return p;
    };
    // A total-only line prints just its total of 99.50, with no amount or unit price and a GAEB
    // quantity of 0.
    const auto sumLine = [](std::uint32_t flags, std::uint32_t state = POSSTATE_COMPLETE) {
        Position p = freePosition("Pauschale", 3, QString(), 99.5);
        p.Flags = POSFLAG_TOTAL_ONLY | flags;
        p.State = state;
        return p;
    };
    // 2.00 + 6.00 list price per piece, two pieces.
    const Position parts =
        catalog(1, 2, {text("Schalter")}, {part("1001", "Rahmen", 2.00), part("2002", "Einsatz", 6.00)});
    // Decimals come from the position, so the amount prints "2.00" and the prices show three
    // places.
    Position decimals = priced(0);
    decimals.PriceDecimals = 3;
    decimals.QuantityDecimals = 2;
    Position hugeDecimals = priced(0);
    // Both counts are far above the limit and are clamped to 10 places, as the case below shows.
    hugeDecimals.PriceDecimals = 4000000000u;
    hugeDecimals.QuantityDecimals = 0x80000000u;
    // A text line with a price still prints no prices and adds nothing.
    Position other = textLine("Hinweis");
    other.Price = 50;

    struct Case
    {
        const char *what;
        Position position;
        std::uint32_t priceMode;
        std::int32_t state;
        const char *amount, *unitPrice, *totalPrice;
        double total;                             // the grand total
        double gaebQuantity, gaebUnit, gaebTotal;
    };
    // VAT cases: 10.00 x 1.19 = 11.90; parts at selling price 1: (2.00 + 6.00) x 1.5 = 12.00, with
    // VAT 14.28, two pieces 28.56. Mode 0 prints no prices but still adds 20 to the total, and
    // mode 8 adds 23.8. Catalog parts in mode 8 add 0. An error state prints "Fehler" and adds
    // nothing.
    const Case cases[] = {
        {"priced, selling", priced(0), 4, 1, "2", "10.00", "20.00", 20.0, 2, 10, 20},
        {"priced, list: the body's price", priced(0), 1, 1, "2", "10.00", "20.00", 20.0, 2, 10, 20},
        {"priced with VAT", priced(0), 4 | 8, 1, "2", "11.90", "23.80", 23.8, 2, 11.9, 23.8},
        {"no prices: the total still grows", priced(0), 0, 1, "2", "", "", 20.0, 2, 0, 0},
        {"VAT only: the total with VAT", priced(0), 8, 1, "2", "", "", 23.8, 2, 0, 0},
        {"not in the total: brackets", priced(POSFLAG_NOT_IN_TOTAL), 4, 1, "2", "10.00", "(20.00)", 0, 2, 10, 20},
        {"error state", priced(0, POSSTATE_FAULTY), 4, 2, "2", "Fehler", "Fehler", 0, 2, 0, 0},
        {"error beats incomplete", priced(0, POSSTATE_FAULTY | POSSTATE_INCOMPLETE), 4, 2, "2", "Fehler",
         "Fehler", 0, 2, 0, 0},
        {"incomplete", priced(0, POSSTATE_INCOMPLETE), 4, 4, "2", "10.00", "20.00", 20.0, 2, 10, 20},
        {"no state", priced(0, 0), 4, 0, "2", "10.00", "20.00", 20.0, 2, 10, 20},
        {"parts, list price", parts, 1, 1, "2", "8.00", "16.00", 16.0, 2, 8, 16},
        {"parts, purchase price", parts, 2, 1, "2", "4.00", "8.00", 8.0, 2, 4, 8},
        {"parts, selling price 1", parts, 4, 1, "2", "12.00", "24.00", 24.0, 2, 12, 24},
        {"parts, selling price with VAT", parts, 4 | 8, 1, "2", "14.28", "28.56", 28.56, 2, 14.28, 28.56},
        {"parts without price basis", parts, 8, 1, "2", "", "", 0, 2, 0, 0},
        {"decimals of the container", decimals, 4, 1, "2.00", "10.000", "20.000", 20.0, 2, 10, 20},
        {"decimals clamped to 10", hugeDecimals, 4, 1, "2.0000000000", "10.0000000000", "20.0000000000", 20.0, 2, 10,
         20},
        {"price line", sumLine(0), 4, 1, "", "", "99.50", 99.5, 0, 0, 99.5},
        {"price line not in the total", sumLine(POSFLAG_NOT_IN_TOTAL), 4, 1, "", "", "99.50", 0, 0, 0, 99.5},
        {"price line, error state", sumLine(0, POSSTATE_FAULTY), 4, 2, "", "", "Fehler", 0, 0, 0, 0},
        {"price line without prices", sumLine(0), 0, 1, "", "", "", 99.5, 0, 0, 0},
        {"neither: no prices", other, 4, 1, "", "", "", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        project.Clear();
        build({c.position});
        ASSERT_EQ(positions(c.priceMode), 1) << c.what;
        ASSERT_EQ(lines.size(), 1) << c.what;
        const PrintLine &l = lines[0];
        EXPECT_EQ(l.State, c.state) << c.what;
        EXPECT_EQ(l.PosAmount, c.amount) << c.what;
        EXPECT_EQ(l.PosEPrice, c.unitPrice) << c.what;
        EXPECT_EQ(l.PosGPrice, c.totalPrice) << c.what;
        EXPECT_DOUBLE_EQ(total, c.total) << c.what;
        EXPECT_DOUBLE_EQ(gaeb[0].Quantity, c.gaebQuantity) << c.what;
        EXPECT_DOUBLE_EQ(gaeb[0].UnitPrice, c.gaebUnit) << c.what;
        EXPECT_DOUBLE_EQ(gaeb[0].TotalPrice, c.gaebTotal) << c.what;
    }
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(PrintDataTest, TitleSumsAddTheTotalsOfTheirRangeBeforeThem)
{
    // The alternative counts inside a sum's range but not in the grand total, hence 35.00 against
    // 30.0.
    Position alternative = freePosition("Alternative", 1, "Stk.", 5.00);
    alternative.Flags |= POSFLAG_NOT_IN_TOTAL;
    const std::initializer_list<Position> before = {
        title("T"),                                // 0: 0
        freePosition("a", 1, "Stk.", 10.00),       // 1: 10
        alternative,                               // 2: 5, counted in a range
        freePosition("b", 2, "Stk.", 10.00),       // 3: 20
    };
    struct Case
    {
        std::uint32_t first, last;
        const char *sum;
    };
    // Ranges are position indices, both ends included, and end before the sum line itself (index
    // 4). A first index above the last gives 0.00, as do ranges that start at or after the sum
    // line.
    const Case cases[] = {
        {0, 3, "35.00"},
        {1, 1, "10.00"},
        {2, 1, "0.00"},            // empty range
        {1, 99, "35.00"},          // a range beyond the sum line ends before it
        {0, 4000000000u, "35.00"},
        {4, 4, "0.00"},            // the sum line itself is not yet a total
        {7, 9, "0.00"},
    };
    for (const Case &c : cases) {
        project.Clear();
        build(before);
        // The sum line is added without renumbering, so its range refers to the indices as built.
        addPositions(project, {titleSum("Summe", c.first, c.last)});
        ASSERT_EQ(positions(4), 1);
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines[4].PosGPrice, c.sum) << c.first << ".." << c.last;
        EXPECT_EQ(lines[4].PosEPrice, "");
        EXPECT_EQ(lines[4].PosAmount, "");
        EXPECT_DOUBLE_EQ(total, 30.0);  // title sums are not in the total
    }

    // A sum over a range that holds a sum does not count it twice.
    project.Clear();
    build(before);
    // "Gesamt" covers 0..4 including "Summe", yet prints 35.00: the sum line's value is not added
    // again.
    addPositions(project, {titleSum("Summe", 0, 3), titleSum("Gesamt", 0, 4)});
    ASSERT_EQ(positions(4), 1);
    EXPECT_EQ(lines[5].PosGPrice, "35.00");
}

TEST_F(PrintDataTest, DescriptionsJoinTheTextEntries)
{
    struct Case
    {
        QList<PositionText> texts;
        bool withArticleNumbers;
        const char *description;
    };
    // With article numbers the first text is printed, otherwise the second. Series and colour go
    // in parentheses joined by '|'. Entries are joined by "#BR#", but an entry that prints nothing
    // adds neither text nor separator. An entry with only a series prints " (Serie 1)" and so does
    // take the separator.
    const Case cases[] = {
        {{text("Schalter 1001", "Schalter", "Serie 1", "weiss")}, true, "Schalter 1001 (Serie 1|weiss)"},
        {{text("Schalter 1001", "Schalter", "Serie 1", "weiss")}, false, "Schalter (Serie 1|weiss)"},
        {{text("Schalter", "", "Serie 1")}, true, "Schalter (Serie 1)"},
        {{text("Schalter", "", "", "weiss")}, true, "Schalter (weiss)"},
        {{text("Schalter")}, true, "Schalter"},
        {{text("Rahmen", "", "Serie 1"), text("Einsatz", "", "", "weiss")},
         true,
         "Rahmen (Serie 1)#BR#Einsatz (weiss)"},
        {{text(""), text("Einsatz")}, true, "Einsatz"},  // "#BR#" only after a text
        {{text("", "", "Serie 1"), text("Einsatz")}, true, " (Serie 1)#BR#Einsatz"},
        {{}, true, ""},
    };
    for (const Case &c : cases) {
        project.Clear();
        Position p = freePosition("", 1, "Stk.", 1);
        p.Texts = c.texts;
        build({p});
        ASSERT_EQ(positions(4, c.withArticleNumbers), 1);
        EXPECT_EQ(lines[0].PosDescription, c.description);
        // The GAEB text is the same string as the printed description.
        EXPECT_EQ(gaeb[0].Text, c.description);
    }
}

TEST_F(PrintDataTest, UnitsByTextOrCodeAndNoneForATitle)
{
    struct Case
    {
        std::uint32_t flags;
        std::uint32_t unitCode;
        const char *unitText;
        const char *unit;
    };
    // With POSFLAG_UNIT_TEXT the position's own text is used; codes 1 to 5 map to fixed units, and
    // 0, 6 or any larger code give none. A title prints no unit even with code 2.
    const Case cases[] = {
        {POSFLAG_UNIT_TEXT, 0, "lfm", "lfm"}, {0, 1, "", "Stk."}, {0, 2, "", "m"},    {0, 3, "", "Std."},
        {0, 4, "", "Rolle"},                 {0, 5, "", "Pack"}, {0, 0, "", ""},      {0, 6, "", ""},
        {0, 4000000000u, "", ""},            {POSFLAG_TITLE, 2, "", ""},  // a title's level is no unit
    };
    for (const Case &c : cases) {
        project.Clear();
        Position p = freePosition("x", 1, c.unitText, 1);
        p.Flags = POSFLAG_PRICED | c.flags;
        p.UnitCode = c.unitCode;
        build({p});
        ASSERT_EQ(positions(4), 1);
        EXPECT_EQ(lines[0].PosUnit, c.unit) << c.unitCode;
        EXPECT_EQ(gaeb[0].Unit, c.unit) << c.unitCode;
    }
}

TEST_F(PrintDataTest, UndecodablePositionsAreReportedOnceAndTheRestIsBuilt)
{
    // The two raw positions are inserted between "a" and "b" without renumbering.
    build({freePosition("a", 1, "Stk.", 10), freePosition("b", 1, "Stk.", 10)});
    // A catalog position whose body is cut short, and a container cut in its header.
    CByteBuffer cutBody;
    cutBody.Set("\x03\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
                "\x00\x00\x00\x00\x40\x00\x00\x00\x01\x00\x00\x00",
                28);
    CByteBuffer cutHeader;
    cutHeader.Set("\x03\x00\x00\x00\x02", 5);
    project.InsertPosition(1, cutBody);
    project.InsertPosition(2, cutHeader);
    // Position mode still succeeds: each undecodable position becomes an unnumbered "Fehler" row,
    // and the total holds only a and b, 10 + 10 = 20.
    ASSERT_EQ(positions(4), 1);
    EXPECT_EQ(total, 20);
    EXPECT_EQ(rows(lines), QStringList({"1|1|Stk.|a|10.00|10.00", "||||Fehler|Fehler", "||||Fehler|Fehler",
                                        "2|1|Stk.|b|10.00|10.00"}));
    // What the header gives: the kind, so the line takes its own row.
    EXPECT_EQ(std::tuple(lines[1].State, lines[1].PlugInTyp, lines[1].PlugInPositionID), std::tuple(2, 1, 1));
    EXPECT_EQ(std::tuple(lines[2].State, lines[2].PlugInTyp, lines[2].PlugInPositionID), std::tuple(2, 0, 0));
    // No empty position in a GAEB file.
    ASSERT_EQ(gaeb.size(), 4);
    // The failed line is kept in the GAEB list but with kind Other, not as a position.
    EXPECT_EQ(gaeb[1].Kind, GaebLine::Other);
    // Two positions fail, yet only one text is reported.
    EXPECT_EQ(prompt.texts, QStringList({"Programmfehler: Datei:VarnexExeDoc, Zeile:2083"}));

    // Single parts cannot be listed without them.
    prompt.texts.clear();
    total = -1;
    // Single parts need every position decoded, so the run returns 0, leaves the total at -1 and
    // reports a different text.
    ASSERT_EQ(units(4, false, false), 0);
    EXPECT_EQ(total, -1);
    EXPECT_EQ(prompt.texts, QStringList({"Programmfehler: Datei:VarnexExeDoc, Zeile:1421"}));
}

TEST_F(PrintDataTest, ASellingPriceLevelOutOfRangeIsReportedOncePerRun)
{
    build({switchCombination(1), switchCombination(2), switchCombination(3)});
    // The level is out of range for all three priced positions; the expected texts show one report
    // per run, two in all.
    project.PriceLevel = 7;
    ASSERT_EQ(positions(PRICEMODE_SELLING), 1);
    ASSERT_EQ(units(PRICEMODE_SELLING, true, false), 1);
    EXPECT_EQ(prompt.texts, QStringList(2, "Programmfehler: Datei:VarnexExeDoc, Zeile:52"));
}

TEST_F(PrintDataTest, SinglePartsModeStopsAtAPositionWithTheErrorState)
{
    Position faulty = switchCombination(1);
    faulty.State = POSSTATE_FAULTY;
    build({switchCombination(1), faulty});
    // In single-parts mode a position with the error state stops the whole run: it returns 0,
    // leaves the total untouched and reports one text.
    ASSERT_EQ(units(4, false, false), 0);
    EXPECT_EQ(total, -1);
    EXPECT_EQ(prompt.texts, QStringList({"Projekt enthaelt Fehler und kann somit keine Einzelteile anzeigen"}));
}

TEST_F(PrintDataTest, SinglePartsAreMultipliedByAPricedPositionsQuantity)
{
    Position unpriced = catalog(1, 5, {text("ohne Menge")}, {part("9009", "Teil", 1.00, 2)});
    // Without the priced flag the part keeps its own quantity of 2 and is not multiplied by the
    // position's 5.
    unpriced.Flags = POSFLAG_HAS_UNITS;
    build({catalog(1, 3, {text("x")}, {part("1001", "Rahmen", 2.00, 2)}), unpriced});
    ASSERT_EQ(units(1, false, false), 1);
    // The priced position multiplies: 3 pieces x 2 frames = 6 at 2.00 = 12.00; total 12 + 2 = 14.
    EXPECT_EQ(rows(lines), QStringList({"1|6|Stk.|Rahmen|2.00|12.00", "2|2|Stk.|Teil|1.00|2.00"}));
    EXPECT_DOUBLE_EQ(total, 14.0);
    // Price-group lines for the multiplied quantity, once.
    ASSERT_EQ(pgSums.size(), 2);
    EXPECT_DOUBLE_EQ(pgSums[0].Net, 12.0);
    // 12.00 x 1.19 = 14.28.
    EXPECT_DOUBLE_EQ(pgSums[0].Gross, 14.28);
    EXPECT_DOUBLE_EQ(pgSums[1].Net, 2.0);
    ASSERT_EQ(gaeb.size(), 2);
    EXPECT_EQ(gaeb[0].Kind, GaebLine::Position);
    // A part's GAEB text is producer with article number, description and EAN, joined by newlines.
    EXPECT_EQ(gaeb[0].Text, "Varnex 1001\nRahmen\nEAN 40");
    // With no title above, only the position slot is set.
    EXPECT_EQ(gaeb[0].Ordinals, (Ordinals{0, 0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(gaeb[0].Quantity, 6);
    EXPECT_DOUBLE_EQ(gaeb[0].UnitPrice, 2);
    EXPECT_DOUBLE_EQ(gaeb[0].TotalPrice, 12);
}

TEST_F(PrintDataTest, SinglePartsWithoutTitleLinesFormOneList)
{
    build({title("EG"), switchCombination(1), titleSum("Summe EG", 0, 1), title("OG"), switchCombination(2),
           titleSum("Summe OG", 3, 4)});
    // Titles and sums are dropped and the parts of both storeys merge into one list: 1 + 2 = 3
    // pieces each. 3 x 3.00 + 3 x 9.00 + 3 x 2.25 = 42.75.
    ASSERT_EQ(units(4, true, true), 1);
    EXPECT_EQ(rows(lines), QStringList({"1|3|Stk.|Rahmen 1-fach|3.00|9.00", "2|3|Stk.|Wippschalter-Einsatz|9.00|27.00",
                                        "3|3|Stk.|Wippe|2.25|6.75"}));
    EXPECT_DOUBLE_EQ(total, 42.75);

    // Without merging every part keeps its line and the number of its position.
    ASSERT_EQ(units(4, false, true), 1);
    // Six lines, numbered straight through to 6, each keeping the number of the position it came
    // from.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].UnitsSourcePosNr, "1.1");
    EXPECT_EQ(lines[3].UnitsSourcePosNr, "2.1");
    EXPECT_EQ(lines[5].PosNr, "6");

    // With the source number compared, parts of different positions stay apart.
    ASSERT_EQ(units(4, true, true, true), 1);
    // The same parts come from 1.1 and 2.1, so comparing the source keeps all six lines apart.
    EXPECT_EQ(lines.size(), 6);
}

TEST_F(PrintDataTest, SinglePartsWithoutPricesStillSumTheTotal)
{
    build({switchCombination(2)});
    // Mode 0 and mode 8 give no price basis for parts; unlike a priced free position in position
    // mode, the total stays 0.
    for (const std::uint32_t mode : {0u, 8u}) {
        ASSERT_EQ(units(mode, false, false), 1);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].PosEPrice, "");
        EXPECT_EQ(lines[0].PosGPrice, "");
        EXPECT_EQ(gaeb[0].UnitPrice, 0);
        // No price basis: each part is priced 0, with or without VAT.
        EXPECT_EQ(total, 0.0);
    }
}

TEST(AddSameUnits, MergesEqualPartsIntoTheFirst)
{
    // Defaults give equal article number, group, producer, list price and source, so each case
    // changes only what it tests.
    const auto p = [](const char *refNr, const char *description, double quantity, const char *group = "A1",
                      const char *producer = "Varnex", double listPrice = 2.0, const char *source = "1") {
        PositionUnit u = part(refNr, description, listPrice, quantity, group, producer);
        u.SourcePosNr = source;
        return u;
    };
    struct Case
    {
        const char *what;
        QList<PositionUnit> parts;
        bool compareSource;
        QList<double> quantities;  // of the remaining parts, in order
        QStringList descriptions;
    };
    // Parts match by article number, or by description when both lack one. Price group, producer
    // and list price must also be equal. The group comparison is case-sensitive, and list prices
    // compare as numbers, so -0 equals 0 and NaN equals nothing. Later matches add their quantity
    // to the first and are removed. A part whose quantity ends at 0 is dropped. In the order case:
    // "1" gets 1 + 4 = 5 and "2" gets 1 + 2 = 3.
    const Case cases[] = {
        {"same article number, other descriptions", {p("1", "a", 1), p("1", "b", 2)}, false, {3}, {"a"}},
        {"no article number, same description", {p("", "a", 1), p("", "a", 2)}, false, {3}, {"a"}},
        {"no article number, other descriptions", {p("", "a", 1), p("", "b", 2)}, false, {1, 2}, {"a", "b"}},
        {"other price group", {p("1", "a", 1), p("1", "a", 2, "A2")}, false, {1, 2}, {"a", "a"}},
        {"price group in other case", {p("1", "a", 1), p("1", "a", 2, "a1")}, false, {1, 2}, {"a", "a"}},
        {"other producer", {p("1", "a", 1), p("1", "a", 2, "A1", "Other")}, false, {1, 2}, {"a", "a"}},
        {"other list price", {p("1", "a", 1), p("1", "a", 2, "A1", "Varnex", 2.01)}, false, {1, 2}, {"a", "a"}},
        {"source ignored", {p("1", "a", 1), p("1", "a", 2, "A1", "Varnex", 2, "2")}, false, {3}, {"a"}},
        {"source compared", {p("1", "a", 1), p("1", "a", 2, "A1", "Varnex", 2, "2")}, true, {1, 2}, {"a", "a"}},
        {"order kept, later ones into the first",
         {p("1", "a", 1), p("2", "b", 1), p("1", "c", 4), p("3", "d", 1), p("2", "e", 2)},
         false,
         {5, 3, 1},
         {"a", "b", "d"}},
        {"quantity 0 from the start is dropped", {p("1", "a", 0), p("2", "b", 1)}, false, {1}, {"b"}},
        {"a first part of quantity 0 takes the later ones", {p("1", "a", 0), p("1", "b", 2)}, false, {2}, {"a"}},
        {"parts that add up to 0 are dropped", {p("1", "a", 1), p("1", "b", -1)}, false, {}, {}},
        {"-0 and 0 are the same list price",
         {p("1", "a", 1, "A1", "Varnex", 0.0), p("1", "a", 1, "A1", "Varnex", -0.0)},
         false,
         {2},
         {"a"}},
        {"a list price that is not a number equals nothing",
         {p("1", "a", 1, "A1", "Varnex", NAN), p("1", "a", 1, "A1", "Varnex", NAN)},
         false,
         {1, 1},
         {"a", "a"}},
    };
    for (const Case &c : cases) {
        QList<PositionUnit> parts = c.parts;
        CPrintDataBuilder::AddSameUnits(parts, c.compareSource);
        QList<double> quantities;
        QStringList descriptions;
        for (const PositionUnit &u : parts) {
            quantities << u.Quantity;
            descriptions << u.Description;
        }
        EXPECT_EQ(quantities, c.quantities) << c.what;
        EXPECT_EQ(descriptions, c.descriptions) << c.what;
    }
}

TEST(CreatePgSummenData, MergesByProducerAndGroupAndSortsWithoutRegardToCase)
{
    const auto line = [](const char *group, const char *producer, double net, double gross) {
        PgSumLine l;
        l.PriceGroup = group;
        l.Producer = producer;
        l.Net = net;
        l.Gross = gross;
        return l;
    };
    // "b Varnex" and "B VARNEX" become one line, so both group and producer compare without regard
    // to case; "A" and "a" stay apart because their producers differ.
    QList<PgSumLine> lines = {line("b", "Varnex", 1, 1.19),   line("A", "Varnex", 2, 2.38),
                              line("B", "VARNEX", 3, 3.57),   line("a", "Other", 4, 4.76),
                              line("C", "Varnex", 5, 5.95)};
    // With true, Sum takes Gross: 1.19 + 3.57 = 4.76, while Net is 1 + 3 = 4.
    CPrintDataBuilder::CreatePgSummenData(lines, true);
    ASSERT_EQ(lines.size(), 4);
    // A and a (two producers) before b, then C; b and B became one line.
    EXPECT_TRUE(lines[0].PriceGroup.compare(u"a", Qt::CaseInsensitive) == 0);
    EXPECT_TRUE(lines[1].PriceGroup.compare(u"a", Qt::CaseInsensitive) == 0);
    EXPECT_EQ(lines[2].PriceGroup, "b");
    EXPECT_EQ(lines[2].Producer, "Varnex");
    EXPECT_DOUBLE_EQ(lines[2].Net, 4);
    EXPECT_DOUBLE_EQ(lines[2].Gross, 4.76);
    EXPECT_DOUBLE_EQ(lines[2].Sum, 4.76);
    EXPECT_EQ(lines[3].PriceGroup, "C");

    // Running again on merged lines recomputes Sum, now from Net.
    CPrintDataBuilder::CreatePgSummenData(lines, false);
    EXPECT_DOUBLE_EQ(lines[2].Sum, 4);

    QList<PgSumLine> none;
    // An empty list stays empty.
    CPrintDataBuilder::CreatePgSummenData(none, true);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(PrintDataTest, TheFormChoosesTheBuilder)
{
    build({title("EG"), switchCombination(2), titleSum("Summe EG", 0, 1)});
    const CPrintDataBuilder builder(project, settings.prices, settings.general);
    FormEntry form;
    // Price mode 1 is the list price, so 9.50 x 2 = 19.00.
    form.PriceMode = 1;
    // Null GAEB and price-group lists are passed, and the run still succeeds.
    ASSERT_EQ(builder.CreatePrintData(form, false, true, lines, total, nullptr, nullptr), 1);
    EXPECT_EQ(lines.size(), 3);
    EXPECT_DOUBLE_EQ(total, 19.0);  // list prices 2.00 + 6.00 + 1.50, two pieces

    // This flag switches to single-parts mode: title, three parts, sum.
    form.PrintUnitsAsPositions = 1;
    ASSERT_EQ(builder.CreatePrintData(form, false, true, lines, total, nullptr, nullptr), 1);
    EXPECT_EQ(lines.size(), 5);  // title, three parts, sum
    // NoUnderPos drops the title and sum, leaving the three parts.
    form.NoUnderPos = 1;
    ASSERT_EQ(builder.CreatePrintData(form, false, true, lines, total, nullptr, nullptr), 1);
    EXPECT_EQ(lines.size(), 3);
}
