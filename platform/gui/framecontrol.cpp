/*
 * Draws the classic raised or sunken button frame as two one-pixel rings, and maps DrawText-style
 * format bits onto Qt alignment, wrapping and mnemonic flags, eliding a single line with "..."
 * when asked.
 */
#include "platform/gui/framecontrol.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

namespace {

void ring(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // A rectangle with no width or height draws nothing.
    if (r.width() < 1 || r.height() < 1)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // The bottom and right edges are drawn last, so the top-right and bottom-left corner pixels
    // take the bottom-right colour.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

}  // namespace

void drawPushFrame(QPainter &p, const QRect &r, const QPalette &palette, bool pushed)
{
    // The inner ring lies one pixel inside on each side; a rectangle narrower or lower than 3
    // pixels gets no inner ring.
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (pushed) {
        ring(p, r, palette.color(QPalette::Shadow), palette.color(QPalette::Shadow));
        ring(p, inner, palette.color(QPalette::Dark), palette.color(QPalette::Dark));
    } else {
        ring(p, r, palette.color(QPalette::Light), palette.color(QPalette::Shadow));
        ring(p, inner, palette.color(QPalette::Midlight), palette.color(QPalette::Dark));
    }
}

int qtTextFlags(std::uint32_t f)
{
    int flags = 0;
    // Centre wins over right, and neither means left; vertically, centre wins over bottom, and
    // neither means top.
    if (f & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (f & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (f & DT_VCENTER)
        flags |= Qt::AlignVCenter;
    else if (f & DT_BOTTOM)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    // Wrapping applies only to text that is not single-line.
    if ((f & DT_WORDBREAK) && !(f & DT_SINGLELINE))
        flags |= Qt::TextWordWrap;
    if (f & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    // Unless DT_NOPREFIX is set, "&" marks a mnemonic.
    if (!(f & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void drawFormattedText(QPainter &p, const QRect &r, const QString &text, std::uint32_t f)
{
    const int flags = qtTextFlags(f);
    QString shown = text;
    // Only unwrapped text is elided, to the rectangle's width, with the mnemonic flag passed
    // along.
    if ((f & DT_END_ELLIPSIS) && !(flags & Qt::TextWordWrap))
        shown = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width(), flags & Qt::TextShowMnemonic);
    // Vertical centring applies to a single line only, as DrawText does.
    p.drawText(r, (f & DT_SINGLELINE) ? flags : (flags & ~Qt::AlignVCenter) | Qt::AlignTop, shown);
}

}  // namespace platform
