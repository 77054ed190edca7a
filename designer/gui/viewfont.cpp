#include "designer/gui/viewfont.h"

#include "print/gui/devicefont.h"

#include <algorithm>
#include <cmath>

QFont ViewFont(const LogFont &font, double zoom)
{
    // The device font of a 72-dpi device takes a point for a pixel.
    constexpr int kPointsAsPixels = 72;
    LogFont scaled = font;
    scaled.lfHeight = int(std::clamp(std::trunc(std::abs(double(font.lfHeight)) * zoom), 1.0, 2000.0));
    return DeviceFont(scaled, kPointsAsPixels);
}
