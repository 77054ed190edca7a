#include "print/gui/paintercanvas.h"

#include "print/gui/devicefont.h"

#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

CPainterCanvas::CPainterCanvas(QPaintDevice &device, int dpiX, int dpiY)
    : m_device(device), m_dpiX(dpiX), m_dpiY(dpiY)
{
}

void CPainterCanvas::SetPainter(QPainter *painter)
{
    m_painter = painter;
    SelectFont(int(m_font));
}

void CPainterCanvas::SetFonts(const std::vector<LogFont> &fonts)
{
    m_fonts.clear();
    for (const LogFont &logFont : fonts) {
        const QFont font = DeviceFont(logFont, m_dpiY);
        m_fonts.push_back(Font{font, QFontMetrics(font, &m_device)});
    }
    SelectFont(0);
}

void CPainterCanvas::SelectFont(int index)
{
    m_font = index >= 0 && std::size_t(index) < m_fonts.size() ? std::size_t(index) : 0;
    if (m_painter && !m_fonts.empty())
        m_painter->setFont(m_fonts[m_font].font);
}

int CPainterCanvas::TextWidth(QStringView line)
{
    return m_fonts.empty() ? 0 : m_fonts[m_font].metrics.horizontalAdvance(line.toString());
}

int CPainterCanvas::LineHeight()
{
    return m_fonts.empty() ? 0 : m_fonts[m_font].metrics.height();
}

void CPainterCanvas::DrawTextLine(int x, int y, QStringView line)
{
    if (!m_painter || m_fonts.empty())
        return;
    m_painter->setPen(Qt::black);
    m_painter->drawText(x, y + m_fonts[m_font].metrics.ascent(), line.toString());
}

void CPainterCanvas::DrawLine(int left, int right, int y, int penWidth)
{
    if (!m_painter)
        return;
    const QRect line(std::min(left, right), y, std::abs(right - left), std::max(1, penWidth));
    m_painter->fillRect(line, Qt::black);
    // A pen of width 0 draws one whole pixel of whatever device the page is
    // shown on; through the middle of the line it lands on the pixel row the
    // rectangle fills, if it fills one.
    if (m_shownScaled) {
        m_painter->setPen(QPen(Qt::black, 0));
        const double middle = line.top() + line.height() / 2.0;
        m_painter->drawLine(QLineF(line.left(), middle, line.left() + line.width(), middle));
    }
}

void CPainterCanvas::DrawPicture(const QString &path, const DeviceRect &rect)
{
    if (!m_painter)
        return;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64(size.width()) * size.height() > kMaxPicturePixels)
        return;
    QImage picture = reader.read();
    if (picture.isNull())
        return;
    // A PDF file keeps every pixel it is given, however small its box.
    if (const QSize shown = ShownPictureSize(picture.size(), rect); shown != picture.size())
        picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Transparent pixels and the alpha channel blend against white.
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter blend(&onWhite);
        blend.drawImage(0, 0, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    m_painter->drawImage(QRect(rect.left, rect.top, rect.Width(), rect.Height()), onWhite);
}

QSize CPainterCanvas::ShownPictureSize(const QSize &source, const DeviceRect &box) const
{
    // A printer's or a PDF file's pixels per inch say nothing of the paper's:
    // their pages take pictures at a resolution of their own.
    const bool paper = dynamic_cast<const QPagedPaintDevice *>(&m_device) != nullptr;
    const auto side = [paper](int sourcePixels, int boxPixels, int dpi) {
        const double needed = paper && dpi > 0 ? std::ceil(std::abs(double(boxPixels)) * kPicturePpi / dpi)
                                               : std::abs(double(boxPixels));
        return int(std::clamp(needed, 1.0, double(std::max(1, sourcePixels))));
    };
    return {side(source.width(), box.Width(), m_dpiX), side(source.height(), box.Height(), m_dpiY)};
}
