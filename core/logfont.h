#pragma once
// A font as the print forms store it: every field of a Windows LOGFONT, kept
// whole so that each one survives reading and writing a form. `lfHeight` holds
// points, not device units; a device font is made from it only to draw.
//
// A default-constructed LogFont is the form file's default font: Arial, 10
// points, normal weight, default character set, quality 2.

#include <QString>

#include <cstdint>

struct LogFont
{
    // The face-name field holds 32 characters with its terminator.
    static constexpr int kMaxFaceNameLength = 31;

    std::int32_t lfHeight = 10;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 1;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 2;
    std::uint8_t lfPitchAndFamily = 0;
    QString lfFaceName = QStringLiteral("Arial");

    // The same font: all thirteen numbers equal and the face names equal with
    // regard to case ("arial" is another font than "Arial").
    friend bool operator==(const LogFont &, const LogFont &) = default;
};
