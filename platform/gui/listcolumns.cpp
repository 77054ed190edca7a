#include "platform/gui/listcolumns.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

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

void FitColumnsToHeadings(QTreeWidget *list)
{
    if (!list || list->isHeaderHidden())
        return;
    const int columns = list->columnCount();
    QList<int> width(columns, 0);
    QList<int> needed(columns, 0);
    int missing = 0;
    for (int i = 0; i < columns; ++i) {
        if (list->isColumnHidden(i))
            continue;
        width[i] = list->columnWidth(i);
        needed[i] = std::max(HeadingWidth(list, i), list->header()->minimumSectionSize());
        if (width[i] < needed[i]) {
            missing += needed[i] - width[i];
            width[i] = needed[i];
        }
    }
    if (missing == 0)
        return;
    while (missing > 0) {
        int donor = -1;
        for (int i = 0; i < columns; ++i)
            if (width[i] > needed[i] && (donor < 0 || width[i] - needed[i] > width[donor] - needed[donor]))
                donor = i;
        if (donor < 0)
            break;
        const int given = std::min(missing, width[donor] - needed[donor]);
        width[donor] -= given;
        missing -= given;
    }
    for (int i = 0; i < columns; ++i)
        if (!list->isColumnHidden(i) && list->columnWidth(i) != width[i])
            list->setColumnWidth(i, width[i]);
}

void ShowGridLines(QTreeView *list)
{
    list->setItemDelegate(new GridLineDelegate(list));
}
