#pragma once
// Dialog units: template coordinates scaled by the dialog font. A horizontal
// unit is a quarter of the font's average character width, a vertical unit
// an eighth of its height, as the Windows dialog manager computes them:
// average width = (width of "A".."Z" "a".."z" / 26 + 1) / 2, height = the
// font's full height, pixels = MulDiv(units, base, 4 or 8).

#include <QFont>
#include <QRect>

namespace platform {

struct DialogTemplate;

class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int cx, int cy) const;

private:
    int m_baseX;
    int m_baseY;
};

// Rounds a * b / c to the nearest integer, halves away from zero; 0 when c is 0.
int mulDiv(int a, int b, int c);

// The font a template names, its point size kept; the Windows dialog faces
// ("MS Shell Dlg", "MS Sans Serif", "Tahoma", "Arial" ...) become Liberation
// Sans, which has Arial's metrics.
QFont dialogFont(const DialogTemplate &t);

}  // namespace platform
