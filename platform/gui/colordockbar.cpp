/*
 * Paints the scheme's bar background on one side of a main window. It is a mouse-transparent child
 * placed between the frame's edge (below the menu bar and above the status bar) and the central
 * widget, and it is kept at the bottom of the stacking order. Create installs an event filter on
 * the frame, and follow() also tracks whichever central widget is current. Whenever either one
 * resizes, moves, shows or asks for layout, the bar is placed again.
 */
#include "platform/gui/colordockbar.h"

#include "platform/gui/colorscheme.h"

#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>

CColorDockBar::CColorDockBar()
{
    // Clicks pass through to the widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CColorDockBar::Create(QMainWindow *frame, Qt::ToolBarArea side)
{
    // Rejects a null frame and any area other than the four sides, such as Qt::NoToolBarArea.
    if (!frame || (side != Qt::TopToolBarArea && side != Qt::BottomToolBarArea && side != Qt::LeftToolBarArea &&
                   side != Qt::RightToolBarArea))
        return false;
    m_frame = frame;
    m_side = side;
    setParent(frame);
    frame->installEventFilter(this);
    follow();
    show();
    return true;
}

QRect CColorDockBar::AreaRect() const
{
    if (!m_frame)
        return QRect();
    const QRect all = m_frame->rect();
    int top = 0;
    if (const QWidget *menu = m_frame->menuWidget(); menu && menu->isVisible())
        top = menu->geometry().bottom() + 1;
    int bottom = all.bottom();
    if (const auto *status = m_frame->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
        status && status->isVisible())
        bottom = status->geometry().top() - 1;
    const QWidget *central = m_frame->centralWidget();
    // Without a central widget, c fills the whole span between menu and status bar. The top and
    // bottom areas then come out with no height.
    const QRect c = central ? central->geometry() : QRect(all.left(), top, all.width(), bottom - top + 1);
    switch (m_side) {
    case Qt::TopToolBarArea: return QRect(QPoint(all.left(), top), QPoint(all.right(), c.top() - 1));
    case Qt::BottomToolBarArea: return QRect(QPoint(all.left(), c.bottom() + 1), QPoint(all.right(), bottom));
    // The left and right areas cover only the central widget's height.
    case Qt::LeftToolBarArea: return QRect(QPoint(all.left(), c.top()), QPoint(c.left() - 1, c.bottom()));
    default: return QRect(QPoint(c.right() + 1, c.top()), QPoint(all.right(), c.bottom()));
    }
}

void CColorDockBar::follow()
{
    // When the central widget is replaced, the filter moves to the new one, so its moves and
    // resizes keep re-placing the bar.
    if (m_central != m_frame->centralWidget()) {
        if (m_central)
            m_central->removeEventFilter(this);
        m_central = m_frame->centralWidget();
        if (m_central)
            m_central->installEventFilter(this);
    }
    setGeometry(AreaRect());
    // Lowered so it stays beneath the frame's other children.
    lower();
}

bool CColorDockBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
    case QEvent::Show:
        if (watched == m_frame || watched == m_central)
            follow();
        break;
    default:
        break;
    }
    // Events are only watched, never consumed.
    return QWidget::eventFilter(watched, event);
}

void CColorDockBar::paintEvent(QPaintEvent *)
{
    // Without a scheme that has a bar colour, nothing is painted.
    if (!m_scheme || !m_scheme->HasBarBk)
        return;
    QPainter p(this);
    p.fillRect(rect(), platform::toQColor(m_scheme->BarBkColor));
}
