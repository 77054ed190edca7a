/*
 * Draws every shipped picture in code with QPainter. For the tool bar, drawToolbar paints fifteen
 * Cell objects, indices 0 to 14, each shifted 16 pixels right of the last. toolbarStrip paints
 * them with antialiasing off over the mask colour. The price pictures, start picture, icon and
 * hint are each drawn on their own: a new image, a filled background, shapes, then text in bold
 * Liberation Sans, with antialiasing on.
 */
#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

// The colours of the tool bar glyphs; the price pictures use kWhite for background and text, and
// kGray for the badge of an unknown Price value.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);
const QColor kLight(224, 224, 224);
const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 224, 96);
const QColor kDarkYellow(192, 160, 32);
const QColor kBrown(160, 96, 32);

// Pixel drawing in one 16 x 15 cell: rectangles are given by their corners, inclusive.
class Cell
{
public:
    // Cell n starts at x = 16 * n, so cell 14 covers columns 224 to 239, the last of the 240-wide
    // strip; y is not shifted because the strip is one row high.
    Cell(QPainter &p, int index) : m_p(p), m_x(index * 16) {}

    // A QRect built from two points includes both corners, so fill(9, 10, 14, 11) covers 6 x 2
    // pixels.
    void fill(int x1, int y1, int x2, int y2, const QColor &c) { m_p.fillRect(QRect(QPoint(m_x + x1, y1), QPoint(m_x + x2, y2)), c); }
    // Fills the whole rectangle with the outline colour, then the inside one pixel in on every
    // side: box(1, 1, 14, 14) leaves a 12 x 12 inside in a one-pixel border.
    void box(int x1, int y1, int x2, int y2, const QColor &inside, const QColor &outline = kBlack)
    {
        fill(x1, y1, x2, y2, outline);
        fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, inside);
    }
    void line(int x1, int y1, int x2, int y2, const QColor &c, int width = 1)
    {
        // Square caps extend each end by half the pen width, so a line also covers its end points.
        m_p.setPen(QPen(c, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_p.drawLine(m_x + x1, y1, m_x + x2, y2);
    }
    void polygon(std::initializer_list<QPoint> points, const QColor &inside, const QColor &outline = kBlack)
    {
        QPolygon poly;
        for (QPoint pt : points)
            poly << pt + QPoint(m_x, 0);
        m_p.setPen(outline);
        m_p.setBrush(inside);
        m_p.drawPolygon(poly);
        // The brush is reset so that no later shape drawn with this painter is filled by accident.
        m_p.setBrush(Qt::NoBrush);
    }
    void ellipse(int x, int y, int w, int h, const QColor &inside, const QColor &outline = kBlack)
    {
        m_p.setPen(outline);
        m_p.setBrush(inside);
        m_p.drawEllipse(m_x + x, y, w, h);
        m_p.setBrush(Qt::NoBrush);
    }
    // The green "add" cross in the lower right corner.
    void plus()
    {
        // The bars are x 9 to 14 on rows 10 to 11 and x 11 to 12 on rows 8 to 13, crossing in the
        // lower right of the cell; each caller draws the cross last, over its glyph.
        fill(9, 10, 14, 11, kGreen);
        fill(11, 8, 12, 13, kGreen);
    }
    void page(int x1, int y1, int x2, int y2)
    {
        box(x1, y1, x2, y2, kWhite);
        // Gray rules fall on every second row, from three rows below the top edge to above the
        // bottom border: page(1, 1, 9, 10) rules rows 4, 6 and 8 from x 3 to 7.
        for (int y = y1 + 3; y < y2 - 1; y += 2)
            line(x1 + 2, y, x2 - 2, y, kGray);
    }

private:
    QPainter &m_p;
    int m_x;
};

// The cell indices must follow the button order listed in pictures.h. Inside a cell, a later call
// paints over an earlier one, as open's yellow front does over the folder.
void drawToolbar(QPainter &p)
{
    {  // new
        Cell c(p, 0);
        // The page's top right corner is cut from (9, 1) to (12, 4), and the two lines draw the
        // folded edge.
        c.polygon({{3, 1}, {9, 1}, {12, 4}, {12, 14}, {3, 14}}, kWhite);
        c.line(9, 1, 9, 4, kBlack);
        c.line(9, 4, 12, 4, kBlack);
    }
    {  // open
        Cell c(p, 1);
        c.box(1, 2, 6, 4, kDarkYellow);
        c.box(1, 4, 13, 13, kDarkYellow);
        c.polygon({{4, 7}, {15, 7}, {12, 13}, {1, 13}}, kYellow);
    }
    {  // save
        Cell c(p, 2);
        c.box(1, 1, 14, 14, kNavy);
        c.box(4, 1, 11, 7, kWhite);
        c.fill(5, 3, 10, 3, kGray);
        c.fill(5, 5, 10, 5, kGray);
        c.box(5, 10, 11, 14, kLight);
        c.fill(7, 11, 8, 13, kNavy);
    }
    {  // title
        Cell c(p, 3);
        c.fill(1, 1, 9, 3, kNavy);
        c.fill(4, 3, 6, 12, kNavy);
        c.plus();
    }
    {  // combination: a switch in its frame
        Cell c(p, 4);
        c.box(0, 1, 10, 11, kWhite);
        c.box(2, 3, 8, 9, kLight, kGray);
        c.box(4, 4, 6, 8, kWhite, kBlack);
        c.plus();
    }
    {  // title sum
        Cell c(p, 5);
        c.fill(1, 1, 9, 2, kNavy);
        c.fill(1, 10, 9, 11, kNavy);
        c.line(2, 2, 5, 6, kNavy, 2);
        c.line(5, 6, 2, 10, kNavy, 2);
        c.plus();
    }
    {  // confirm changes
        Cell c(p, 6);
        c.line(2, 8, 5, 11, kGreen, 2);
        c.line(5, 11, 13, 3, kGreen, 2);
    }
    {  // cut
        Cell c(p, 7);
        c.line(5, 1, 9, 9, kBlack, 1);
        c.line(10, 1, 6, 9, kBlack, 1);
        c.ellipse(2, 9, 4, 4, kWhite, QColor(192, 0, 0));
        c.ellipse(9, 9, 4, 4, kWhite, QColor(192, 0, 0));
    }
    {  // copy
        Cell c(p, 8);
        c.page(1, 1, 9, 10);
        // The second page is drawn later, so it covers part of the first and seems to lie in front
        // of it.
        c.page(6, 5, 14, 14);
    }
    {  // paste
        Cell c(p, 9);
        c.box(1, 2, 11, 14, kBrown);
        c.box(4, 1, 8, 3, kLight);
        c.page(7, 6, 14, 14);
    }
    {  // print preview
        Cell c(p, 10);
        c.page(1, 1, 10, 14);
        c.line(11, 11, 14, 14, kBlack, 2);
        c.ellipse(6, 5, 6, 6, QColor(200, 230, 255));
    }
    {  // print
        Cell c(p, 11);
        c.box(4, 1, 11, 6, kWhite);
        c.box(1, 6, 14, 11, kLight);
        c.fill(11, 8, 12, 8, kGreen);
        c.box(4, 10, 11, 14, kWhite);
    }
    {  // project data
        Cell c(p, 12);
        c.box(1, 2, 14, 13, kWhite);
        c.fill(1, 2, 14, 4, kNavy);
        c.line(3, 7, 12, 7, kGray);
        c.line(3, 9, 10, 9, kGray);
        c.line(3, 11, 12, 11, kGray);
    }
    {  // single parts
        Cell c(p, 13);
        // Each row has a 3 x 3 square at y to y + 2 and a line on row y + 1, level with the
        // square's middle.
        for (int y : {2, 6, 10}) {
            c.fill(1, y, 3, y + 2, kNavy);
            c.line(5, y + 1, 14, y + 1, kBlack);
        }
    }
    {  // about
        Cell c(p, 14);
        c.ellipse(1, 0, 13, 13, kNavy, kNavy);
        c.fill(5, 3, 9, 4, kWhite);
        c.fill(9, 4, 10, 6, kWhite);
        c.fill(7, 6, 9, 7, kWhite);
        c.fill(7, 8, 8, 8, kWhite);
        c.fill(7, 10, 8, 11, kWhite);
    }
}

QFont pictureFont(int pixels)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

}  // namespace

