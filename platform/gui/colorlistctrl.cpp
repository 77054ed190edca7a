/*
 * Builds the report list on a QTreeWidget whose top-level items are the rows and whose header is
 * the colour header. A column is inserted by collecting the heading labels and widths, inserting
 * the new ones and setting them all again. Owner-data rows hold no text and ask the list's stored
 * text function for each cell. That function must therefore be stored before the rows are created
 * and must outlive them.
 */
#include "platform/gui/colorlistctrl.h"

#include "platform/gui/colorscheme.h"

namespace {

// A row of an owner-data list: its texts come from the list's source when asked.
class OwnerDataItem : public QTreeWidgetItem
{
public:
    OwnerDataItem(int row, const std::function<QString(int, int)> &text) : m_row(row), m_text(text) {}

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_text(m_row, column);
        // Alignment comes from the header item of the same column, so setting a heading's
        // alignment aligns every owner-data cell under it.
        if (role == Qt::TextAlignmentRole && treeWidget())
            return treeWidget()->headerItem()->data(column, role);
        return QTreeWidgetItem::data(column, role);
    }

private:
    int m_row;
    const std::function<QString(int, int)> &m_text;  // the list's, which outlives its rows
};

}  // namespace

CColorListCtrl::CColorListCtrl(QWidget *parent) : QTreeWidget(parent), m_header(new CColorHeaderCtrl(this))
{
    setHeader(m_header);
    // Starts with no columns; InsertColumn adds each one.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_header->setStretchLastSection(false);
    m_header->setSectionsMovable(false);
}

void CColorListCtrl::SetColors(const CColorScheme *scheme)
{
    m_scheme = scheme;
    m_header->SetColors(scheme);
    // A null scheme or a clear button-colour flag returns the header to standard painting.
    m_header->SetTakenOver(scheme && scheme->HasButtonColors);
}

int CColorListCtrl::InsertColumn(int column, const QString &heading, int width)
{
    const int count = columnCount();
    // An index past the end appends: with 3 columns, InsertColumn(9, ...) inserts at 3 and returns
    // 3. A negative index inserts first.
    column = std::clamp(column, 0, count);
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels.append(headerItem()->text(i));
    labels.insert(column, heading);
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths.append(columnWidth(i));
    // A negative width takes the header's default section size.
    widths.insert(column, width >= 0 ? width : m_header->defaultSectionSize());
    setColumnCount(count + 1);
    // Rows move their texts one column to the right of the new one.
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QTreeWidgetItem *item = topLevelItem(r);
        for (int c = count; c > column; --c)
            item->setText(c, item->text(c - 1));
        item->setText(column, QString());
    }
    // Labels and widths were collected before the count changed and are set again in their shifted
    // order.
    setHeaderLabels(labels);
    for (int i = 0; i <= count; ++i)
        setColumnWidth(i, widths[i]);
    return column;
}

int CColorListCtrl::InsertItem(int row, const QString &text)
{
    // Clamped like InsertColumn: a negative row inserts first and a row past the end appends.
    row = std::clamp(row, 0, topLevelItemCount());
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    insertTopLevelItem(row, item);
    return row;
}

void CColorListCtrl::SetItemText(int row, int column, const QString &text)
{
    // Rows or columns out of range are ignored.
    if (QTreeWidgetItem *item = topLevelItem(row); item && column >= 0 && column < columnCount())
        item->setText(column, text);
}

QString CColorListCtrl::GetItemText(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void CColorListCtrl::SetOwnerData(int count, std::function<QString(int row, int column)> text)
{
    // Clearing first deletes the old rows, which refer to m_ownerText, before that function is
    // replaced.
    clear();
    m_ownerText = std::move(text);
    QList<QTreeWidgetItem *> rows;
    // A negative count gives no rows.
    rows.reserve(std::max(count, 0));
    for (int row = 0; row < count; ++row)
        rows.append(new OwnerDataItem(row, m_ownerText));
    addTopLevelItems(rows);
}
