// The rows of the positions list: blank rows around titles and title sums,
// one row per text record, state pictures, prices by PriceMode, and the
// report of a position whose container cannot be read.
#include "window/gui/positionlistrows.h"

#include "print/printdatabuilder.h"
#include "print/testing/printfixture.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "plugin-interface/pricemode.h"

#include <gtest/gtest.h>

using namespace print_fixture;

namespace {

// "position|image|bold|Pos|Anzahl|Beschreibung|Programm|Farbe|Einzelpreis|Gesamtpreis"; "-" for a blank row.
QStringList describe(const QList<PositionListRow> &rows)
{
    QStringList out;
    for (const PositionListRow &r : rows) {
        // A blank row must equal a default row in every field, not just have a negative position.
        if (r.Position < 0) {
            EXPECT_EQ(r, PositionListRow{});
            out << QStringLiteral("-");
            continue;
        }
        QStringList fields{QString::number(r.Position), QString::number(r.Image), r.Bold ? "B" : ""};
        // Texts[1] is written before Texts[0], so the row number comes ahead of the amount as in
        // the header above: "1.1|2" is position 1.1 with two pieces.
        for (int c : {1, 0, 2, 3, 4, 5, 6})
            fields << r.Texts[c];
        out << fields.join(u'|');
    }
    return out;
}

class PositionListRows : public ::testing::Test
{
protected:
    QStringList rows(std::uint32_t priceMode)
    {
        // Numbers are assigned first, then print lines are built for the price mode and turned
        // into rows. Each call therefore reflects the project as it is now, and `states` holds the
        // combined states of the last call.
        renumber(project);
        QList<PrintLine> lines;
        double total = 0;
        CPrintDataBuilder(project, settings.prices, settings.general)
            .CreatePrintPositionData(lines, priceMode, total, nullptr, nullptr, true);
        const PositionListData list = BuildPositionListRows(project, lines, priceMode);
        states = list.States;
        return describe(list.Rows);
    }

