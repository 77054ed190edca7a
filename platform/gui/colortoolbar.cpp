/*
 * Builds the tool bar's button icons from the stored strip and paints its background in the
 * scheme's bar colour. CreateImageLists hands pictures only to the actions present when it runs,
 * so it must follow the adding of buttons. A later SetBitmap changes nothing until
 * CreateImageLists runs again.
 */
#include "platform/gui/colortoolbar.h"

#include "platform/gui/colorscheme.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>

CColorToolBar::CColorToolBar(QWidget *parent) : QToolBar(parent) {}

void CColorToolBar::CreateImageLists(QSize size, const QColor &maskColor)
{
    m_normal.clear();
    m_hot.clear();
    if (!m_bitmap.isNull() && size.width() > 0 && size.height() > 0) {
        const QImage strip = m_bitmap.convertToFormat(QImage::Format_ARGB32);
        // Only whole pictures are cut: a 100-pixel strip with 16-pixel pictures gives 6, and the
        // last 4 columns stay unused.
        for (int x = 0; x + size.width() <= strip.width(); x += size.width()) {
            QImage picture = strip.copy(x, 0, size.width(), size.height());
            // rgb() is opaque and the strip is ARGB32, so only opaque pixels of exactly the mask
            // colour become transparent.
            const QRgb mask = maskColor.rgb();
            for (int py = 0; py < picture.height(); ++py)
                for (int px = 0; px < picture.width(); ++px)
                    if (picture.pixel(px, py) == mask)
                        picture.setPixel(px, py, qRgba(0, 0, 0, 0));
            m_normal.push_back(QPixmap::fromImage(picture));
            // The hot list holds the same pictures as the normal list.
            m_hot.push_back(m_normal.back());
        }
    }
    size_t next = 0;
    // Separators take no picture. Buttons beyond the last picture lose their icon.
    for (QAction *a : actions()) {
        if (a->isSeparator())
            continue;
        if (next < m_normal.size()) {
            QIcon icon(m_normal[next]);
            icon.addPixmap(m_hot[next], QIcon::Active);
            a->setIcon(icon);
        } else {
            a->setIcon(QIcon());
        }
        ++next;
    }
    setIconSize(size);
}

void CColorToolBar::paintEvent(QPaintEvent *event)
{
    if (!m_scheme || !m_scheme->HasBarBk) {
        QToolBar::paintEvent(event);
        return;
    }
    // The bar colour replaces the style's panel; the handle is still drawn.
    QPainter p(this);
    p.fillRect(rect(), platform::toQColor(m_scheme->BarBkColor));
    if (isMovable()) {
        QStyleOptionToolBar opt;
        initStyleOption(&opt);
        opt.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, this);
        if (opt.rect.isValid())
            style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &opt, &p, this);
    }
}
