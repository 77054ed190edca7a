/*
 * An editable copy of one row kind's cells and lines, which the rows dialog addresses through a
 * single list index. Cells come first and lines after them, so index Cells.size() is the first
 * line, and ListRows returns the list texts in this same order. Load fills the draft from the
 * matching row. Add, Replace, Delete and Item change or read it by index, and Save writes it back
 * or removes the row. The draft holds distances in whole millimetres, while the row holds tenths.
 */
#include "designer/rowdraft.h"

#include "designer/designertext.h"
#include "platform/stringformat.h"

void RowDraft::Load(const std::vector<RowLayout> &rows, const RowKind &kind)
{
    // Everything is reset first, so a kind without a row loads as an empty draft with zero
    // distances.
    Cells.clear();
    Lines.clear();
    DistanceTop = 0;
    DistanceBottom = 0;
    if (const RowLayout *row = FindRowLayout(rows, kind)) {
        Cells = row->Cells;
        Lines = row->Lines;
        // Integer division drops the remainder: 25 tenths load as 2 mm.
        DistanceTop = row->DistanceBefore / 10;
        DistanceBottom = row->DistanceAfter / 10;
    }
}

bool RowDraft::isLine(int listIndex) const
{
    // With 3 cells, index 3 is the first line. Negative indexes are rejected explicitly.
    const int line = listIndex - int(Cells.size());
    return listIndex >= 0 && line >= 0 && line < int(Lines.size());
}

void RowDraft::Add(const RowItem &item)
{
    // Anything that is not a cell is a line.
    if (const auto *cell = std::get_if<RowCell>(&item))
        Cells.push_back(*cell);
    else
        Lines.push_back(std::get<RowLine>(item));
}

bool RowDraft::Replace(int listIndex, const RowItem &item)
{
    const auto *cell = std::get_if<RowCell>(&item);
    if (isCell(listIndex)) {
        if (cell) {
            Cells[std::size_t(listIndex)] = *cell;
            return true;
        }
        // A cell replaced by a line leaves the cells and is appended to the lines, so it moves to
        // the end of the list and every later index shifts down by one.
        Cells.erase(Cells.begin() + listIndex);
        Lines.push_back(std::get<RowLine>(item));
        return true;
    }
    if (isLine(listIndex)) {
        const std::size_t line = std::size_t(listIndex) - Cells.size();
        if (!cell) {
            Lines[line] = std::get<RowLine>(item);
            return true;
        }
        // A line replaced by a cell is appended to the cells, so it lands just before the first
        // line.
        Lines.erase(Lines.begin() + std::ptrdiff_t(line));
        Cells.push_back(*cell);
        return true;
    }
    // An index outside both parts changes nothing and returns false.
    return false;
}

bool RowDraft::Delete(int listIndex)
{
    if (isCell(listIndex)) {
        Cells.erase(Cells.begin() + listIndex);
        return true;
    }
    if (isLine(listIndex)) {
        // A line's place in Lines is its list index minus the number of cells.
        Lines.erase(Lines.begin() + (listIndex - int(Cells.size())));
        return true;
    }
    return false;
}

std::optional<RowItem> RowDraft::Item(int listIndex) const
{
    if (isCell(listIndex))
        return Cells[std::size_t(listIndex)];
    if (isLine(listIndex))
        return Lines[std::size_t(listIndex) - Cells.size()];
    return std::nullopt;
}

void RowDraft::Save(std::vector<RowLayout> &rows, const RowKind &kind, bool notDefined) const
{
    RowLayout *row = FindRowLayout(rows, kind);
    if (notDefined) {
        // The pointer's distance from the start of the vector gives the row's index for erase.
        if (row)
            rows.erase(rows.begin() + (row - rows.data()));
        return;
    }
    if (!row) {
        // A new row is tagged with the kind's plug-in type and position id. The pointer from
        // back() stays valid because nothing else is added to rows before the fields are written.
        rows.push_back(RowLayout{});
        row = &rows.back();
        row->PlugInTyp = kind.PlugInTyp;
        row->PlugInPositionID = kind.PlugInPositionID;
    }
    row->Cells = Cells;
    row->Lines = Lines;
    // Whole millimetres go back as tenths, so 2 mm is stored as 20.
    row->DistanceBefore = DistanceTop * 10;
    row->DistanceAfter = DistanceBottom * 10;
}

std::vector<std::array<QString, 5>> RowDraft::ListRows() const
{
    std::vector<std::array<QString, 5>> rows;
    for (const RowCell &cell : Cells) {
        // The settings column shows face, height and orientation, followed by the style marks.
        const QString settings = platform::sformat(DesignerText(u"%s %d, %s"), cell.Font.lfFaceName,
                                                   cell.Font.lfHeight, OrientationText(cell.Adjust))
                                 + FontStyleMarks(cell.Font);
        // Column numbers are shown counting from one: FromColumn 0 appears as 1.
        rows.push_back({DesignerText(u"Text"), platform::sformat(u"%d", cell.FromColumn + 1LL),
                        platform::sformat(u"%d", cell.ToColumn + 1LL), cell.Value, settings});
    }
    for (const RowLine &line : Lines)
        rows.push_back({DesignerText(u"Linie"), platform::sformat(u"%d", line.FromColumn + 1LL),
                        platform::sformat(u"%d", line.ToColumn + 1LL),
                        platform::sformat(DesignerText(u"Line width:%d Pixel"), line.SizePixel),
                        platform::sformat(DesignerText(u"Distance top:%.1f mm"), line.PosY * 0.1)});
    return rows;
}
