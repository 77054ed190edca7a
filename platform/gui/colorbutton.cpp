/*
 * Paints an owner-drawn push button in layers from the outside in: a ring in the system face
 * colour, a dotted focus frame on the outer edge, a push frame one pixel inside, the face, a
 * checker pattern when disabled, and then the text. The face and text colours come from the scheme
 * only when it has button colours.
 */
#include "platform/gui/colorbutton.h"

#include "platform/gui/colorscheme.h"
#include "platform/gui/framecontrol.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

CColorButton::CColorButton(QWidget *parent) : QPushButton(parent) {}

void CColorButton::paintEvent(QPaintEvent *event)
{
    if (!m_ownerDraw) {
        QPushButton::paintEvent(event);
        return;
    }
    using namespace platform;
    const QPalette pal = palette();
    const QColor systemFace = pal.color(QPalette::Active, QPalette::Button);
    const QColor systemText = pal.color(QPalette::Active, QPalette::ButtonText);
    const bool schemeColors = m_scheme && m_scheme->HasButtonColors;
    const QColor face = schemeColors ? toQColor(m_scheme->ButtonFaceColor) : systemFace;
    const QColor textColor = schemeColors ? toQColor(m_scheme->ButtonTextColor) : systemText;
    const bool selected = isDown();
    const bool disabled = !isEnabled();

    QPainter p(this);
    const QRect k = rect();
    // A 2-pixel ring in the system face colour around everything else.
    {
        QPainterPath ringPath;
        ringPath.addRect(k);
        // Under the path's default odd-even fill, the inner rectangle cancels out, so only the
        // 2-pixel ring is painted.
        ringPath.addRect(k.adjusted(2, 2, -2, -2));
        p.fillPath(ringPath, systemFace);
    }
    // The focus frame is drawn over the ring's outermost pixel.
    if (hasFocus()) {
        p.setPen(QPen(textColor, 1, Qt::DotLine));
        p.drawRect(k.adjusted(0, 0, -1, -1));
    }
    const QRect k1 = k.adjusted(1, 1, -1, -1);
    drawPushFrame(p, k1, pal, selected);
    const QRect k2 = k1.adjusted(1, 1, -1, -1);
    p.fillRect(k2, face);
    if (disabled && k2.isValid()) {
        // Every pixel whose client coordinates add up to an even number shows the system face.
        QImage checker(k2.size(), QImage::Format_ARGB32_Premultiplied);
        checker.fill(Qt::transparent);
        const QRgb rgb = systemFace.rgba();
        for (int y = 0; y < k2.height(); ++y)
            for (int x = 0; x < k2.width(); ++x)
                if ((k2.left() + x + k2.top() + y) % 2 == 0)
                    checker.setPixel(x, y, rgb);
        p.drawImage(k2.topLeft(), checker);
    }
    const QString label = text();
    if (label.isEmpty())
        return;
    QRect r = k2;
    // A pressed button's text rectangle grows by 2 on the right and bottom, so centred text moves
    // one pixel down and to the right.
    if (selected)
        r.adjust(0, 0, 2, 2);
    p.setFont(font());
    std::uint32_t format = m_format;
    if (m_multiLine) {
        // Vertical centring of several lines is done by hand: the height is measured without
        // AlignVCenter, and the top moves down by half the slack. For example, a 40-pixel
        // rectangle with 28 pixels of text moves the top down by 6.
        const QRect needed = p.boundingRect(r, qtTextFlags(format) & ~Qt::AlignVCenter, label);
        r.setTop(r.top() + (r.height() - needed.height()) / 2);
    } else {
        format |= DT_SINGLELINE;
    }
    // Disabled text is embossed: a light copy offset one pixel down and right, then the disabled
    // colour on top.
    if (disabled) {
        p.setPen(pal.color(QPalette::Light));
        drawFormattedText(p, r.translated(1, 1), label, format);
        p.setPen(pal.color(QPalette::Disabled, QPalette::Text));
        drawFormattedText(p, r, label, format);
    } else {
        p.setPen(textColor);
        drawFormattedText(p, r, label, format);
    }
}
