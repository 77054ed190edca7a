#pragma once
// The frame of one view of a form in the main window's MDI area: the view
// in a scroll area, always shown maximised. In namespace formwerk: the main
// program has a child frame of the same name.

#include <QMdiSubWindow>

namespace formwerk {

class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    // Takes `view` over.
    explicit CChildFrame(QWidget *view, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace formwerk
