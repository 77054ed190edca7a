/*
 * Moves the red, green and blue bytes between COLORREF's 0x00BBGGRR layout and QColor. QColor's
 * alpha is not stored.
 */
#include "platform/gui/colorref.h"

namespace platform {

QColor toQColor(COLORREF value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

COLORREF toColorRef(const QColor &color)
{
    return COLORREF(color.red()) | COLORREF(color.green()) << 8 | COLORREF(color.blue()) << 16;
}

}  // namespace platform
