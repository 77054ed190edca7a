#pragma once
// Column widths of a list as percentages of its client width, and the grid
// lines of a list in report view.

#include <QList>

#include <cstdint>

class QTreeView;

// Column i gets trunc(percent[i] x (client width x 0.01)) pixels, in column
// order; percentages past the last column are ignored. Call it once the list
// has its size (the dialog's OnInitDialog).
void SetListColumnWidths(QTreeView *list, const QList<std::int32_t> &percents);

// Draws a light line below and right of every cell of the list.
void ShowGridLines(QTreeView *list);
