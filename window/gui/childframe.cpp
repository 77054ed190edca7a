#include "window/gui/childframe.h"

#include <QScrollArea>

CChildFrame::CChildFrame(QWidget *view, QWidget *parent) : QMdiSubWindow(parent), m_view(view)
{
    auto *scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(view);
    setWidget(scroller);
}

QSize CChildFrame::NormalSize() const
{
    // The form's size plus the border and title bar of a restored frame.
    return m_view->minimumSize() + (size() - contentsRect().size());
}

void CChildFrame::setVisible(bool visible)
{
    if (!visible || m_shown) {
        QMdiSubWindow::setVisible(visible);
        return;
    }
    m_shown = true;
    // Restored, the frame fits the form. The size is set before the frame
    // shows: when the window active so far is maximised, the area maximises
    // this one as it shows, and a resize after that would leave a
    // "maximised" frame of the form's size in the area's corner.
    ensurePolished();
    if (!isMaximized())
        resize(NormalSize());
    QMdiSubWindow::setVisible(true);
    // Every project window opens maximised, whatever the caller asked for;
    // afterwards the user decides.
    if (!isMaximized())
        showMaximized();
}
