#pragma once
// A list in report view (columns with a header, one row per item) whose
// header is a CColorHeaderCtrl: when the scheme given to SetColors has button
// colours, the header paints in them; the rows paint as a standard list.
// Column and row operations follow the list control's: columns by index,
// rows by index, texts by row and column.

#include "platform/gui/colorheaderctrl.h"

#include <QTreeWidget>

#include <functional>

class CColorScheme;

class CColorListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CColorListCtrl(QWidget *parent = nullptr);

    void SetColors(const CColorScheme *scheme);
    CColorHeaderCtrl *Header() const { return m_header; }

    int InsertColumn(int column, const QString &heading, int width = -1);
    int GetColumnCount() const { return columnCount(); }
    void SetColumnWidth(int column, int width) { setColumnWidth(column, width); }
    int InsertItem(int row, const QString &text);  // the row's index; the row is appended when past the end
    void SetItemText(int row, int column, const QString &text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const { return topLevelItemCount(); }
    void DeleteAllItems() { clear(); }
    // Owner data: `count` rows whose cells hold no text of their own; `text`
    // (row, column) gives a cell's text whenever it is drawn or read, and a
    // cell takes the alignment of its column's heading. Replaces every row.
    void SetOwnerData(int count, std::function<QString(int row, int column)> text);

private:
    CColorHeaderCtrl *m_header;  // owned through Qt's parent
    const CColorScheme *m_scheme = nullptr;
    std::function<QString(int row, int column)> m_ownerText;
};
