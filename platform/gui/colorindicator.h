#pragma once
// A small status lamp: an ellipse (shape 0) or a rectangle (shape 1) over the
// whole control, drawn with a 1-pixel frame and filled, on a transparent
// background. Colours are COLORREF values.

#include "platform/gui/colorref.h"

#include <QWidget>

class CColorIndicator : public QWidget
{
    Q_OBJECT
public:
    enum Shape { Ellipse = 0, Rectangle = 1 };

    explicit CColorIndicator(QWidget *parent = nullptr);

    // Stores without redrawing.
    void Set(COLORREF frame, COLORREF fill, int shape);
    // Stores and redraws at once.
    void SetColors(COLORREF frame, COLORREF fill);

    COLORREF FrameColor() const { return m_frame; }
    COLORREF FillColor() const { return m_fill; }
    int ShapeKind() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    COLORREF m_frame = 0x000000;
    COLORREF m_fill = 0xFFFFFF;
    int m_shape = Ellipse;
};
