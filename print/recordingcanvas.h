#pragma once
// A canvas that draws nothing and keeps a list of what was drawn, with
// metrics that depend on nothing outside: a font of p pixels (p =
// MulDiv(points, DpiY, 72)) is p pixels per line and p / 2 pixels per
// character. The tests and the benchmark lay out and print on it.

#include "print/printcanvas.h"

#include <QList>
#include <QString>

class CRecordingCanvas : public CPrintCanvas
{
public:
    struct Text
    {
        int x = 0;
        int y = 0;
        QString text;
        int font = 0;  // index of the selected font
    };
    struct Line
    {
        int left = 0;
        int right = 0;
        int y = 0;
        int penWidth = 0;
    };
    struct Picture
    {
        QString path;
        DeviceRect rect;
    };

    explicit CRecordingCanvas(int dpi = 254) : m_dpi(dpi) {}

    int DpiX() const override { return m_dpi; }
    int DpiY() const override { return m_dpi; }
    void SetFonts(const std::vector<LogFont> &fonts) override;
    void SelectFont(int index) override;
    int TextWidth(QStringView line) override;
    int LineHeight() override;
    void DrawTextLine(int x, int y, QStringView line) override;
    void DrawLine(int left, int right, int y, int penWidth) override;
    void DrawPicture(const QString &path, const DeviceRect &rect) override;

    // The pixel height of a font of `points` at the canvas's resolution.
    int FontPixels(int points) const;
    // Forgets what was drawn (the fonts stay).
    void Clear();

    QList<Text> Texts;
    QList<Line> Lines;
    QList<Picture> Pictures;
    std::vector<LogFont> Fonts;

private:
    int m_dpi;
    int m_font = 0;
};
