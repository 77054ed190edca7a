#include "designer/gui/fontchooser.h"

#include <QFontDialog>

#include <algorithm>
#include <cmath>

QFont FontForDialog(const LogFont &font)
{
    QFont qfont(font.lfFaceName);
    qfont.setPointSize(std::clamp(font.lfHeight, 1, 1000));
    qfont.setWeight(QFont::Weight(font.lfWeight <= 0 ? 400 : std::clamp(int(font.lfWeight), 1, 1000)));
    qfont.setItalic(font.lfItalic != 0);
    qfont.setUnderline(font.lfUnderline != 0);
    qfont.setStrikeOut(font.lfStrikeOut != 0);
    return qfont;
}

LogFont LogFontFromChosen(const QFont &chosen, const LogFont &base)
{
    LogFont font = base;
    font.lfFaceName = chosen.family().left(LogFont::kMaxFaceNameLength);
    // Tenths of a point divided by ten: the fraction of a point is dropped.
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pointSize();
    font.lfHeight = int(std::lround(points * 10.0)) / 10;
    font.lfWeight = int(chosen.weight());
    font.lfItalic = chosen.italic() ? 1 : 0;
    font.lfUnderline = chosen.underline() ? 1 : 0;
    font.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    return font;
}

std::optional<LogFont> ChooseFont(QWidget *parent, const LogFont &font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, FontForDialog(font), parent);
    if (!ok)
        return std::nullopt;
    return LogFontFromChosen(chosen, font);
}
