/*
 * Wraps a form view in a frameless scroll area on a dark background and maximises the frame
 * whenever it is shown.
 */
#include "designer/gui/childframe.h"

#include <QScrollArea>

namespace formwerk {

CChildFrame::CChildFrame(QWidget *view, QWidget *parent) : QMdiSubWindow(parent)
{
    auto *scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setBackgroundRole(QPalette::Dark);
    scroller->setWidget(view);
    setWidget(scroller);
}

void CChildFrame::showEvent(QShowEvent *event)
{
    QMdiSubWindow::showEvent(event);
    if (!isMaximized())
        showMaximized();
}

}  // namespace formwerk
