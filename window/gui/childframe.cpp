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

void CChildFrame::showEvent(QShowEvent *event)
{
    QMdiSubWindow::showEvent(event);
    // Every project window opens maximised, whatever the caller asked for;
    // afterwards the user decides. Restored, it fits the form: the form's
    // size plus the border and title bar, known once the frame is shown.
    if (!m_shown) {
        m_shown = true;
        resize(m_view->minimumSize() + (size() - contentsRect().size()));
        showMaximized();
    }
}