QImage toolbarStrip()
{
    // 15 cells of 16 pixels give 240 x 15. RGB32 has no alpha; the background colour serves as the
    // mask instead.
    QImage strip(240, 15, QImage::Format_RGB32);
    strip.fill(toolbarBackground());
    QPainter p(&strip);
    // Without antialiasing, every pixel is either an exact palette colour or exactly the
    // background colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawToolbar(p);
    return strip;
}

QImage pricePicture(Price which)
{
    struct Look
    {
        const char *text;
        QColor background;
        bool struck;
    };
    const Look look = [which]() -> Look {
        switch (which) {
        case Price::Vat: return {"MwSt", QColor(0, 128, 64), false};
        case Price::NoVat: return {"MwSt", QColor(150, 150, 150), true};
        case Price::Purchase: return {"EK", QColor(0, 64, 160), false};
        case Price::Selling: return {"VK", QColor(192, 96, 0), false};
        case Price::List: return {"LP", QColor(80, 96, 128), false};
        case Price::None: return {"EUR", QColor(150, 150, 150), true};
        }
        // Reached only for a value outside the enum's cases: a gray badge with no text.
        return {"", kGray, false};
    }();
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath shape;
    // The half-pixel offset puts the one-pixel antialiased edge on pixel centres; the corners
    // outside the rounded shape stay white.
    shape.addRoundedRect(QRectF(0.5, 0.5, 31, 15), 3, 3);
    p.fillPath(shape, look.background);
    p.setPen(kWhite);
    p.setFont(pictureFont(10));
    p.drawText(QRect(0, 0, 32, 16), Qt::AlignCenter, QString::fromLatin1(look.text));
    if (look.struck) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        // A red 2-pixel stroke from lower left to upper right, across the text; it is drawn only
        // for NoVat and None.
        p.drawLine(4, 13, 28, 3);
    }
    return image;
}

