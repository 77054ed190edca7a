#include "platform/gui/listcolumns.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QTreeView>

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

void ShowGridLines(QTreeView *list)
{
    list->setItemDelegate(new GridLineDelegate(list));
}
