#pragma once
// The child frame of a project window in the main window's MDI area. It
// holds its view in a scroll area, so a frame smaller than the view's form
// scrolls it, and it always shows maximised. Its normal size fits the form.

#include <QMdiSubWindow>

class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    // Takes `view` over; its minimum size is the form's size.
    explicit CChildFrame(QWidget *view, QWidget *parent = nullptr);

    // The size of the restored frame: the form's size with border and title
    // bar. Valid while the frame is not maximised.
    QSize NormalSize() const;

    void setVisible(bool visible) override;

private:
    QWidget *m_view;  // owned through Qt's parent
    bool m_shown = false;
};
