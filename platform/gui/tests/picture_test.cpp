/*
 * Tests the picture loader. loadPicture reads a file, picking the format from its content rather
 * than its suffix, and gives an opaque Format_RGB32 image with any transparency laid over white. A
 * file it does not accept, or one that is missing, damaged or too large, gives a null image.
 * readPicture does the same from an open QIODevice, and drawPictureStretched paints an image
 * scaled into a rectangle without smoothing. The helpers build small 8 x 4 test images and compare
 * colours within a tolerance.
 */
#include "platform/gui/picture.h"
#include "platform/testing/testfiles.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Left half one colour, right half another.
QImage halves(QImage::Format format, QRgb left, QRgb right)
{
    // The image is 8 x 4, so pixel (1, 1) lies in the left half and (6, 2) in the right.
    QImage image(8, 4, format);
    image.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, x < 4 ? left : right);
    }
    return image;
}

// Two colour-table entries: index 0 transparent, index 1 blue.
QImage paletteHalves()
{
    QImage image(8, 4, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, x < 4 ? 0 : 1);
    }
    return image;
}

testing::AssertionResult near(QRgb actual, QRgb expected, int tolerance)
{
    // Each colour channel may differ by the tolerance, but alpha must be exactly 255, so any
    // output that is not opaque fails.
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance && qAlpha(actual) == 255)
        return testing::AssertionSuccess();
    // The failure message shows the actual colour with its alpha, so a half-transparent result can
    // be seen.
    return testing::AssertionFailure() << QColor::fromRgba(actual).name(QColor::HexArgb).toStdString() << " instead of "
                                       << QColor::fromRgb(expected).name().toStdString();
}

}  // namespace

TEST(Picture, EveryFormatComesOutOpaqueOnWhite)
{
    const QRgb white = qRgb(255, 255, 255);
    struct Case
    {
        const char *name;
        QImage image;
        const char *format;
        const char *fileName;  // a misleading suffix: only the content tells the format
        QRgb left;
        QRgb right;
        int tolerance;
    };
    // Expected colours are the source laid over white. Red at alpha 128 gives about 255 -
    // 255·128/255 = 127 for green and blue. Green 128 at alpha 64 gives 255·191/255 = 191 for red
    // and blue and 128·64/255 + 191 ≈ 223 for green. JPEG's tolerance of 8 allows for its lossy
    // coding.
    const Case cases[] = {
        {"JPEG", halves(QImage::Format_RGB32, qRgb(0, 0, 255), qRgb(0, 0, 255)), "JPEG", "picture.png",
         qRgb(0, 0, 255), qRgb(0, 0, 255), 8},
        {"PNG with alpha", halves(QImage::Format_ARGB32, qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 128)), "PNG",
         "picture.jpg", white, qRgb(255, 127, 127), 1},
        {"palette PNG with a transparent index", paletteHalves(), "PNG", "picture.tif", white, qRgb(0, 0, 255), 0},
        {"TIFF with alpha", halves(QImage::Format_ARGB32, qRgba(0, 0, 0, 0), qRgba(0, 128, 0, 64)), "TIFF",
         "picture.bmp", white, qRgb(191, 223, 191), 1},
        {"BMP", halves(QImage::Format_RGB32, qRgb(10, 200, 30), qRgb(250, 0, 0)), "BMP", "picture", qRgb(10, 200, 30),
         qRgb(250, 0, 0), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory per case, so no file from an earlier case is read.
        QTemporaryDir dir;
        const QString path = dir.filePath(c.fileName);
        ASSERT_TRUE(c.image.save(path, c.format));
        if (c.image.format() == QImage::Format_Indexed8) {
            // Make sure the file really is a palette PNG with a transparency chunk.
            const QByteArray bytes = readFile(path);
            ASSERT_EQ(bytes.at(25), 3);
            ASSERT_TRUE(bytes.contains("tRNS"));
        }
        const QImage picture = loadPicture(path);
        ASSERT_FALSE(picture.isNull());
        // Every format, indexed ones included, must come out as RGB32.
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.size(), QSize(8, 4));
        EXPECT_TRUE(near(picture.pixel(1, 1), c.left, c.tolerance));
        EXPECT_TRUE(near(picture.pixel(6, 2), c.right, c.tolerance));
    }
}

TEST(Picture, WhatIsNotAPictureOfTheKitGivesANullImage)
{
    QTemporaryDir dir;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(halves(QImage::Format_RGB32, qRgb(1, 2, 3), qRgb(4, 5, 6)).save(&buffer, "PNG"));
    }
    // 1 x 1 GIF: Qt reads it, but GIF is not one of the kit's formats.
    const QByteArray gif = testing_support::hex(
        "47 49 46 38 39 61 01 00 01 00 80 00 00 FF FF FF 00 00 00 21 F9 04 01 00 00 00 00"
        "2C 00 00 00 00 01 00 01 00 00 02 02 44 01 00 3B");
    // Qt itself can read this GIF, so a null result below comes from the loader's own choice of
    // formats, not from a failed decode.
    ASSERT_FALSE(QImage::fromData(gif).isNull());
    // A BMP header announcing 20000 x 20000 pixels of 32 bits, without pixels.
    const QByteArray huge = testing_support::hex(
        "42 4D 36 00 00 00 00 00 00 00 36 00 00 00"
        "28 00 00 00 20 4E 00 00 20 4E 00 00 01 00 20 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text", "Rahmen 1fach\r\n"},
        {"empty", QByteArray()},
        {"PNG cut short", png.left(png.size() / 2)},
        {"GIF", gif},
        {"more than the size bound", huge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is written under a .png name, so the suffix cannot make the loader accept a
        // bad file.
        const QString path = dir.filePath("picture.png");
        ASSERT_TRUE(writeFile(path, c.bytes));
        EXPECT_TRUE(loadPicture(path).isNull());
    }
    EXPECT_TRUE(loadPicture(dir.filePath("missing.png")).isNull());
    // A null device gives a null image.
    EXPECT_TRUE(readPicture(nullptr).isNull());

    // The complete PNG from the same bytes reads, so the cut-short case fails only because it is
    // cut.
    QBuffer whole(&png);
    whole.open(QIODevice::ReadOnly);
    EXPECT_FALSE(readPicture(&whole).isNull());
}

TEST(Picture, DrawnStretchedIntoItsRectangleWithoutSmoothing)
{
    // A 2 x 2 picture drawn into a 10 x 10 rectangle: each source pixel should fill a 5 x 5 block,
    // e.g. red over x and y 5 to 9.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // Smoothing is switched on here to show that the drawing turns it off for itself.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        drawPictureStretched(painter, QRect(5, 5, 10, 10), picture);
        // A null image draws nothing and leaves the canvas white.
        drawPictureStretched(painter, QRect(0, 0, 20, 20), QImage());
        // The painter's own setting is kept for what it draws next.
        EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    }
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 0, 0));
    // Pixel (9, 9) is the last of the red block, next to green and blue. With smoothing it would
    // be blended, so its exact colour shows nearest-pixel scaling.
    EXPECT_EQ(canvas.pixel(9, 9), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(10, 5), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(14, 9), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(5, 10), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(14, 14), qRgb(0, 0, 0));
    // Just outside the rectangle, on both sides, the canvas is untouched.
    EXPECT_EQ(canvas.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(15, 15), qRgb(255, 255, 255));
}
