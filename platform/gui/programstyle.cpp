/*
 * Proxies the default application style and answers the toolbar extension arrows itself. It reads
 * Qt's own arrow PNGs through readWholeFile and decodeResourcePicture with the format named. Each
 * direction's icon is built on its first request and kept in a mutable member, and later requests
 * return it. While loading fails, the icon stays null and the base style answers.
 */
#include "platform/gui/programstyle.h"

#include "platform/gui/picture.h"
#include "platform/safefile.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleOption>

namespace platform {

ProgramStyle::ProgramStyle()
    : QProxyStyle(QApplication::style()->name())
{
}

QIcon ProgramStyle::arrows(const char *stem, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        const std::optional<QByteArray> bytes = readWholeFile(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(QLatin1String(stem)).arg(size),
            MaxPictureBytes);
        const QImage picture = bytes ? decodeResourcePicture(*bytes) : QImage();
        // One missing size gives up the whole icon, so the base style's complete icon answers
        // instead of a partial one.
        if (picture.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    QIcon *icon = nullptr;
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        // The direction comes from the option when there is one, otherwise from the application's
        // layout direction.
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        icon = rightToLeft ? &m_horizontalRightToLeft : &m_horizontal;
        if (icon->isNull())
            *icon = arrows(rightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32});
    } else if (standardIcon == SP_ToolBarVerticalExtensionButton) {
        icon = &m_vertical;
        if (icon->isNull())
            *icon = arrows("toolbar-ext-v", {5, 10, 20});
    }
    if (icon && !icon->isNull())
        return *icon;
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace platform
