/*
 * Draws the tree icons. Groups use the style's closed folder, with the open folder as their
 * Selected pixmap; groups not offered here use disabled renderings of both. Devices are small
 * rounded squares drawn at 16×16, green or grey, and articles use the style's file icon.
 */
#include "catalog-plugin/gui/treeicons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace varnex {

namespace {

QIcon dot(const QColor &fill)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(Qt::black));
    painter.setBrush(fill);
    // The half-pixel offset places the one-pixel pen on whole pixels under antialiasing.
    painter.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 2, 2);
    return QIcon(pixmap);
}

}  // namespace

QIcon treeIcon(TreeIcon kind)
{
    QStyle *style = QApplication::style();
    switch (kind) {
    case TreeIcon::Group: {
        QIcon icon = style->standardIcon(QStyle::SP_DirClosedIcon);
        icon.addPixmap(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16), QIcon::Selected);
        return icon;
    }
    case TreeIcon::GroupNotHere: {
        QIcon icon(style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(QSize(16, 16), QIcon::Disabled));
        icon.addPixmap(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(QSize(16, 16), QIcon::Disabled),
                       QIcon::Selected);
        return icon;
    }
    case TreeIcon::Device: return dot(QColor(0, 153, 51));
    case TreeIcon::DeviceNotHere: return dot(QColor(160, 160, 160));
    case TreeIcon::Article: return style->standardIcon(QStyle::SP_FileIcon);
    }
    // Reached only for a value outside the enum.
    return {};
}

}  // namespace varnex