QImage brandingBitmap()
{
    QImage image(400, 170, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The gradient runs diagonally from the top left to the bottom right corner and covers the
    // whole image, so the image needs no fill first.
    QLinearGradient sky(0, 0, 400, 170);
    sky.setColorAt(0, QColor(16, 40, 96));
    sky.setColorAt(1, QColor(12, 112, 140));
    p.fillRect(image.rect(), sky);

    // A socket outlet in its frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 240));
    // The socket is centred at (330, 78): the frame runs 282 + 48, 30 + 48, and the disc 297 + 33,
    // 45 + 33. The holes' centres at 317 and 343 lie 13 to either side, and the clips at x 326 to
    // 334 are centred on 330.
    p.drawRoundedRect(QRectF(282, 30, 96, 96), 14, 14);
    p.setBrush(QColor(215, 215, 210));
    p.drawEllipse(QRectF(297, 45, 66, 66));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QRectF(312, 72, 10, 10));
    p.drawEllipse(QRectF(338, 72, 10, 10));
    p.setBrush(QColor(180, 180, 175));
    p.drawRect(QRectF(326, 47, 8, 10));
    p.drawRect(QRectF(326, 99, 8, 10));

    p.setPen(kWhite);
    p.setFont(pictureFont(44));
    // A QPoint gives the text's baseline, so the title sits on y 78.
    p.drawText(QPoint(24, 78), QStringLiteral("Varnex"));
    QFont sub = pictureFont(15);
    sub.setBold(false);
    p.setFont(sub);
    p.setPen(QColor(220, 235, 245));
    p.drawText(QPoint(26, 104), QStringLiteral("Elektroplanung und Kalkulation"));
    sub.setPixelSize(11);
    p.setFont(sub);
    p.setPen(QColor(170, 200, 220));
    p.drawText(QPoint(26, 150), QStringLiteral("Schalter - Steckdosen - Rahmen - Leuchten"));
    return image;
}

QImage brandingIcon()
{
    // Premultiplied ARGB filled with transparent, so the corners outside the rounded square stay
    // transparent in the PNG.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 64, 120));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setBrush(QColor(245, 245, 240));
    p.drawEllipse(QRectF(6, 6, 20, 20));
    p.setBrush(QColor(40, 40, 40));
    // The holes' centres at 12.5 and 19.5 lie 3.5 either side of the disc's centre (16, 16).
    p.drawEllipse(QRectF(10.5, 14, 4, 4));
    p.drawEllipse(QRectF(17.5, 14, 4, 4));
    return image;
}

QImage clickHere()
{
    QImage image(96, 32, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 225));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the one-pixel frame on the outermost pixel ring, columns 0 and
    // 95.
    p.drawRect(QRectF(0.5, 0.5, 95, 31));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    // The tip is at (4, 16), the head's back edge at x 16, and the shaft covers rows 12 to 20 out
    // to x 26, so the arrow is centred on row 16.
    const QPointF arrow[] = {{4, 16}, {16, 6}, {16, 12}, {26, 12}, {26, 20}, {16, 20}, {16, 26}};
    p.drawPolygon(arrow, 7);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(20, 20, 20));
    // The text box runs from x 30, past the arrow's end at 26, to 94, inside the frame; the line
    // break gives two centred lines.
    p.drawText(QRect(30, 0, 64, 32), Qt::AlignCenter, QStringLiteral("Hier\nklicken!"));
    return image;
}

}  // namespace pictures
