/*
 * Stores string text as a `QString` together with a flag that picks the 8-bit or the UTF-16 form.
 * Assignment cuts the text to the form's maximum, and writing either narrows each unit to a byte
 * or stores it as a little-endian 16-bit unit.
 */
#include "exchange/biffstrings.h"

#include <QtEndian>

void BiffStringCharacters::Assign8Bit(QByteArrayView text, qsizetype maxCharacters)
{
    // The cut counts bytes. `fromLatin1` turns each byte into one code unit below 256, so
    // narrowing in `WriteCharacters` gives the same bytes back.
    m_text = QString::fromLatin1(text.first(std::min(text.size(), maxCharacters)));
    m_utf16 = false;
}

void BiffStringCharacters::AssignUtf16(QStringView text, qsizetype maxCharacters)
{
    // For example, a 300-unit text cut to 255 whose unit 254 is a high surrogate and unit 255 a
    // low one keeps 254 units.
    qsizetype count = std::min(text.size(), maxCharacters);
    // Never keep the first half of a surrogate pair whose second half is cut off.
    if (count < text.size() && count > 0 && text[count - 1].isHighSurrogate() && text[count].isLowSurrogate())
        --count;
    m_text = text.left(count).toString();
    m_utf16 = true;
}

quint64 BiffStringCharacters::WriteCharacters(uchar *out, qsizetype first, qsizetype count) const
{
    // This reads the `QString` storage directly, one UTF-16 unit per character.
    const char16_t *chars = reinterpret_cast<const char16_t *>(m_text.constData()) + first;
    if (m_utf16) {
        for (qsizetype i = 0; i < count; ++i)
            qToLittleEndian<quint16>(chars[i], out + 2 * i);
        return quint64(count) * 2;
    }
    // The 8-bit form keeps only the low byte of each unit.
    for (qsizetype i = 0; i < count; ++i)
        out[i] = uchar(chars[i]);
    return quint64(count);
}

quint64 BiffShortString::Write(uchar *out) const
{
    // The count fits in one byte because assignment caps short strings at 255 characters.
    out[0] = uchar(CharacterCount());
    out[1] = Flags();
    return 2 + WriteCharacters(out + 2, 0, CharacterCount());
}

void BiffLongString::WriteHeader(uchar *out) const
{
    // Assignment caps long strings at 65535 characters, so the 16-bit count holds the full count.
    qToLittleEndian<quint16>(quint16(CharacterCount()), out);
    out[2] = Flags();
}

quint64 BiffLongString::Write(uchar *out) const
{
    WriteHeader(out);
    return HeaderSize + WriteCharacters(out + HeaderSize, 0, CharacterCount());
}
