/*
 * Tests ProgramStyle and decodeResourcePicture. The first test builds a styled main window and
 * decodes hand-written PNG and BMP bytes. It then reads the process's memory map to check that no
 * Qt image-format plug-in was loaded. The other tests check the style's extension-arrow icons,
 * check that other standard icons come from the base style, and check which encodings
 * decodeResourcePicture accepts by their content. The helpers list the loaded plug-ins and encode
 * a small image with Qt's writers.
 */
#include "platform/gui/picture.h"
#include "platform/gui/programstyle.h"
#include "platform/testing/testfiles.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleOption>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The image plug-ins this process has loaded, by file name.
QStringList loadedImagePlugIns()
{
    // On Linux, /proc/self/maps lists each file mapped into the process, one mapping per line; if
    // it cannot be opened the list is empty.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // The name follows the 14 characters of "/imageformats/". A library mapped in several
        // segments appears on several lines, hence the duplicate check.
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0 && !names.contains(QString::fromLatin1(line.mid(at + 14))))
            names.append(QString::fromLatin1(line.mid(at + 14)));
    }
    return names;
}

QByteArray encoded(const char *format)
{
    QImage image(6, 3, QImage::Format_RGB32);
    // A 6 x 3 image of one colour; the bytes stay empty if Qt has no writer for the format.
    image.fill(qRgb(20, 40, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

// This test runs first in its own process: a main window with menu and tool
// bar built under the style, and resource pictures read, load no image
// plug-in (the program's start would pay for all of them).
TEST(ProgramStyle, BarsAndResourcePicturesLoadNoImagePlugIn)
{
    QApplication::setStyle(new ProgramStyle);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Datei"));
    window.addToolBar(QStringLiteral("Leiste"))->addAction(QStringLiteral("Neu"));
    window.resize(40, 40);
    window.show();
    // Lets the window lay out and paint, so whatever drawing needs is loaded before the check.
    QApplication::processEvents();
    // Written by hand: Qt's writers would ask the plug-ins themselves.
    const QByteArray png = testing_support::hex(
        "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 02 00 00 00 01 08 02 00 00 00 7B 40 E8 DD"
        "00 00 00 0D 49 44 41 54 78 9C 63 B0 D1 10 01 22 00 03 9F 00 F1 31 81 0C FF 00 00 00 00 49 45 4E 44"
        "AE 42 60 82");
    const QByteArray bmp = testing_support::hex(
        "42 4D 3E 00 00 00 00 00 00 00 36 00 00 00 28 00 00 00 02 00 00 00 01 00 00 00 01 00 18 00"
        "00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 14 28 3C 14 28 3C 00 00");
    for (const QByteArray &bytes : {png, bmp}) {
        const QImage picture = decodeResourcePicture(bytes);
        EXPECT_EQ(picture.size(), QSize(2, 1));
        // Both byte strings hold the same 2 x 1 picture, so they must decode to the same size and
        // colour.
        EXPECT_EQ(picture.pixel(1, 0), qRgb(60, 40, 20));
    }
    // An empty list means nothing under an imageformats directory is mapped.
    EXPECT_EQ(loadedImagePlugIns(), QStringList());
}

TEST(ProgramStyle, ExtensionArrowsInEverySizeAndTheRestFromTheBaseStyle)
{
    ProgramStyle style;
    const QIcon horizontal = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // Three sizes of the horizontal arrow: 8 x 5 scaled by 1, 2 and 4.
    EXPECT_EQ(horizontal.availableSizes(), QList<QSize>({QSize(8, 5), QSize(16, 10), QSize(32, 20)}));
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QIcon mirrored = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft);
    EXPECT_FALSE(mirrored.isNull());
    // Right-to-left gives a different, mirrored arrow.
    EXPECT_NE(mirrored.pixmap(16).toImage(), horizontal.pixmap(16).toImage());
    EXPECT_EQ(style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).availableSizes().size(), 3);

    const QIcon warning = style.standardIcon(QStyle::SP_MessageBoxWarning);
    // An icon the style does not draw itself matches the base style's icon pixel for pixel.
    EXPECT_EQ(warning.pixmap(32).toImage(), style.baseStyle()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage());
}

TEST(ProgramStyle, ResourcePicturesByTheirContent)
{
    struct Case
    {
        const char *format;
        bool read;
    };
    // JPEG is outside what decodeResourcePicture reads, even though Qt could write it.
    for (const Case &c : {Case{"BMP", true}, Case{"PNG", true}, Case{"ICO", true}, Case{"JPEG", false}}) {
        SCOPED_TRACE(c.format);
        const QByteArray bytes = encoded(c.format);
        ASSERT_FALSE(bytes.isEmpty());
        const QImage picture = decodeResourcePicture(bytes);
        EXPECT_EQ(!picture.isNull(), c.read);
        if (c.read)
            EXPECT_EQ(picture.size(), QSize(6, 3));
    }
    EXPECT_TRUE(decodeResourcePicture(QByteArray()).isNull());
    // A BMP signature followed by nothing decodes to null.
    EXPECT_TRUE(decodeResourcePicture("BM and then nothing").isNull());
}
