#pragma once
// The strip along one side of a main window where its tool bars dock, painted
// in the scheme's bar background when the scheme has one.
//
// Qt's main window keeps no widget per side, so the dock bar is a child of the
// main window that lies behind the tool bars of its side and follows the
// space between the menu bar, the central widget and the status bar. It takes
// no mouse input and, without the bar colour, draws nothing.

#include <QWidget>

class CColorScheme;
class QMainWindow;

class CColorDockBar : public QWidget
{
    Q_OBJECT
public:
    CColorDockBar();

    void SetColors(const CColorScheme *scheme) { m_scheme = scheme; update(); }
    // Becomes the dock bar of `frame` on `side` (one of the four tool bar areas).
    bool Create(QMainWindow *frame, Qt::ToolBarArea side);
    Qt::ToolBarArea Side() const { return m_side; }
    // The side's area in the frame's coordinates.
    QRect AreaRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    const CColorScheme *m_scheme = nullptr;
    QMainWindow *m_frame = nullptr;
    QWidget *m_central = nullptr;
    Qt::ToolBarArea m_side = Qt::TopToolBarArea;
};
