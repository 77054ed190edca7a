#include "designer/gui/viewfont.h"

#include <algorithm>
#include <cmath>

QFont ViewFont(const LogFont &font, double zoom)
{
    QFont view(font.lfFaceName);
    view.setPixelSize(int(std::clamp(std::trunc(std::abs(double(font.lfHeight)) * zoom), 1.0, 2000.0)));
    view.setWeight(QFont::Weight(font.lfWeight <= 0 ? 400 : std::clamp(int(font.lfWeight), 1, 1000)));
    view.setItalic(font.lfItalic != 0);
    view.setUnderline(font.lfUnderline != 0);
    view.setStrikeOut(font.lfStrikeOut != 0);
    return view;
}
