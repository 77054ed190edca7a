#include "platform/gui/colorindicator.h"

#include <QPainter>

CColorIndicator::CColorIndicator(QWidget *parent) : QWidget(parent) {}

void CColorIndicator::Set(COLORREF frame, COLORREF fill, int shape)
{
    m_frame = frame;
    m_fill = fill;
    m_shape = shape;
}

void CColorIndicator::SetColors(COLORREF frame, COLORREF fill)
{
    m_frame = frame;
    m_fill = fill;
    repaint();
}

void CColorIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(platform::toQColor(m_frame), 1));
    p.setBrush(platform::toQColor(m_fill));
    // The frame lies on the outermost pixels, as a GDI shape over the client rectangle does.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_shape == Rectangle)
        p.drawRect(r);
    else
        p.drawEllipse(r);
}
