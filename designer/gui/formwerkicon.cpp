/*
 * Draws the designer's icon at 16, 32 and 48 pixels on a grid of 32 units scaled to each size: a
 * white page, a black heading bar and a block in the work-area colour.
 */
#include "designer/gui/formwerkicon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap page(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const qreal unit = size / 32.0;
    painter.scale(unit, unit);
    // Dividing the pen width by the scale keeps the outline one pixel wide at every size.
    painter.setPen(QPen(Qt::black, 1.0 / unit));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(6.5, 2.5, 19, 27));
    // A heading, then the work area in the view's colour.
    painter.fillRect(QRectF(9, 5, 9, 2), Qt::black);
    painter.fillRect(QRectF(9, 11, 14, 15), QColor(0x50, 0x50, 0xC8));
    return pixmap;
}

}  // namespace

QIcon FormwerkIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(page(size));
    return icon;
}
