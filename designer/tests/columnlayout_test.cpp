/*
 * Checks how ColumnLayout turns column widths into positions and list texts, with widths and
 * positions in tenths of a millimetre. Recompute rewrites each column's left and right edges from
 * the widths and lets the autosize column take what the fixed columns leave. List then formats the
 * widths in whole millimetres, the rest width and the number of surplus autosize columns.
 */
#include "designer/columnlayout.h"

#include <gtest/gtest.h>

namespace {

// Left is 0 and right is the width; Recompute moves the edges to their real place.
WorkAreaColumn column(int typ, int width)
{
    return WorkAreaColumn{typ, 0, width};
}

std::vector<QString> widths(const ColumnList &list)
{
    std::vector<QString> texts;
    for (const ColumnListRow &row : list.Rows)
        texts.push_back(row.Width);
    return texts;
}

}  // namespace

TEST(ColumnLayout, TheAutosizeColumnTakesTheRestOfTheWorkArea)
{
    // 500 and 700 make 1200, so the autosize column runs from 1200 to 1700, 500 tenths or "auto:
    // 50 mm".
    std::vector<WorkAreaColumn> columns = {column(0, 500), column(0, 700), column(1, 0)};
    EXPECT_EQ(ColumnLayout::Recompute(columns, 1700), 0);
    EXPECT_EQ(columns, (std::vector<WorkAreaColumn>{{0, 0, 500}, {0, 500, 1200}, {1, 1200, 1700}}));

    const ColumnList list = ColumnLayout::List(columns, 1700);
    EXPECT_EQ(widths(list), (std::vector<QString>{"50 mm", "70 mm", "auto: 50 mm"}));
    EXPECT_EQ(list.Rows[0].Number, "1");
    EXPECT_EQ(list.Rows[0].Type, "Column fixed");
    EXPECT_EQ(list.Rows[2].Type, "Column autosize");
    EXPECT_EQ(list.RestWidth, "Rest width: 0 mm");
    EXPECT_EQ(list.SurplusAutosize, 0);
}

TEST(ColumnLayout, StalePositionsAreRewrittenAndKeptColumnsStayOutsideTheRest)
{
    // Positions a hand-made file got wrong; type 2 is not subtracted from the rest.
    std::vector<WorkAreaColumn> columns = {{0, 300, 800}, {2, 40, 240}, {1, 0, 0}};
    EXPECT_EQ(ColumnLayout::Recompute(columns, 1700), 0);
    // Only the widths survive: 500, then 200 for type 2, while the autosize column is 1700 minus
    // 500, so the type 2 width is not taken off the rest.
    EXPECT_EQ(columns, (std::vector<WorkAreaColumn>{{0, 0, 500}, {2, 500, 700}, {1, 700, 1900}}));
    EXPECT_EQ(widths(ColumnLayout::List(columns, 1700)), (std::vector<QString>{"50 mm", "20 mm", "auto: 120 mm"}));
}

TEST(ColumnLayout, WithoutColumnsTheRestIsTheWholeWorkArea)
{
    std::vector<WorkAreaColumn> columns;
    EXPECT_EQ(ColumnLayout::Recompute(columns, 1700), 0);
    EXPECT_EQ(ColumnLayout::List(columns, 1700).RestWidth, "Rest width: 170 mm");
    // Fixed columns alone leave the rest over, or go beyond the edge.
    columns = {column(0, 1000), column(0, 955)};
    ColumnLayout::Recompute(columns, 1700);
    // 1000 plus 955 is 1955, 255 tenths past 1700, shown as -25 mm with the half millimetre cut
    // off.
    EXPECT_EQ(ColumnLayout::List(columns, 1700).RestWidth, "Rest width: -25 mm");
}

TEST(ColumnLayout, AnEmptyOrSecondAutosizeColumnIsReportedAndKept)
{
    std::vector<WorkAreaColumn> columns = {column(0, 1700), column(1, 0), column(1, 0)};
    // The fixed column fills the area, so the first autosize column gets width 0, the second is
    // counted as surplus, and Recompute reports a value other than 0.
    EXPECT_EQ(ColumnLayout::Recompute(columns, 1700), 2);
    EXPECT_EQ(columns[1].right - columns[1].left, 0);
    const ColumnList list = ColumnLayout::List(columns, 1700);
    EXPECT_EQ(list.SurplusAutosize, 1);
    EXPECT_EQ(widths(list), (std::vector<QString>{"170 mm", "auto: 0 mm", "auto: 0 mm"}));
}

TEST(ColumnLayout, ANewColumnsWidthIsTheLeadingWholeMillimetres)
{
    const struct
    {
        const char16_t *text;
        int width;
    } cases[] = {{u"12.7", 120}, {u"50", 500}, {u"x", 0}, {u"", 0}, {u"-5", 0}, {u"7 mm", 70}};
    for (const auto &c : cases) {
        const WorkAreaColumn made = ColumnLayout::NewColumn(1, c.text);
        EXPECT_EQ(made.Typ, 1);
        EXPECT_EQ(made.right - made.left, c.width) << QString::fromUtf16(c.text).toStdString();
    }
}
