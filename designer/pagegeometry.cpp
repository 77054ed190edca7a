/*
 * Converts form lengths in tenths of a millimetre to view pixels and back for one resolution and
 * zoom, and builds drag moves, resizes and hit tests on site objects from these conversions. Every
 * result passes through truncated(), so it rounds towards zero, stays within int range, and turns
 * NaN into 0. The constructor clamps the zoom once, and the static Clamped and Stepped keep any
 * zoom a caller holds within the same bounds. HitObject tries objects in vector order.
 */
#include "designer/pagegeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A tenth of a millimetre counted as 1/250 inch. At 96 dpi and zoom 1, one tenth is 0.384 pixels,
// so 2100 tenths become trunc(806.4) = 806.
constexpr double kTenthsToInch = 0.004;

// Truncation towards zero, held to what an int can take: a hand-made form
// may hold any 32-bit length and zoom.
int truncated(double value)
{
    // NaN would survive the clamp, and turning it into an int is undefined, so it is caught first.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

}  // namespace

PageGeometry::PageGeometry(int dpiX, int dpiY, double zoom) : m_dpiX(dpiX), m_dpiY(dpiY), m_zoom(Clamped(zoom))
{
}

int PageGeometry::ToPixels(int tenths) const
{
    return truncated(double(tenths) * m_dpiX * kTenthsToInch * m_zoom);
}

int PageGeometry::FromPixels(int pixels) const
{
    // A zero or negative resolution would divide by zero or flip signs, so it yields 0 instead.
    if (m_dpiX <= 0)
        return 0;
    // At 96 dpi and zoom 1, 96 pixels become 96 / 0.384 = 250 tenths.
    return truncated(double(pixels) / (m_dpiX * kTenthsToInch) / m_zoom);
}

FormRect PageGeometry::ToPixels(const FormRect &rect) const
{
    return {ToPixels(rect.left), ToPixels(rect.top), ToPixels(rect.right), ToPixels(rect.bottom)};
}

QSize PageGeometry::ScrollSize(int width, int height) const
{
    // Unlike the rectangle conversions, each axis uses its own resolution here.
    return {truncated(m_dpiX * kTenthsToInch * width * m_zoom), truncated(m_dpiY * kTenthsToInch * height * m_zoom)};
}

QPoint PageGeometry::FromPixels(const QPoint &pixels) const
{
    return {FromPixels(pixels.x()), FromPixels(pixels.y())};
}

FormRect PageGeometry::Moved(const FormRect &rect, const QPoint &delta) const
{
    // Each component of the drag is converted on its own. At 96 dpi and zoom 1, a one-pixel drag
    // is trunc(2.6) = 2 tenths.
    const int dx = FromPixels(delta.x());
    const int dy = FromPixels(delta.y());
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

FormRect PageGeometry::Resized(const FormRect &rect, const QPoint &delta) const
{
    const int right = rect.right + FromPixels(delta.x());
    const int bottom = rect.bottom + FromPixels(delta.y());
    // With left 100 and right 200, a drag of -500 pixels at 96 dpi gives right 200 - 1302 = -1102,
    // so the result runs from -1102 to 100.
    return {std::min(rect.left, right), std::min(rect.top, bottom), std::max(rect.left, right),
            std::max(rect.top, bottom)};
}

double PageGeometry::Clamped(double zoom)
{
    // The negated comparison is also true for NaN, which thus becomes the minimum.
    if (!(zoom >= kMinZoom))  // NaN too
        return kMinZoom;
    return std::min(zoom, kMaxZoom);
}

double PageGeometry::Stepped(double zoom, int steps)
{
    // Counted in millionths, so ten steps up and down come back exactly and
    // a typed 0.75 goes on as 0.85, 0.95, ...
    constexpr double kUnit = 1e6;
    // 0.75 rounds to 750000 millionths, and one step adds 100000, giving exactly 0.85. The input
    // is clamped before stepping and the result clamped again.
    return Clamped((std::round(Clamped(zoom) * kUnit) + steps * kUnit / 10) / kUnit);
}

bool Contains(const FormRect &pixels, const QPoint &point)
{
    return point.x() >= pixels.left && point.x() < pixels.right && point.y() >= pixels.top
           && point.y() < pixels.bottom;
}

std::optional<std::size_t> HitObject(const std::vector<SiteObject> &objects, const PageGeometry &scale,
                                     const QPoint &point)
{
    // Objects are tried in vector order, so of overlapping objects the earliest one wins.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (Contains(scale.ToPixels(objects[i].Rect), point))
            return i;
    return std::nullopt;
}
