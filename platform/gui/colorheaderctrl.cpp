/*
 * Paints the header itself once the list has taken it over. The viewport is filled in the face
 * colour; then each shown section, in visual order, gets a 1-pixel line just past its right edge
 * and its label centred and elided in the text colour. Without a scheme, the palette's button
 * colours serve. Until the list takes it over, the standard header paints.
 */
#include "platform/gui/colorheaderctrl.h"

#include "platform/gui/colorscheme.h"

#include <QPainter>

CColorHeaderCtrl::CColorHeaderCtrl(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

void CColorHeaderCtrl::paintEvent(QPaintEvent *event)
{
    if (!m_takenOver) {
        QHeaderView::paintEvent(event);
        return;
    }
    const bool scheme = m_scheme != nullptr;
    const QColor face = scheme ? platform::toQColor(m_scheme->ButtonFaceColor) : palette().color(QPalette::Button);
    const QColor text = scheme ? platform::toQColor(m_scheme->ButtonTextColor) : palette().color(QPalette::ButtonText);
    QPainter p(viewport());
    p.setFont(font());
    p.fillRect(viewport()->rect(), face);
    const int bottom = viewport()->height();
    for (int visual = 0; visual < count(); ++visual) {
        // Sections are walked in visual order but positioned, sized and labelled by their logical
        // index.
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const QRect item(sectionViewportPosition(logical), 0, sectionSize(logical), bottom);
        p.fillRect(QRect(item.left() + item.width(), item.top(), 1, bottom), text);
        const QRect r = item.adjusted(2, 2, -2, -2);
        // The label is cut to 255 characters before it is elided to the section's width.
        const QString label = model() ? model()->headerData(logical, orientation()).toString().left(255) : QString();
        p.setPen(text);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, p.fontMetrics().elidedText(label, Qt::ElideRight, r.width()));
    }
}
