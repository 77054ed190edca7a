#include "platform/gui/listcolumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

class GridLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight).darker(110));
        const QRect r = option.rect;
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
};

// Sets a list's columns again whenever its client width changes.
class ColumnWidthKeeper : public QObject
{
public:
    explicit ColumnWidthKeeper(QTreeWidget *list) : QObject(list), m_list(list)
    {
        list->viewport()->installEventFilter(this);
    }

    void Apply(const QList<std::int32_t> &percents)
    {
        m_percents = percents;
        m_width = m_list->viewport()->width();
        SetListColumnWidths(m_list, m_percents);
        FitColumnsToContents(m_list);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_list->viewport() && m_list->viewport()->width() != m_width)
            Apply(m_percents);
        return false;
    }

private:
    QTreeWidget *m_list;
    QList<std::int32_t> m_percents;
    int m_width = -1;
};

// The widest of a column's cells. Measuring a cell as the list draws it is
// slow (the text is laid out each time): each text is measured once per font
// and with or without a picture.
int ContentWidth(const QTreeView *list, int column)
{
    // The texts measured, by font (none: the list's) and picture. A list has
    // a few of each, so they are compared, not turned into keys: the list is
    // refilled on every change, with tens of thousands of rows.
    struct Kind
    {
        QVariant font;
        bool picture;
        QSet<QString> texts;
    };
    std::vector<Kind> kinds;
    int widest = 0;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, column, list->rootIndex());
        const QVariant font = index.data(Qt::FontRole);
        const bool picture = !index.data(Qt::DecorationRole).isNull();
        auto kind = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const Kind &k) { return k.picture == picture && k.font == font; });
        if (kind == kinds.end())
            kind = kinds.insert(kinds.end(), Kind{font, picture, {}});
        const qsizetype measured = kind->texts.size();
        kind->texts.insert(index.data().toString());
        if (kind->texts.size() != measured)
            widest = std::max(widest, CellWidth(list, index));
    }
    return widest;
}

}  // namespace

void SetListColumnWidths(QTreeView *list, const QList<std::int32_t> &percents)
{
    if (!list)
        return;
    const double clientWidth = list->viewport()->width();
    const int columns = std::min<qsizetype>(percents.size(), list->header()->count());
    for (int i = 0; i < columns; ++i) {
        // The percentages come from the settings file: a wild one must not overflow.
        const double width = std::clamp(percents[i] * (clientWidth * 0.01), 0.0, 100000.0);
        list->setColumnWidth(i, int(width));
    }
}

int HeadingWidth(const QTreeWidget *list, int column)
{
    const QHeaderView *header = list->header();
    const QString text = list->headerItem() ? list->headerItem()->text(column) : QString();
    if (text.isEmpty())
        return 0;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

int CellWidth(const QTreeView *list, const QModelIndex &index)
{
    if (!list || !index.isValid())
        return 0;
    // The option the list itself draws the cell with; the lists are flat, so
    // no column is indented.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    const int small = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(small, small);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = list->textElideMode();
    option.widget = list;
    return list->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

void FitColumnsToContents(QTreeWidget *list)
{
    if (!list || list->isHeaderHidden())
        return;
    const int columns = list->columnCount();
    QList<int> width(columns, 0);
    QList<int> heading(columns, 0);
    int widest = -1;
    for (int i = 0; i < columns; ++i) {
        if (list->isColumnHidden(i))
            continue;
        width[i] = list->columnWidth(i);
        heading[i] = std::max(HeadingWidth(list, i), list->header()->minimumSectionSize());
        if (widest < 0 || width[i] > width[widest])
            widest = i;
    }
    // The widest column holds the long texts, which may end in "...": only
    // its heading counts.
    QList<int> needed = heading;
    int missing = 0;
    for (int i = 0; i < columns; ++i) {
        if (list->isColumnHidden(i))
            continue;
        if (i != widest)
            needed[i] = std::max(needed[i], ContentWidth(list, i));
        if (width[i] < needed[i]) {
            missing += needed[i] - width[i];
            width[i] = needed[i];
        }
    }
    // First what the others do not need, the most first, then the long texts.
    while (missing > 0) {
        int donor = -1;
        for (int i = 0; i < columns; ++i)
            if (i != widest && width[i] > needed[i] &&
                (donor < 0 || width[i] - needed[i] > width[donor] - needed[donor]))
                donor = i;
        if (donor < 0)
            break;
        const int given = std::min(missing, width[donor] - needed[donor]);
        width[donor] -= given;
        missing -= given;
    }
    if (missing > 0 && widest >= 0)
        width[widest] -= std::min(missing, width[widest] - needed[widest]);
    for (int i = 0; i < columns; ++i)
        if (!list->isColumnHidden(i) && list->columnWidth(i) != width[i])
            list->setColumnWidth(i, width[i]);
}

void KeepListColumnWidths(QTreeWidget *list, const QList<std::int32_t> &percents)
{
    if (!list)
        return;
    ColumnWidthKeeper *keeper = nullptr;
    for (QObject *child : list->children())
        if ((keeper = dynamic_cast<ColumnWidthKeeper *>(child)))
            break;
    if (!keeper)
        keeper = new ColumnWidthKeeper(list);
    keeper->Apply(percents);
}

void ShowGridLines(QTreeView *list)
{
    list->setItemDelegate(new GridLineDelegate(list));
}
