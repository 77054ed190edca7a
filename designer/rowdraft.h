#pragma once
// The row layout the row page edits: its cells and lines and its distances
// above and below in whole millimetres. It reaches the form only through Save.
//
// The definition list shows the cells first, then the lines; an index into
// that list names a cell below the number of cells and a line from there on.

#include "core/formlayout.h"
#include "designer/rowkinds.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

using RowItem = std::variant<RowCell, RowLine>;

class RowDraft
{
public:
    std::vector<RowCell> Cells;
    std::vector<RowLine> Lines;
    int DistanceTop = 0;     // millimetres
    int DistanceBottom = 0;  // millimetres

    // The kind's layout from the form, or an empty draft without distances when it has none.
    void Load(const std::vector<RowLayout> &rows, const RowKind &kind);

    void Add(const RowItem &item);
    // A cell takes a cell's place and a line a line's; a cell replacing a
    // line (or a line a cell) is appended to its own list and the old item
    // removed. False when the index names no item.
    bool Replace(int listIndex, const RowItem &item);
    bool Delete(int listIndex);
    std::optional<RowItem> Item(int listIndex) const;

    // Stores the draft as the kind's layout, or removes the kind's layout
    // when `notDefined` (the kind then prints with the general row).
    void Save(std::vector<RowLayout> &rows, const RowKind &kind, bool notDefined) const;

    // Type, from, to, contents and settings of every item in list order.
    std::vector<std::array<QString, 5>> ListRows() const;

private:
    bool isCell(int listIndex) const { return listIndex >= 0 && listIndex < int(Cells.size()); }
    bool isLine(int listIndex) const;
};