    platform::ScriptedPrompt prompt;
    Settings settings;
    CProjectData project;
    // Stays -1 until rows() runs, so a test that reads it without building rows fails.
    std::int32_t states = -1;
};

Position socketCombination()
{
    // List prices 2.00 + 4.50 + 0.80 = 7.30 per piece.
    return catalog(1, 2,
                   {text("Rahmen 2-fach, 1002", "Rahmen 2-fach", "Linea", "reinweiss"),
                    text("Steckdose SCHUKO, 2010", "Steckdose SCHUKO", "Linea", "reinweiss"),
                    text("Abdeckung, 2011", "Abdeckung", "Linea", "anthrazit")},
                   {part("1002", "Rahmen 2-fach", 2.00), part("2010", "Steckdose SCHUKO", 4.50),
                    part("2011", "Abdeckung", 0.80)});
}

TEST_F(PositionListRows, RowStyleByPlugInAndKind)
{
    struct Case
    {
        std::int32_t typ, id;
        std::uint32_t style;
    } const cases[] = {{2, 1, 9}, {2, 2, 5}, {2, 3, 1}, {2, 0, 1}, {1, 1, 0}, {1, 2, 0}, {3, 1, 0}, {4, 1, 0}, {0, 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(GetRowStyle(c.typ, c.id), c.style) << c.typ << "," << c.id;
    }
}

TEST_F(PositionListRows, BlankRowsAroundTitlesAndTitleSumsAndOneRowPerText)
{
    Position faulty = freePosition("Montage", 3, "Std.", 48.0);
    faulty.State = POSSTATE_FAULTY;
    Position incomplete = socketCombination();
    incomplete.State = POSSTATE_INCOMPLETE;
    addPositions(project, {title("Erdgeschoss"), socketCombination(), titleSum("Summe Erdgeschoss", 0, 1),
                           title("Obergeschoss"), faulty, textLine("Leitungen unter Putz"), title("Keller"),
                           incomplete});
    // A blank row comes before every title but the first; after a title sum, one blank row is
    // enough before the next title. The picture is 1 for complete, 2 for faulty, 3 for incomplete
    // and 0 on a position's follow-up text rows. Prices show only on a position's first row, for
    // example 7.30 × 2 = 14.60, which is also the title sum; the faulty position shows "Fehler" in
    // both price columns.
    EXPECT_EQ(rows(PRICEMODE_LIST), (QStringList{
        "0|1|B|1||Erdgeschoss||||",
        "1|1||1.1|2|Rahmen 2-fach, 1002|Linea|reinweiss|7.30|14.60",
        "1|0||||Steckdose SCHUKO, 2010|Linea|reinweiss||",
        "1|0||||Abdeckung, 2011|Linea|anthrazit||",
        "2|1|B|||Summe Erdgeschoss||||14.60",
        "-",
        "3|1|B|2||Obergeschoss||||",
        "4|2||2.1|3|Montage|||Fehler|Fehler",
        "5|1||||Leitungen unter Putz||||",
        "-",
        "6|1|B|3||Keller||||",
        "7|3||3.1|2|Rahmen 2-fach, 1002|Linea|reinweiss|7.30|14.60",
        "7|0||||Steckdose SCHUKO, 2010|Linea|reinweiss||",
        "7|0||||Abdeckung, 2011|Linea|anthrazit||",
    }));
    // States combines the states of every position with a bitwise OR.
    EXPECT_EQ(states, POSSTATE_COMPLETE | POSSTATE_FAULTY | POSSTATE_INCOMPLETE);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(PositionListRows, PricesShowOnlyForAPriceKind)
{
    addPositions(project, {freePosition("Kabel NYM-J 3x1,5", 50, "m", 1.20)});
    EXPECT_EQ(rows(PRICEMODE_LIST), QStringList{"0|1||1|50|Kabel NYM-J 3x1,5|||1.20|60.00"});
    EXPECT_EQ(rows(PRICEMODE_LIST | PRICEMODE_WITH_VAT), QStringList{"0|1||1|50|Kabel NYM-J 3x1,5|||1.43|71.50"});
    EXPECT_EQ(rows(0), QStringList{"0|1||1|50|Kabel NYM-J 3x1,5||||"});
    // VAT alone chooses no price kind, so no prices show, just as with 0.
    EXPECT_EQ(rows(PRICEMODE_WITH_VAT), QStringList{"0|1||1|50|Kabel NYM-J 3x1,5||||"});
    EXPECT_EQ(states, POSSTATE_COMPLETE);
}

TEST_F(PositionListRows, StatesAndPositionsWithoutTexts)
{
    Position none = freePosition("", 1, "Stk.", 1.0);
    none.Texts.clear();
    none.State = 0;
    Position other = freePosition("Sonder", 1, "Stk.", 1.0);
    // State 8 shows picture 0 and adds nothing to States, as State 0 does.
    other.State = 8;
    Position heading = title("Titel");
    heading.State = 0;
    addPositions(project, {heading, none, other});
    // A position without texts still gets one row with its number and amount.
    EXPECT_EQ(rows(0), (QStringList{"0|0|B|1||Titel||||", "1|0||1.1|1|||||", "2|0||1.2|1|Sonder||||"}));
    EXPECT_EQ(states, 0);
}

TEST_F(PositionListRows, AnEmptyProjectHasNoRows)
{
    EXPECT_EQ(rows(PRICEMODE_LIST), QStringList());
    EXPECT_EQ(states, 0);
}

TEST_F(PositionListRows, AnUnreadableContainerIsReportedAndKeepsItsRow)
{
    addPositions(project, {title("Titel"), freePosition("Kabel", 2, "m", 1.0)});
    CByteBuffer broken;
    const std::uint8_t junk[] = {7, 0, 0, 0, 1};
    broken.Set(junk, sizeof junk);
    // The broken container is added after the two good positions, so it becomes the third print
    // line and the third row.
    project.AddPosition(broken);
    QList<PrintLine> lines;
    double total = 0;
    CPrintDataBuilder(project, settings.prices, settings.general)
        .CreatePrintPositionData(lines, PRICEMODE_LIST, total, nullptr, nullptr, true);
    ASSERT_EQ(lines.size(), 3);
    // Clearing here keeps only what BuildPositionListRows reports.
    prompt.texts.clear();
    const PositionListData list = BuildPositionListRows(project, lines, PRICEMODE_LIST);
    states = list.States;
    const QStringList described = describe(list.Rows);
    EXPECT_EQ(prompt.texts, QStringList{"Programmfehler: Datei:VarnexExeView, Zeile:1663"});
    ASSERT_EQ(described.size(), 3);
    // The row stays, with picture 2, no texts and "Fehler" prices, and States gets the faulty bit.
    EXPECT_EQ(described[2], "2|2|||||||Fehler|Fehler");
    EXPECT_EQ(states & POSSTATE_FAULTY, POSSTATE_FAULTY);
}

}  // namespace
