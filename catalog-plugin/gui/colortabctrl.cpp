/*
 * Paints the tabs itself when the scheme has button colours and otherwise leaves painting to
 * QTabBar; the base line under the tabs is switched off either way.
 */
#include "catalog-plugin/gui/colortabctrl.h"

#include "platform/gui/colorscheme.h"

#include <QPainter>

CColorTabCtrl::CColorTabCtrl(const CColorScheme *scheme, QWidget *parent) : QTabBar(parent), m_scheme(scheme)
{
    setDrawBase(false);
}

CColorTabCtrl::~CColorTabCtrl() = default;

void CColorTabCtrl::paintEvent(QPaintEvent *event)
{
    if (!m_scheme || !m_scheme->HasButtonColors) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    const QColor background = platform::toQColor(m_scheme->DialogBkColor);
    const QColor face = platform::toQColor(m_scheme->ButtonFaceColor);
    const QColor text = platform::toQColor(m_scheme->ButtonTextColor);
    // The whole bar is filled only when the scheme has a dialog background; the current tab uses
    // that colour either way.
    if (m_scheme->HasDialogBk)
        p.fillRect(rect(), background);
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const bool current = i == currentIndex();
        p.fillRect(r, current ? background : face);
        p.setPen(text);
        // The divider sits on each tab's right edge, so the first tab has no line on its left.
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.setPen(current ? QColor(Qt::black) : text);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, tabText(i).left(kMaxTextLength));
    }
}
