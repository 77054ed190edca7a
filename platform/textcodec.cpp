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

int to1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == c)
            return 0x80 + i;
    return -1;
}

// One byte per character; `byteOf` answers -1 for a character without a form.
template <typename ByteOf>
QByteArray toSingleBytes(QStringView text, char replacement, bool *allMapped, ByteOf byteOf)
{
    bool all = true;
    QByteArray out;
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
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh1252[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toWindows1252(QStringView text, char replacement, bool *allMapped, bool composeFirst)
{
    QString composed;
    if (composeFirst) {
        composed = text.toString().normalized(QString::NormalizationForm_C);
        text = composed;
    }
    return toSingleBytes(text, replacement, allMapped, to1252Byte);
}

QString fromLatin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray toLatin1(QStringView text, char replacement, bool *allMapped)
{
    return toSingleBytes(text, replacement, allMapped, [](char16_t c) { return c <= 0xFF ? int(c) : -1; });
}

QString fromUtf16LE(QByteArrayView bytes)
{
    const qsizetype n = bytes.size() / 2;
    QString out(n, Qt::Uninitialized);
    QChar *d = out.data();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    return out;
}

QByteArray toUtf16LE(QStringView text)
{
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
    return a.size() == b.size() && compareNoCaseAZ(a, b) == 0;
}

bool startsWithNoCaseAZ(QStringView text, QStringView prefix)
{
    return text.size() >= prefix.size() && equalsNoCaseAZ(text.first(prefix.size()), prefix);
}

qsizetype indexOfNoCaseAZ(QStringView haystack, QStringView needle, qsizetype from)
{
    if (from < 0)
        from = 0;
    if (needle.isEmpty())
        return from <= haystack.size() ? from : -1;
    for (qsizetype i = from; i + needle.size() <= haystack.size(); ++i)
        if (equalsNoCaseAZ(haystack.sliced(i, needle.size()), needle))
            return i;
    return -1;
}

int wideToAnsi(const char16_t *text, char **out)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (!text)
        return -1;
    const QStringView wide(text);
    const std::size_t capacity = 2 * (std::size_t(wide.size()) + 1);
    bool allMapped = true;
    const QByteArray ansi = toWindows1252(wide, 'x', &allMapped, true);
    if (std::size_t(ansi.size()) + 1 > capacity)
        return -1;
    char *buffer = static_cast<char *>(std::malloc(capacity));
    if (!buffer)
        return -1;
    std::memcpy(buffer, ansi.constData(), std::size_t(ansi.size()));
    buffer[ansi.size()] = '\0';
    *out = buffer;
    return allMapped ? 0 : 1;
}

}  // namespace platform
