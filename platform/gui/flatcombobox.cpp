/*
 * Paints the combo box normally and then, when a scheme with button colours is set, paints over
 * the drop button in the area that DropButtonRect gives.
 */
#include "platform/gui/flatcombobox.h"

#include "platform/gui/colorscheme.h"
#include "platform/gui/framecontrol.h"

#include <QPainter>
#include <QStyle>

CFlatComboBox::CFlatComboBox(QWidget *parent)
    : QComboBox(parent), m_scrollBarWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this))
{
}

QRect CFlatComboBox::DropButtonRect() const
{
    QRect r = rect();
    r.setTop(r.top() + m_edgeHeight);
    r.setBottom(r.bottom() - m_edgeHeight);
    r.setRight(r.right() - m_edgeWidth);
    // The left edge is counted back from the right, so the width is exactly m_scrollBarWidth,
    // inside an edge of m_edgeWidth.
    r.setLeft(r.right() + 1 - m_scrollBarWidth);
    return r;
}

void CFlatComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    if (!m_scheme || !m_scheme->HasButtonColors)
        return;
    QPainter p(this);
    p.setFont(font());
    QRect r = DropButtonRect();
    platform::drawPushFrame(p, r, palette(), false);
    r.adjust(1, 1, -1, -1);
    p.fillRect(r, platform::toQColor(m_scheme->ButtonFaceColor));
    p.setPen(platform::toQColor(m_scheme->ButtonTextColor));
    // The text area is raised two pixels before the "v" is centred in it.
    r.setBottom(r.bottom() - 2);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("v"));
}
