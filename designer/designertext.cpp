/*
 * Formats the designer's texts: the pass-through translation hook, orientation names, font labels
 * with style marks, and values made single-line for form files.
 */
#include "designer/designertext.h"

#include "platform/stringformat.h"

QString DesignerText(QStringView text)
{
    return text.toString();
}

QString OrientationText(int adjust)
{
    switch (adjust) {
    case 0: return DesignerText(u"left");
    case 1: return DesignerText(u"right");
    default: return QString();
    }
}

QString FontStyleMarks(const LogFont &font)
{
    // A weight of 700 or more counts as bold; 600 gets no mark.
    constexpr int kBold = 700;
    QString marks;
    if (font.lfWeight >= kBold)
        marks += u',' + DesignerText(u"B");
    if (font.lfUnderline)
        marks += u',' + DesignerText(u"U");
    if (font.lfItalic)
        marks += u',' + DesignerText(u"I");
    return marks;
}

QString FontLabel(const LogFont &font)
{
    return platform::sformat(u"%s %d", font.lfFaceName, font.lfHeight) + FontStyleMarks(font);
}

QString OneLineValue(QString value)
{
    const QString lineBreak = QStringLiteral("#BR#");
    // CR LF is replaced first, so the pair becomes one placeholder, not two.
    value.replace(QStringLiteral("\r\n"), lineBreak);
    value.replace(u'\n', lineBreak);
    value.replace(u'\r', lineBreak);
    return value;
}
