#pragma once
// Text encodings of the stored formats and the case rules of the file formats.
//
// "ANSI" throughout the system means Windows-1252 with Windows' own table: the
// five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the code points
// of the same value, so every byte converts and converts back unchanged.
// Conversions towards 8 bits never use best-fit mappings: a character without
// an exact form becomes the caller's replacement byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

QString fromWindows1252(QByteArrayView bytes);

// `allMapped` (optional) is set to false when at least one character was replaced.
// With `composeFirst`, combining sequences are composed (NFC) before the
// conversion, so "e" + U+0301 becomes the single byte 0xE9.
QByteArray toWindows1252(QStringView text, char replacement, bool *allMapped = nullptr,
                         bool composeFirst = false);

// The NUL-terminated text in Windows-1252 (composed first) with its
// terminator in a new buffer of 2 x (length + 1) bytes, "x" for characters
// the code page lacks: the 8-bit conversion the original handed to callers
// that free the buffer with std::free. 0 all converted, 1 some replaced, -1
// no text (`out` null).
int wideToAnsi(const char16_t *text, char **out);

// Code page 850, the "OEM" code page of the text exports: every byte has a
// character; characters without a byte become `replacement`.
QString fromCodePage850(QByteArrayView bytes);
QByteArray toCodePage850(QStringView text, char replacement, bool *allMapped = nullptr);

// Latin-1: each byte is the code unit of the same value (the C runtime's
// conversion in its default locale). Characters above U+00FF become `replacement`.
QString fromLatin1(QByteArrayView bytes);
QByteArray toLatin1(QStringView text, char replacement, bool *allMapped = nullptr);

// UTF-16LE without byte-order mark; an odd trailing byte is ignored.
QString fromUtf16LE(QByteArrayView bytes);
QByteArray toUtf16LE(QStringView text);

// Invalid UTF-8 sequences become U+FFFD.
QString fromUtf8(QByteArrayView bytes);
QByteArray toUtf8(QStringView text);

// Case rules "without regard to the case of A to Z": only the 26 ASCII
// letters fold; umlauts and every other character compare exactly.
constexpr char16_t foldAZ(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
bool equalsNoCaseAZ(QStringView a, QStringView b);
int compareNoCaseAZ(QStringView a, QStringView b);  // <0, 0, >0
qsizetype indexOfNoCaseAZ(QStringView haystack, QStringView needle, qsizetype from = 0);
bool startsWithNoCaseAZ(QStringView text, QStringView prefix);

}  // namespace platform
