/*
 * Keeps every draw call in the public lists and answers metrics from the selected font alone, so
 * layouts come out the same on any machine.
 */
#include "print/recordingcanvas.h"

#include <cstdint>
#include <cstdlib>

void CRecordingCanvas::SetFonts(const std::vector<LogFont> &fonts)
{
    Fonts = fonts;
    m_font = 0;
}

void CRecordingCanvas::SelectFont(int index)
{
    // An index outside the fonts falls back to 0, which keeps LineHeight's lookup in range
    // whenever fonts exist.
    m_font = index >= 0 && std::size_t(index) < Fonts.size() ? index : 0;
}

int CRecordingCanvas::FontPixels(int points) const
{
    // MulDiv rounds to the nearest.
    const std::int64_t scaled = std::int64_t(points) * m_dpi;
    // Example: 10 points at 254 dpi gives (2540 + 36) / 72 = 35 pixels; the absolute value makes a
    // negative height count the same.
    return int((std::llabs(scaled) + 36) / 72);
}

int CRecordingCanvas::LineHeight()
{
    return Fonts.empty() ? 0 : FontPixels(Fonts[std::size_t(m_font)].lfHeight);
}

int CRecordingCanvas::TextWidth(QStringView line)
{
    // The height is halved before multiplying: 35 pixels give 17 per character, so ten characters
    // are 170 wide.
    return int(line.size()) * (LineHeight() / 2);
}

void CRecordingCanvas::DrawTextLine(int x, int y, QStringView line)
{
    Texts.append(Text{x, y, line.toString(), m_font});
}

void CRecordingCanvas::DrawLine(int left, int right, int y, int penWidth)
{
    Lines.append(Line{left, right, y, penWidth});
}

void CRecordingCanvas::DrawPicture(const QString &path, const DeviceRect &rect)
{
    Pictures.append(Picture{path, rect});
}

void CRecordingCanvas::Clear()
{
    Texts.clear();
    Lines.clear();
    Pictures.clear();
}
