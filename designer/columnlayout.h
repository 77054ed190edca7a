#pragma once
// The work-area columns from left to right: their positions and the lines of
// the column list.
//
// Recompute places the columns one after the other from the work area's left
// edge. A fixed column (type 0) keeps its width and is subtracted from the
// work-area width; the autosize column (type 1) takes what remains; a column
// of type 2, or of a type only a hand-made file holds, keeps its width
// without being subtracted.

#include "core/formlayout.h"

#include <QString>
#include <QStringView>

#include <vector>

struct ColumnListRow
{
    QString Number;
    QString Type;
    QString Width;
};

struct ColumnList
{
    std::vector<ColumnListRow> Rows;
    QString RestWidth;         // "Rest width: 0 mm"
    int SurplusAutosize = 0;   // autosize columns after the first: one warning each
};

class ColumnLayout
{
public:
    enum Type : int { Fixed = 0, Autosize = 1, Kept = 2 };

    // Rewrites every column's left and right edge. The result is the number
    // of autosize columns left with a width below 1 (each is reported).
    static int Recompute(std::vector<WorkAreaColumn> &columns, int workAreaWidth);

    // The list's lines and the rest line; widths in whole millimetres.
    static ColumnList List(const std::vector<WorkAreaColumn> &columns, int workAreaWidth);

    // A column of the type with the width typed in millimetres: its leading
    // digits count, the rest of the text is dropped ("12.7" is 12 mm, "x" 0).
    static WorkAreaColumn NewColumn(int type, QStringView widthMm);
};
