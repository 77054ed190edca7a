#include "print/gui/devicefont.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QString deviceFace(const QString &face)
{
    static const QHash<QString, QString> metricCompatible = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return metricCompatible.value(face.trimmed().toLower(), face);
}

}  // namespace

int PointsToPixels(int points, int dpi)
{
    const std::int64_t product = std::int64_t(points) * dpi;
    const std::int64_t magnitude = (std::llabs(product) + 36) / 72;
    return int(std::clamp<std::int64_t>(product < 0 ? -magnitude : magnitude, -100000, 100000));
}

QFont DeviceFont(const LogFont &font, int dpi)
{
    QFont device(deviceFace(font.lfFaceName));
    // A form's height is positive points; Windows took a negative value as
    // the character height too.
    device.setPixelSize(std::max(1, std::abs(PointsToPixels(font.lfHeight, dpi))));
    // LOGFONT weights and Qt's share the scale 100 (thin) to 900 (black); 0 is normal.
    device.setWeight(QFont::Weight(font.lfWeight <= 0 ? 400 : std::clamp(int(font.lfWeight), 1, 1000)));
    device.setItalic(font.lfItalic != 0);
    device.setUnderline(font.lfUnderline != 0);
    device.setStrikeOut(font.lfStrikeOut != 0);
    device.setStyleHint(QFont::SansSerif, QFont::PreferOutline);
    return device;
}
