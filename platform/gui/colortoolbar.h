#pragma once
// The main frame's tool bar: its background in the scheme's bar colour when
// the scheme has one, and button pictures cut from one picture strip (the
// frame loads "toolbar.bmp" into it). The strip holds one picture per button,
// separators not counted, side by side in button order; pixels of the mask
// colour become transparent.

#include <QImage>
#include <QPixmap>
#include <QToolBar>

#include <vector>

class CColorScheme;

class CColorToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit CColorToolBar(QWidget *parent = nullptr);

    void SetColors(const CColorScheme *scheme) { m_scheme = scheme; update(); }

    // Keeps the strip; an empty image clears the pictures.
    void SetBitmap(const QImage &strip) { m_bitmap = strip; }
    const QImage &Bitmap() const { return m_bitmap; }
    // Cuts the strip into pictures of `size` for the normal and the hot image
    // list and gives them to the buttons in order. Without a strip both lists
    // stay empty and the buttons show no pictures.
    void CreateImageLists(QSize size, const QColor &maskColor);
    const std::vector<QPixmap> &NormalImages() const { return m_normal; }
    const std::vector<QPixmap> &HotImages() const { return m_hot; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CColorScheme *m_scheme = nullptr;
    QImage m_bitmap;
    std::vector<QPixmap> m_normal;
    std::vector<QPixmap> m_hot;
};
