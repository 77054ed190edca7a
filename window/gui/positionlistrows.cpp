/*
 * Turns a project's print lines into rows for the positions list. GetRowStyle picks bold text and
 * blank rows from a line's plug-in type and kind, and StateImage maps its state to a picture.
 * BuildPositionListRows walks the lines in order and decodes each position from the project to add
 * one row per text record. A blank row owed after a title sum is carried to the next line by a
 * flag, so none follows the last line.
 */
#include "window/gui/positionlistrows.h"

#include "core/programfault.h"
#include "core/projectdata.h"

namespace {

// Passed with the fault report when a position cannot be decoded.
constexpr int kUnreadableContainerLine = 1663;

constexpr std::int32_t kTitlePlugIn = 2;
constexpr std::int32_t kTitle = 1;
constexpr std::int32_t kTitleSum = 2;

}  // namespace

std::uint32_t GetRowStyle(std::int32_t plugInTyp, std::int32_t plugInPositionId)
{
    if (plugInTyp != kTitlePlugIn)
        return 0;
    if (plugInPositionId == kTitle)
        return RowBold | RowBlankBefore;
    if (plugInPositionId == kTitleSum)
        return RowBold | RowBlankAfter;
    return RowBold;
}

std::int32_t StateImage(std::int32_t state)
{
    switch (state) {
    case POSSTATE_COMPLETE: return PositionListRow::ImageOk;
    case POSSTATE_FAULTY: return PositionListRow::ImageError;
    case POSSTATE_INCOMPLETE: return PositionListRow::ImageIncomplete;
    default: return PositionListRow::ImageNone;
    }
}

PositionListData BuildPositionListRows(const CProjectData &project, const QList<PrintLine> &lines,
                                       std::uint32_t priceMode)
{
    PositionListData list;
    QList<PositionListRow> &rows = list.Rows;
    // Reserves room for about two rows per line; the list grows further if needed.
    rows.reserve(lines.size() * 2);
    bool blankAfter = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PrintLine &line = lines[i];
        bool blankInserted = false;
        // The blank row owed to the previous title sum. blankInserted stops a title that comes
        // straight after from adding a second one.
        if (blankAfter) {
            rows.append(PositionListRow{});
            blankInserted = true;
        }
        const std::uint32_t style = GetRowStyle(line.PlugInTyp, line.PlugInPositionID);
        // A title that begins the list gets no blank row before it.
        if ((style & RowBlankBefore) && !rows.isEmpty() && !blankInserted)
            rows.append(PositionListRow{});
        blankAfter = (style & RowBlankAfter) != 0;

        // Only the three known states are or'd into States; other values are left out.
        if (line.State == POSSTATE_COMPLETE || line.State == POSSTATE_FAULTY || line.State == POSSTATE_INCOMPLETE)
            list.States |= line.State;

        PositionListRow first;
        first.Position = std::int32_t(i);
        first.Image = StateImage(line.State);
        first.Bold = (style & RowBold) != 0;
        first.Texts[PositionListRow::ColumnNumber] = line.PosNr;
        first.Texts[PositionListRow::ColumnAmount] = line.PosAmount;
        // With price mode 0 the price columns stay empty.
        if (priceMode != 0) {
            first.Texts[PositionListRow::ColumnUnitPrice] = line.PosEPrice;
            first.Texts[PositionListRow::ColumnTotalPrice] = line.PosGPrice;
        }
        const std::optional<DecodedPosition> position = project.DecodePosition(i);
        if (!position) {
            // The row keeps number, amount, picture and prices but gets no texts.
            ReportProgramFault(u"VarnexExeView", kUnreadableContainerLine);
            rows.append(first);
            continue;
        }
        const QList<PositionText> &texts = position->Body.Texts;
        // Further text records continue the position on rows of their own.
        for (qsizetype j = 0; j < texts.size(); ++j) {
            // The first text record fills the row that already has number, amount, picture and
            // prices. Later records get only texts, the position index and boldness. For example,
            // three records give three rows, and only the first shows number and picture.
            PositionListRow row = first;
            if (j > 0) {
                row = PositionListRow{};
                row.Position = std::int32_t(i);
                row.Bold = first.Bold;
            }
            row.Texts[PositionListRow::ColumnDescription] = texts[j].Texts[PositionText::Description];
            row.Texts[PositionListRow::ColumnProgramme] = texts[j].Texts[PositionText::Programme];
            row.Texts[PositionListRow::ColumnColour] = texts[j].Texts[PositionText::Colour];
            rows.append(row);
        }
        // A position without text records still gets its one row.
        if (texts.isEmpty())
            rows.append(first);
    }
    return list;
}
