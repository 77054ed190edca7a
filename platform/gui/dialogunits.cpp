/*
 * Converts template dialog units to pixels from a font's average width and height, and maps a
 * template's font name to a font this platform has.
 */
#include "platform/gui/dialogunits.h"

#include "platform/resourcescript.h"

#include <QFontMetrics>

namespace platform {

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const qint64 product = qint64(a) * b;
    // half carries the sign of the result, so the doubled quotient rounds away from zero.
    // mulDiv(3, 1, 2) is (6 + 2) / 4 = 2, and mulDiv(-3, 1, 2) is (-6 - 2) / 4 = -2.
    const qint64 half = (product < 0) != (c < 0) ? -qAbs(qint64(c)) : qAbs(qint64(c));
    return int((2 * product + half) / (2 * qint64(c)));
}

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52-letter width divided by 26 is twice the average, and (n + 1) / 2 rounds it. A width
    // of 364 gives 14 and then 7.
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = fm.height();
}

int DialogUnits::toPixelsX(int units) const
{
    return mulDiv(units, m_baseX, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return mulDiv(units, m_baseY, 8);
}

QRect DialogUnits::toPixels(int x, int y, int cx, int cy) const
{
    return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(cx), toPixelsY(cy));
}

QFont dialogFont(const DialogTemplate &t)
{
    static const QStringList windowsFaces = {
        QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2"), QStringLiteral("MS Sans Serif"),
        QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("Arial"),
        QStringLiteral("Segoe UI"),
    };
    QFont font(windowsFaces.contains(t.fontFace, Qt::CaseInsensitive) ? QStringLiteral("Liberation Sans") : t.fontFace);
    font.setPointSize(t.fontPointSize);
    return font;
}

}  // namespace platform
