/*
 * Checks the row kind table and RowDraft, the editable copy of one kind's row layout. Load copies
 * a kind's cells and lines and turns its distances from tenths into whole millimetres, and Save
 * turns them back into tenths. Replace and Delete take an index into the list that shows cells
 * first and then lines. ListRows gives five texts per item, with columns counted from 1.
 */
#include "designer/rowdraft.h"

#include <gtest/gtest.h>

namespace {

const RowKind &kind(int index)
{
    return RowKinds()[std::size_t(index)];
}

// Indexes into RowKinds: 1 is the general row with the pair 0, 0, and 5 is Title with plug-in 2,
// position 1.
constexpr int kGeneral = 1;
constexpr int kTitle = 5;

RowCell cell(const char *value, int from = 0)
{
    RowCell c;
    c.FromColumn = from;
    c.ToColumn = from;
    c.Value = QString::fromUtf8(value);
    return c;
}

RowLine line(int posY)
{
    // A line from column 0 to 2 at the given height with width 1, as ListRows' "Line width:1
    // Pixel" shows.
    return RowLine{0, 2, posY, 1};
}

std::vector<QString> contents(const RowDraft &draft)
{
    std::vector<QString> texts;
    for (const auto &row : draft.ListRows())
        texts.push_back(row[3]);
    return texts;
}

}  // namespace

TEST(RowKinds, AreTheFourteenPairsInTheirOrder)
{
    ASSERT_EQ(RowKinds().size(), 14u);
    EXPECT_EQ(QString::fromUtf16(kind(0).Name), "Column header");
    EXPECT_EQ(kind(0).PlugInPositionID, 800);
    EXPECT_EQ(QString::fromUtf16(kind(13).Name), "End: Price group sums");
    EXPECT_EQ(kind(13).PlugInPositionID, 1005);
}

TEST(RowDraft, LoadsALayoutOrStartsEmpty)
{
    std::vector<RowLayout> rows(1);
    // Pair 2, 1 is Title. Distances of 35 and 20 tenths load as 3 and 2 mm, the half millimetre
    // cut off.
    rows[0] = RowLayout{2, 1, 35, 20, {cell("#POS_DESCRIPTION#")}, {line(40)}};
    RowDraft draft;
    draft.Load(rows, kind(kTitle));
    EXPECT_EQ(draft.Cells, rows[0].Cells);
    EXPECT_EQ(draft.Lines, rows[0].Lines);
    EXPECT_EQ(draft.DistanceTop, 3);
    EXPECT_EQ(draft.DistanceBottom, 2);
    // The general row has no layout here, so the draft is emptied and its distances go back to 0.
    draft.Load(rows, kind(kGeneral));
    EXPECT_TRUE(draft.Cells.empty());
    EXPECT_TRUE(draft.Lines.empty());
    EXPECT_EQ(draft.DistanceTop, 0);
}

TEST(RowDraft, ReplaceKeepsCellsBeforeLinesInTheList)
{
    const struct
    {
        const char *name;
        int index;
        RowItem item;
        std::vector<QString> expected;
    } cases[] = {
        {"cell by cell", 1, cell("neu"), {"a", "neu", "Line width:1 Pixel"}},
        {"line by line", 2, line(7), {"a", "b", "Line width:1 Pixel"}},
        {"line by cell", 2, cell("neu"), {"a", "b", "neu"}},
        {"cell by line", 0, line(7), {"b", "Line width:1 Pixel", "Line width:1 Pixel"}},
        {"nothing marked", -1, cell("neu"), {"a", "b", "Line width:1 Pixel"}},
        {"past the end", 3, cell("neu"), {"a", "b", "Line width:1 Pixel"}},
    };
    for (const auto &c : cases) {
        RowDraft draft;
        draft.Cells = {cell("a"), cell("b")};
        draft.Lines = {line(3)};
        // Two cells and one line give valid indexes 0 to 2; any other index returns false and
        // leaves the draft unchanged.
        EXPECT_EQ(draft.Replace(c.index, c.item), c.index >= 0 && c.index < 3) << c.name;
        EXPECT_EQ(contents(draft), c.expected) << c.name;
    }
}

TEST(RowDraft, DeleteTellsCellsFromLinesByTheirPlaceInTheList)
{
    RowDraft draft;
    draft.Cells = {cell("a"), cell("b")};
    draft.Lines = {line(3), line(4)};
    // With two cells, index 3 is the second line, so the line at height 3 stays.
    EXPECT_TRUE(draft.Delete(3));
    ASSERT_EQ(draft.Lines.size(), 1u);
    EXPECT_EQ(draft.Lines[0].PosY, 3);
    EXPECT_TRUE(draft.Delete(0));
    EXPECT_EQ(contents(draft), (std::vector<QString>{"b", "Line width:1 Pixel"}));
    EXPECT_FALSE(draft.Delete(-1));
    // After two deletions one cell and one line remain, so index 2 names nothing.
    EXPECT_FALSE(draft.Delete(2));
}

TEST(RowDraft, SaveCreatesReplacesOrRemovesTheKindsLayout)
{
    RowDraft draft;
    draft.Cells = {cell("#POS_NR#")};
    draft.DistanceTop = 2;
    draft.DistanceBottom = 1;

    std::vector<RowLayout> rows;
    // Not defined and not yet in the form: nothing is added.
    draft.Save(rows, kind(kTitle), true);  // not there and not defined: nothing
    EXPECT_TRUE(rows.empty());

    draft.Save(rows, kind(kTitle), false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PlugInTyp, 2);
    EXPECT_EQ(rows[0].PlugInPositionID, 1);
    // Millimetres are stored as tenths: 2 becomes 20 and 1 becomes 10.
    EXPECT_EQ(rows[0].DistanceBefore, 20);
    EXPECT_EQ(rows[0].DistanceAfter, 10);
    EXPECT_EQ(rows[0].Cells, draft.Cells);

    // Saving the same draft to another kind copies it there.
    draft.Save(rows, kind(kGeneral), false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].PlugInTyp, 0);
    EXPECT_EQ(rows[1].PlugInPositionID, 0);

    draft.Lines = {line(5)};
    draft.Cells.clear();
    // The Title layout already exists, so it is overwritten in place: its old cells are gone.
    draft.Save(rows, kind(kTitle), false);
    EXPECT_TRUE(rows[0].Cells.empty());
    EXPECT_EQ(rows[0].Lines, draft.Lines);

    // Removing Title leaves the general layout as the only entry, hence position id 0.
    draft.Save(rows, kind(kTitle), true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PlugInPositionID, 0);
}

TEST(RowDraft, TheListDescribesCellsAndLines)
{
    RowDraft draft;
    RowCell c = cell("#POS_NR#", 2);
    c.ToColumn = 4;
    c.Adjust = 1;
    c.Font.lfHeight = 12;
    c.Font.lfWeight = 700;
    c.Font.lfItalic = 1;
    draft.Cells = {c};
    draft.Lines = {RowLine{0, 5, 15, 2}};
    const auto rows = draft.ListRows();
    ASSERT_EQ(rows.size(), 2u);
    // Columns 2 to 4 are listed as 3 to 5. The settings are the font label with the orientation
    // put between size and flags.
    EXPECT_EQ(rows[0], (std::array<QString, 5>{"Text", "3", "5", "#POS_NR#", "Arial 12, right,B,I"}));
    // PosY 15 tenths is shown as 1.5 mm.
    EXPECT_EQ(rows[1], (std::array<QString, 5>{"Linie", "1", "6", "Line width:2 Pixel", "Distance top:1.5 mm"}));
}
