#pragma once
// The canvas on a QPainter: printer pages, the preview, PDF files and
// images. Fonts come from DeviceFont at the given vertical resolution and
// are measured on the device, so layout and drawing agree. The layout runs
// before any painter exists (a job that fails then leaves no empty page
// behind); drawing needs an active painter on the same device, whose origin
// is the printable area's top-left corner. Without one, drawing does nothing.
//
// Pictures are read with the format taken from their content, at most
// kMaxPicturePixels pixels; transparency and alpha are put on white. A
// picture is drawn with the pixels its box shows: on paper (a printer, a PDF
// file, the preview of either) kPicturePpi per inch of the box, elsewhere
// the box's own pixels, and never more than the file has.
//
// A view that shows the pages scaled down (the preview) would drop lines
// thinner than its own pixels: for it, SetShownScaled keeps every line at
// least one pixel of the view wide.

#include "print/printcanvas.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

class CPainterCanvas : public CPrintCanvas
{
public:
    static constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;
    static constexpr int kMaxPictureSide = 32768;
    static constexpr int kPicturePpi = 300;

    // Not owned. `dpiX` and `dpiY` are the device's pixels per inch.
    CPainterCanvas(QPaintDevice &device, int dpiX, int dpiY);

    // The painter active on the device from now on; null stops drawing.
    void SetPainter(QPainter *painter);
    // The drawing is shown scaled, at any zoom (off: printed as it is).
    void SetShownScaled(bool scaled) { m_shownScaled = scaled; }

    int DpiX() const override { return m_dpiX; }
    int DpiY() const override { return m_dpiY; }
    void SetFonts(const std::vector<LogFont> &fonts) override;
    void SelectFont(int index) override;
    int TextWidth(QStringView line) override;
    int LineHeight() override;
    void DrawTextLine(int x, int y, QStringView line) override;
    void DrawLine(int left, int right, int y, int penWidth) override;
    void DrawPicture(const QString &path, const DeviceRect &rect) override;

private:
    // The size a picture of `source` pixels is drawn with into `box`.
    QSize ShownPictureSize(const QSize &source, const DeviceRect &box) const;

    struct Font
    {
        QFont font;
        QFontMetrics metrics;
    };

    QPaintDevice &m_device;
    QPainter *m_painter = nullptr;
    int m_dpiX;
    int m_dpiY;
    std::vector<Font> m_fonts;
    std::size_t m_font = 0;
    bool m_shownScaled = false;
};
