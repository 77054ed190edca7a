// The QPainter canvas on an image: form fonts at the device's resolution,
// text measured as it is drawn, pictures put on white and bounded before
// they are decoded.
#include "print/gui/devicefont.h"
#include "print/gui/paintercanvas.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

LogFont arial(int points, int weight = 400)
{
    LogFont f;
    // `lfHeight` holds points here, not pixels; weight 400 is normal and 700 bold.
    f.lfHeight = points;
    f.lfWeight = weight;
    return f;
}

TEST(DeviceFont, PointsBecomeCharacterPixelsAtTheDevicesResolution)
{
    // 10 × 600 = 6000, and (6000 + 36) / 72 = 83; 9 × 254 = 2286, and 2322 / 72 = 32; −720 has
    // magnitude (720 + 36) / 72 = 10, and the sign is put back.
    EXPECT_EQ(PointsToPixels(10, 600), 83);  // 83.33
    EXPECT_EQ(PointsToPixels(9, 254), 32);   // 31.75 rounds up
    EXPECT_EQ(PointsToPixels(-10, 72), -10);
    const QFont font = DeviceFont(arial(10, 700), 600);
    EXPECT_EQ(font.pixelSize(), 83);
    EXPECT_EQ(font.weight(), QFont::Bold);
    // `QFontInfo` reports the family actually matched, so this checks that the Arial mapping
    // resolves.
    EXPECT_EQ(QFontInfo(font).family(), u"Liberation Sans");
    LogFont italic = arial(12);
    italic.lfItalic = 1;
    italic.lfUnderline = 1;
    italic.lfFaceName = "Times New Roman";
    const QFont serif = DeviceFont(italic, 300);
    EXPECT_TRUE(serif.italic());
    EXPECT_TRUE(serif.underline());
    EXPECT_EQ(QFontInfo(serif).family(), u"Liberation Serif");
}

class PainterCanvasTest : public ::testing::Test
{
protected:
    PainterCanvasTest() : image(400, 300, QImage::Format_RGB32)
    {
        image.fill(Qt::gray);
        // 11811 dots per metre × 0.0254 ≈ 300 dots per inch.
        image.setDotsPerMeterX(11811);  // 300 dpi
        image.setDotsPerMeterY(11811);
    }

    QString writePicture(const QImage &picture, const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    QTemporaryDir dir;
    QImage image;
};

TEST_F(PainterCanvasTest, TextIsMeasuredWithTheFontItIsDrawnWith)
{
    CPainterCanvas canvas(image, 300, 300);
    canvas.SetFonts({arial(10), arial(20, 700)});
    const int small = canvas.TextWidth(u"Steckdose");
    const int smallHeight = canvas.LineHeight();
    canvas.SelectFont(1);
    // Twice the points at the same resolution give about twice the width and height; the −4 leaves
    // room for rounding.
    EXPECT_GT(canvas.TextWidth(u"Steckdose"), 2 * small - 4);
    EXPECT_GT(canvas.LineHeight(), 2 * smallHeight - 4);
    // Any index outside the fonts selects font 0, so the width matches the first measurement.
    canvas.SelectFont(7);  // outside the fonts: font 0
    EXPECT_EQ(canvas.TextWidth(u"Steckdose"), small);

    QPainter painter(&image);
    canvas.SetPainter(&painter);
    canvas.DrawTextLine(10, 10, u"Steckdose");
    // The rule fills the rectangle from y 100 with a height of 3: rows 100, 101 and 102 only.
    canvas.DrawLine(10, 200, 100, 3);
    canvas.SetPainter(nullptr);
    painter.end();
    // Ink inside the measured box only, and the rule three pixels thick.
    int inkLeft = 1000, inkRight = -1;
    // Only the rows of the measured line box from y 10 are scanned, so the rule at y 100 is not
    // counted as ink.
    for (int y = 10; y < 10 + smallHeight; ++y)
        for (int x = 0; x < 400; ++x)
            if (qGray(image.pixel(x, y)) < 60) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    EXPECT_GE(inkLeft, 10);
    EXPECT_LE(inkRight, 10 + small);
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(100, 102), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(100, 103), qRgb(0, 0, 0));
}

TEST_F(PainterCanvasTest, TransparentPicturesAreDrawnOnWhite)
{
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int x = 0; x < 5; ++x)
        picture.setPixel(x, 0, qRgba(255, 0, 0, 255));
    const QString path = writePicture(picture, "logo.png");
    CPainterCanvas canvas(image, 300, 300);
    QPainter painter(&image);
    canvas.SetPainter(&painter);
    // An image is not a paged device, so the picture keeps its 10 × 10 pixels and is stretched
    // over the box; its red top-left pixel covers (102, 102), and the transparent middle comes out
    // white.
    canvas.DrawPicture(path, DeviceRect{100, 100, 200, 200});
    painter.end();
    EXPECT_EQ(image.pixel(150, 150), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(102, 102), qRgb(255, 0, 0));
    // Outside the box the gray background stays untouched.
    EXPECT_EQ(image.pixel(50, 50), QColor(Qt::gray).rgb());
}

TEST_F(PainterCanvasTest, PicturesThatDoNotDecodeOrAreTooLargeLeaveTheirPlaceEmpty)
{
    // A PNG header that announces 40000 x 40000 pixels: refused before decoding.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    // PNG stores width and height big-endian at bytes 16 and 20, after the signature and the IHDR
    // length and type.
    const auto put32 = [&png](int offset, quint32 v) {
        for (int i = 0; i < 4; ++i)
            png[offset + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    // 40000 exceeds `kMaxPictureSide`, so `DrawPicture` returns after reading only the header
    // size.
    put32(16, 40000);
    put32(20, 40000);
    QFile huge(dir.filePath("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(png);
    huge.close();
    // The format is taken from the content, so the .bmp name does not make this text decode as a
    // picture.
    QFile text(dir.filePath("text.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();

    CPainterCanvas canvas(image, 300, 300);
    QPainter painter(&image);
    canvas.SetPainter(&painter);
    // The missing file gives no valid size and is skipped like the other two.
    for (const char *name : {"huge.png", "text.bmp", "missing.png"})
        canvas.DrawPicture(dir.filePath(QString::fromLatin1(name)), DeviceRect{0, 0, 400, 300});
    painter.end();
    // None of the three pictures drew anything, so the middle pixel is still gray.
    EXPECT_EQ(image.pixel(200, 150), QColor(Qt::gray).rgb());
}

}  // namespace
