/*
 * Implements single-byte codecs through lookup tables and one shared encoder, plus UTF-16LE,
 * Latin-1 and UTF-8 conversions and case comparisons that fold only A to Z. Decoding indexes a
 * table directly with the byte. Encoding passes to1252Byte, to850Byte or a Latin-1 lambda to
 * toSingleBytes; each answers a byte or -1, and toSingleBytes appends that byte or the replacement
 * and records whether anything was replaced. The NoCaseAZ functions build on compareNoCaseAZ, and
 * wideToAnsi chains composition, Windows-1252 encoding and a malloc'd, NUL-terminated copy for C
 * callers.
 */
#include "platform/textcodec.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the unassigned ones keep their own value.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code units below 0x80 and from U+00A0 to U+00FF equal their byte. Anything else is searched
// linearly in the 32-entry table, so U+0081 maps to 0x81 (table index 1), while U+0080 gives -1
// because index 0 holds a different character.
int to1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == c)
            return 0x80 + i;
    return -1;
}

// Bytes 0x80 to 0xFF of code page 850 (DOS Latin-1), the "OEM" code page of
// Western European Windows installations.
constexpr std::array<char16_t, 128> kHigh850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Code page 850 shares only ASCII with Unicode, so every code unit from 0x80 up is searched in all
// 128 entries; one absent from the table gives -1.
int to850Byte(char16_t c)
{
    if (c < 0x80)
        return c;
    for (int i = 0; i < 128; ++i)
        if (kHigh850[i] == c)
            return 0x80 + i;
    return -1;
}

// One byte per character; `byteOf` answers -1 for a character without a form.
template <typename ByteOf>
QByteArray toSingleBytes(QStringView text, char replacement, bool *allMapped, ByteOf byteOf)
{
    // `all` is written back only at the end, so allMapped reflects the whole text and is untouched
    // when the caller passes null.
    bool all = true;
    QByteArray out;
    // text.size() is an upper bound, since each code unit yields at most one byte.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = byteOf(c);
        if (b >= 0) {
            out.append(char(b));
            continue;
        }
        all = false;
        out.append(replacement);
        // A surrogate pair is one character: one replacement for both halves.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    if (allMapped)
        *allMapped = all;
    return out;
}

}  // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    // Each byte becomes exactly one UTF-16 code unit, so the string is sized once and filled
    // without growing.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only 0x80..0x9F need the table; every other byte equals its code point, e.g. 0xE4 gives
        // U+00E4.
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh1252[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toWindows1252(QStringView text, char replacement, bool *allMapped, bool composeFirst)
{
    QString composed;
    if (composeFirst) {
        // The normalized copy lives in `composed` because `text` is only a view and must point at
        // storage that outlives the encoding.
        composed = text.toString().normalized(QString::NormalizationForm_C);
        text = composed;
    }
    return toSingleBytes(text, replacement, allMapped, to1252Byte);
}

QString fromCodePage850(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Every byte from 0x80 up is looked up at index b - 0x80, e.g. 0x84 reads entry 4.
        d[i] = QChar(b >= 0x80 ? kHigh850[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toCodePage850(QStringView text, char replacement, bool *allMapped)
{
    return toSingleBytes(text, replacement, allMapped, to850Byte);
}

QString fromLatin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray toLatin1(QStringView text, char replacement, bool *allMapped)
{
    // Latin-1 needs no table: a code unit up to 0xFF is its own byte, and anything higher gets the
    // replacement.
    return toSingleBytes(text, replacement, allMapped, [](char16_t c) { return c <= 0xFF ? int(c) : -1; });
}

QString fromUtf16LE(QByteArrayView bytes)
{
    // Integer division drops an odd last byte: 5 bytes give 2 characters.
    const qsizetype n = bytes.size() / 2;
    QString out(n, Qt::Uninitialized);
    QChar *d = out.data();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    // Low byte first; reading through unsigned char keeps bytes above 0x7F from sign-extending.
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    return out;
}

QByteArray toUtf16LE(QStringView text)
{
    // The output is always twice the code-unit count; surrogate halves are written like any other
    // unit.
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        d[2 * i] = char(c & 0xFF);
        d[2 * i + 1] = char(c >> 8);
    }
    return out;
}

QString fromUtf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

QByteArray toUtf8(QStringView text)
{
    return text.toUtf8();
}

int compareNoCaseAZ(QStringView a, QStringView b)
{
    // Folded code units are compared up to the shorter length and the first difference decides; if
    // none differs, the shorter text sorts first.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldAZ(a[i].unicode());
        const char16_t y = foldAZ(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsNoCaseAZ(QStringView a, QStringView b)
{
    // The size check short-circuits before the character loop for texts of different length.
    return a.size() == b.size() && compareNoCaseAZ(a, b) == 0;
}

bool startsWithNoCaseAZ(QStringView text, QStringView prefix)
{
    // Only the first prefix.size() characters are compared; the length check keeps first() within
    // the text.
    return text.size() >= prefix.size() && equalsNoCaseAZ(text.first(prefix.size()), prefix);
}

qsizetype indexOfNoCaseAZ(QStringView haystack, QStringView needle, qsizetype from)
{
    // A negative start is treated as 0.
    if (from < 0)
        from = 0;
    // An empty needle matches at `from` unless `from` lies beyond the end.
    if (needle.isEmpty())
        return from <= haystack.size() ? from : -1;
    // Brute-force scan: each start position compares a needle-sized slice, stopping once the rest
    // of the haystack is shorter than the needle.
    for (qsizetype i = from; i + needle.size() <= haystack.size(); ++i)
        if (equalsNoCaseAZ(haystack.sliced(i, needle.size()), needle))
            return i;
    return -1;
}

int wideToAnsi(const char16_t *text, char **out)
{
    // Without a place for the result, -1 is returned and nothing is written. Otherwise `out` is
    // cleared first, so every failure path below leaves it null.
    if (!out)
        return -1;
    *out = nullptr;
    if (!text)
        return -1;
    const QStringView wide(text);
    // The buffer follows the 2 x (length + 1) contract however many bytes the conversion needs; a
    // 5-unit text gets 12 bytes.
    const std::size_t capacity = 2 * (std::size_t(wide.size()) + 1);
    bool allMapped = true;
    const QByteArray ansi = toWindows1252(wide, 'x', &allMapped, true);
    // Keeps the memcpy and the terminator within the fixed capacity.
    if (std::size_t(ansi.size()) + 1 > capacity)
        return -1;
    char *buffer = static_cast<char *>(std::malloc(capacity));
    if (!buffer)
        return -1;
    std::memcpy(buffer, ansi.constData(), std::size_t(ansi.size()));
    // The terminator goes right after the converted bytes; the rest of the capacity stays
    // uninitialized.
    buffer[ansi.size()] = '\0';
    *out = buffer;
    // The result reports replacement, not length: it is 1 as soon as any character became 'x'.
    return allMapped ? 0 : 1;
}

}  // namespace platform
