#pragma once
// Windows colour values (COLORREF, 0x00BBGGRR) as the scheme and the forms
// store them, and the one conversion to and from QColor: 0x0000FF is red.

#include <QColor>

#include <cstdint>

using COLORREF = std::uint32_t;

namespace platform {

// The low three bytes are red, green and blue; the high byte is ignored.
QColor toQColor(COLORREF value);
COLORREF toColorRef(const QColor &color);

}  // namespace platform
