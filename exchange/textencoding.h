#pragma once
// The 8-bit encodings the text and GAEB exports offer, in the order of their
// encoding choice ("OEM", "ANSI").

#include <QByteArray>
#include <QStringView>

enum class TextEncoding : int {
    Oem = 0,   // code page 850
    Ansi = 1,  // Windows-1252
};

// `text` composed (NFC) and encoded; a character without a byte becomes "?"
// and clears `allMapped`.
QByteArray EncodeExportText(QStringView text, TextEncoding encoding, bool *allMapped);
