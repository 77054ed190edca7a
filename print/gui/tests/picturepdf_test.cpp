// Pictures of a form printed into a PDF file: the file carries the pixels
// the picture's box shows on paper, not the photo's, whatever the
// resolution the page is laid out at; poppler's pdfimages reads them back.
#include "print/gui/paintercanvas.h"
#include "print/pagelayout.h"
#include "print/printdatabuilder.h"
#include "print/testing/layoutfixture.h"
#include "print/testing/printfixture.h"

#include "platform/testing/outsideprogram.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

// What pdfimages -list says of one picture.
struct PdfPicture
{
    int width = 0;
    int height = 0;
    int ppiX = 0;
    int ppiY = 0;
};

std::vector<PdfPicture> picturesOf(const QString &pdf)
{
    testing_support::OutsideProgram process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(process.waitForFinished(60000));
    std::vector<PdfPicture> pictures;
    // Two heading lines, then: page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (f.size() >= 14 && f[2] == u"image")
            pictures.push_back({f[3].toInt(), f[4].toInt(), f[12].toInt(), f[13].toInt()});
    }
    return pictures;
}

// A photo-like picture: colours that change from pixel to pixel, so that
// nothing in it compresses away.
QImage photo(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + y) & 0xFF, (y * 5 + x * 3) & 0xFF, ((x ^ y) * 11) & 0xFF);
    }
    return picture;
}

class PicturePdf : public ::testing::Test
{
protected:
    // Page 1 of a form with the picture in a 30 x 20 mm box, into a PDF file laid out at `dpi`.
    QString print(const QString &picture, int dpi)
    {
        FormLayout layout = layout_fixture::basicForm();
        SiteObject logo;
        logo.Rect = FormRect{1500, 100, 1800, 300};
        logo.IsPicture = true;
        logo.Value = picture;
        layout.Site1Objects = {logo};
        CFormTemplate form;
        EXPECT_TRUE(files.load(layout, form));
        CPageLayout page(form, replacer, files.folder());
        const QString pdfPath = files.folder() + QStringLiteral("Angebot %1 dpi.pdf").arg(dpi);
        QPdfWriter pdf(pdfPath);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(dpi);
        CPainterCanvas canvas(pdf, pdf.logicalDpiX(), pdf.logicalDpiY());
        EXPECT_TRUE(page.Begin(canvas, builder, 19));
        QPainter painter(&pdf);
        canvas.SetPainter(&painter);
        page.PrintPage(canvas, 1);
        canvas.SetPainter(nullptr);
        painter.end();
        return pdfPath;
    }

    print_fixture::Settings settings;
    CProjectData project;
    CPlaceholderReplacer replacer{project, settings.prices, settings.general};
    CPrintDataBuilder builder{project, settings.prices, settings.general};
    layout_fixture::FormFiles files;
};

TEST_F(PicturePdf, ALargePhotoCarriesTheResolutionItsBoxShowsOnPaper)
{
    const QString path = files.folder() + QStringLiteral("Firmenlogo Müller.jpg");
    ASSERT_TRUE(photo(6000, 4000).save(path, "JPEG", 90));
    // The program lays pages out at the screen's resolution, the tests at 600 dpi.
    for (const int dpi : {96, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const QString pdf = print(path, dpi);
        const std::vector<PdfPicture> pictures = picturesOf(pdf);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_GE(pictures[0].ppiX, 290);
        EXPECT_LE(pictures[0].ppiX, 310);
        EXPECT_GE(pictures[0].ppiY, 290);
        EXPECT_LE(pictures[0].ppiY, 310);
        EXPECT_LT(QFileInfo(pdf).size(), 400 * 1024);
    }
}

TEST_F(PicturePdf, ASmallPictureKeepsItsOwnPixels)
{
    const QString path = files.folder() + QStringLiteral("logo.png");
    ASSERT_TRUE(photo(120, 80).save(path, "PNG"));
    const std::vector<PdfPicture> pictures = picturesOf(print(path, 1200));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].width, 120);
    EXPECT_EQ(pictures[0].height, 80);
}

}  // namespace
