#pragma once
// The designer's screen scale: a form length in tenths of a millimetre
// becomes trunc(v x dpi x 0.004 x zoom) pixels (a tenth of a millimetre
// counts as 1/250 inch), and back trunc(p / (dpi x 0.004) / zoom). Rectangles
// of objects and work areas use the horizontal resolution on both axes; the
// page's scroll size uses each axis's own.
//
// Pixel rectangles are FormRects too: left and top inside, right and bottom
// outside, as hit tests count them.

#include "core/formlayout.h"

#include <QPoint>
#include <QSize>

#include <optional>
#include <vector>

class PageGeometry
{
public:
    // The zoom stays between these: below 0.1 nothing could be placed, and
    // above 10 an A4 page would take a view of some 8000 by 11000 pixels.
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 10.0;
    // Lengths typed in whole millimetres (page size, row distances) stay at
    // or below this, so their tenths fit the form's 32-bit numbers.
    static constexpr int kMaxTypedMillimetres = 100000;

    PageGeometry(int dpiX, int dpiY, double zoom);

    int ToPixels(int tenths) const;
    int FromPixels(int pixels) const;
    FormRect ToPixels(const FormRect &rect) const;
    // The page of Width x Height tenths of a millimetre in pixels.
    QSize ScrollSize(int width, int height) const;
    // A point in view pixels as form coordinates.
    QPoint FromPixels(const QPoint &pixels) const;

    // The rectangle moved by a drag of `delta` view pixels; no movement, no change.
    FormRect Moved(const FormRect &rect, const QPoint &delta) const;
    // The right and bottom edges moved by the drag, the edges then put in
    // order, so a drag past the top-left corner keeps a positive size.
    FormRect Resized(const FormRect &rect, const QPoint &delta) const;

    // The zoom `steps` tenths up (or down), within the bounds.
    static double Stepped(double zoom, int steps);
    // Within the bounds; a zoom inside them stays as it is.
    static double Clamped(double zoom);

private:
    int m_dpiX;
    int m_dpiY;
    double m_zoom;
};

// The point lies in the pixel rectangle (left and top edges in, right and bottom out).
bool Contains(const FormRect &pixels, const QPoint &point);
// The first object whose pixel rectangle holds the point.
std::optional<std::size_t> HitObject(const std::vector<SiteObject> &objects, const PageGeometry &scale,
                                     const QPoint &point);
