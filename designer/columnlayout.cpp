/*
 * Places the work-area columns and builds the column list's text. Recompute first subtracts only
 * fixed widths from the work-area width to get the rest. It then lays the columns end to end from
 * 0, and each autosize column takes that whole rest. List repeats the same rest sum, so its widths
 * match the positions Recompute wrote. Sums run in 64 bits and are clamped only when stored.
 */
#include "designer/columnlayout.h"

#include "designer/designertext.h"
#include "platform/stringformat.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Sums of hand-made widths may leave the 32-bit range; they are held at its edges.
std::int32_t clamped(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

std::int64_t widthOf(const WorkAreaColumn &column)
{
    return std::int64_t(column.right) - column.left;
}

QString millimetres(std::int64_t tenths)
{
    // Integer division drops the tenths: 127 tenths show as 12.
    return platform::sformat(DesignerText(u"%.1d mm"), tenths / 10);
}

}  // namespace

int ColumnLayout::Recompute(std::vector<WorkAreaColumn> &columns, int workAreaWidth)
{
    // A width of 1700 with fixed columns of 500 and 300 and a kept one of 200 leaves a rest of
    // 900.
    std::int64_t rest = workAreaWidth;
    for (const WorkAreaColumn &column : columns)
        if (column.Typ == Fixed)
            rest -= widthOf(column);
    int emptyAutosize = 0;
    std::int64_t x = 0;
    for (WorkAreaColumn &column : columns) {
        std::int64_t width = widthOf(column);
        if (column.Typ == Autosize) {
            // Two autosize columns would each get 900 and together run past the work area.
            width = rest;
            // A negative rest, from fixed columns wider than the area, counts as well.
            if (rest < 1)
                ++emptyAutosize;
        }
        // x keeps the exact 64-bit sum for the following columns; only the stored edges are
        // clamped.
        column.left = clamped(x);
        column.right = clamped(x + width);
        x += width;
    }
    return emptyAutosize;
}

ColumnList ColumnLayout::List(const std::vector<WorkAreaColumn> &columns, int workAreaWidth)
{
    ColumnList list;
    std::int64_t rest = workAreaWidth;
    std::vector<std::size_t> autosize;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const WorkAreaColumn &column = columns[i];
        ColumnListRow row;
        row.Number = platform::sformat(u"%d", i + 1);
        switch (column.Typ) {
        case Fixed:
            row.Type = DesignerText(u"Column fixed");
            row.Width = millimetres(widthOf(column));
            rest -= widthOf(column);
            break;
        case Autosize:
            row.Type = DesignerText(u"Column autosize");
            // The first autosize column is allowed; each further one adds a warning.
            if (!autosize.empty())
                ++list.SurplusAutosize;
            autosize.push_back(i);
            break;
        case Kept:
            row.Type = DesignerText(u"Column fixed, beside the rest");
            row.Width = millimetres(widthOf(column));
            break;
        default:
            row.Type = platform::sformat(DesignerText(u"Column type %d"), column.Typ);
            row.Width = millimetres(widthOf(column));
            break;
        }
        list.Rows.push_back(row);
    }
    if (!autosize.empty()) {
        // Every autosize column takes the same rest, so each shows it.
        const QString width = DesignerText(u"auto:") + platform::sformat(DesignerText(u" %.1d mm"), rest / 10);
        for (std::size_t i : autosize)
            list.Rows[i].Width = width;
        // The rest is used up, so the rest line then reads 0 mm.
        rest = 0;
    }
    list.RestWidth = DesignerText(u"Rest width:") + platform::sformat(DesignerText(u" %.1d mm"), rest / 10);
    return list;
}

WorkAreaColumn ColumnLayout::NewColumn(int type, QStringView widthMm)
{
    qsizetype digits = 0;
    // Only ASCII digits count: "12.7" stops after 2 digits, and "x" gives none and is not parsed.
    while (digits < widthMm.size() && widthMm[digits].isDigit() && widthMm[digits].unicode() < 128)
        ++digits;
    const std::int64_t millimetres = digits ? platform::parseIntPrefix(widthMm.left(digits)) : 0;
    WorkAreaColumn column;
    column.Typ = type;
    column.right = clamped(millimetres * 10);
    return column;
}
