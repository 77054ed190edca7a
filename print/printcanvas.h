#pragma once
// What the page layout draws on: a printer page, a preview page, a PDF page,
// an image, or a recording for the tests. The layout measures and draws
// through the same calls, so a line lands on the page the layout gave it.
//
// All coordinates are device pixels with the origin at the printable area's
// top-left corner. Text is measured and drawn one line at a time in the
// selected font; word breaking lives above the canvas (CTextBox) so that
// every canvas breaks a text at the same places.

#include "core/logfont.h"

#include <QString>
#include <QStringView>

#include <vector>

// A rectangle in device pixels; right and bottom lie outside it.
struct DeviceRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const DeviceRect &, const DeviceRect &) = default;
};

class CPrintCanvas
{
public:
    virtual ~CPrintCanvas();

    // Pixels per inch of the device.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;

    // The job's fonts, made from form fonts whose lfHeight holds points: the
    // device font is -MulDiv(points, DpiY, 72) pixels high. Replaces the
    // fonts of an earlier job and selects font 0. A job lays out and draws
    // with at least one font; an empty list lets go of the fonts when it ends.
    virtual void SetFonts(const std::vector<LogFont> &fonts) = 0;
    // An index within the fonts given last; anything else selects font 0.
    virtual void SelectFont(int index) = 0;

    // Width in pixels of one line of text (no line breaks) in the selected font.
    virtual int TextWidth(QStringView line) = 0;
    // Height of one line of the selected font, the distance from one line's top to the next.
    virtual int LineHeight() = 0;
    // One line of text with its top-left corner at (x, y), not clipped.
    virtual void DrawTextLine(int x, int y, QStringView line) = 0;
    // A solid black horizontal line from `left` to `right` whose pen reaches
    // `penWidth` pixels down from `y` (0 draws the thinnest line the device has).
    virtual void DrawLine(int left, int right, int y, int penWidth) = 0;
    // The picture file stretched into the rectangle; a file that does not
    // decode as a picture leaves the rectangle empty.
    virtual void DrawPicture(const QString &path, const DeviceRect &rect) = 0;
};
