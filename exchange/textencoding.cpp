#include "exchange/textencoding.h"

#include "platform/textcodec.h"

#include <QString>

QByteArray EncodeExportText(QStringView text, TextEncoding encoding, bool *allMapped)
{
    // "e" with a combining accent is one character of both code pages.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    if (encoding == TextEncoding::Ansi)
        return platform::toWindows1252(composed, '?', allMapped);
    return platform::toCodePage850(composed, '?', allMapped);
}
