#pragma once
// Column widths of a list as percentages of its client width, and the grid
// lines of a list in report view.

#include <QList>

#include <cstdint>

class QModelIndex;
class QTreeView;
class QTreeWidget;

// Column i gets trunc(percent[i] x (client width x 0.01)) pixels, in column
// order; percentages past the last column are ignored. Call it once the list
// has its size (the dialog's OnInitDialog).
void SetListColumnWidths(QTreeView *list, const QList<std::int32_t> &percents);

// A column narrower than its heading or one of its texts (with the row's
// picture and the cell's margins) is widened to them; only the widest column
// (the description) keeps just its heading and ends longer texts in "...".
// The other columns give up what they have beyond their own headings and
// texts, the one with the most room first, then the widest column, so the
// widths add up to what they did before; beyond that the list scrolls. Call
// it after SetListColumnWidths and after the rows changed.
void FitColumnsToContents(QTreeWidget *list);

// SetListColumnWidths and FitColumnsToContents now, and again whenever the
// list's client width changes (a vertical scroll bar comes or goes, the
// window is resized). A later call replaces the percentages; call it again
// after the rows changed.
void KeepListColumnWidths(QTreeWidget *list, const QList<std::int32_t> &percents);

// The width a column needs to show its whole heading.
int HeadingWidth(const QTreeWidget *list, int column);

// The width a cell needs to show its text and picture whole, as the list
// draws it.
int CellWidth(const QTreeView *list, const QModelIndex &index);

// Draws a light line below and right of every cell of the list.
void ShowGridLines(QTreeView *list);
