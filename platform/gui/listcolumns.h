#pragma once
// Column widths of a list as percentages of its client width, and the grid
// lines of a list in report view.

#include <QList>

#include <cstdint>

class QTreeView;
class QTreeWidget;

// Column i gets trunc(percent[i] x (client width x 0.01)) pixels, in column
// order; percentages past the last column are ignored. Call it once the list
// has its size (the dialog's OnInitDialog).
void SetListColumnWidths(QTreeView *list, const QList<std::int32_t> &percents);

// A column narrower than its heading (the text and the header's margins)
// is widened to it; the other columns give up what that takes, the one
// with the most room beyond its own heading first, so the widths add up
// to what they did before. When the others cannot give enough, the list
// scrolls. Call it after SetListColumnWidths.
void FitColumnsToHeadings(QTreeWidget *list);

// The width a column needs to show its whole heading.
int HeadingWidth(const QTreeWidget *list, int column);

// Draws a light line below and right of every cell of the list.
void ShowGridLines(QTreeView *list);
