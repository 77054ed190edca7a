// varnex_pictures installation <folder>: toolbar.bmp and the six price pictures.
// varnex_pictures branding <folder>: 101.bmp (start picture) and 1.png (icon).
// varnex_pictures catalog <folder>: clickhere_de.bmp, the configurator's hint.
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// A failed write is reported on stderr with the path and returned as false, so main can still
// write the rest of the set. Only .bmp files are converted; other extensions, here the PNG icon,
// keep the image's format and its transparency.
bool save(const QImage &image, const QString &path)
{
    // BMP files are written without alpha, as 24-bit pictures.
    const QImage out = path.endsWith(u".bmp") ? image.convertToFormat(QImage::Format_RGB888) : image;
    if (!out.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    // Text drawing with QFont needs a QGuiApplication, which must exist before any picture is
    // painted.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: varnex_pictures installation|branding|catalog <folder>\n");
        return 2;
    }
    const QDir dir(args[2]);
    // mkpath creates every missing folder on the path and also succeeds when the folder already
    // exists; a failure exits with 1 and no message.
    if (!QDir().mkpath(dir.path()))
        return 1;
    // Each save is and-ed into ok, so every picture is still tried after one fails; the exit code
    // 1 then says that at least one file was not written.
    bool ok = true;
    if (args[1] == u"installation") {
        using pictures::Price;
        ok &= save(pictures::toolbarStrip(), dir.filePath("toolbar.bmp"));
        ok &= save(pictures::pricePicture(Price::Vat), dir.filePath("icon_vat.bmp"));
        ok &= save(pictures::pricePicture(Price::NoVat), dir.filePath("icon_vat_none.bmp"));
        ok &= save(pictures::pricePicture(Price::Purchase), dir.filePath("icon_price_purchase.bmp"));
        ok &= save(pictures::pricePicture(Price::Selling), dir.filePath("icon_price_selling.bmp"));
        ok &= save(pictures::pricePicture(Price::List), dir.filePath("icon_price_list.bmp"));
        ok &= save(pictures::pricePicture(Price::None), dir.filePath("icon_price_none.bmp"));
    } else if (args[1] == u"branding") {
        ok &= save(pictures::brandingBitmap(), dir.filePath("101.bmp"));
        ok &= save(pictures::brandingIcon(), dir.filePath("1.png"));
    } else if (args[1] == u"catalog") {
        ok &= save(pictures::clickHere(), dir.filePath("clickhere_de.bmp"));
    } else {
        // Exits with 2, as for wrong usage, although the folder was already created.
        std::fprintf(stderr, "unknown set %s\n", qPrintable(args[1]));
        return 2;
    }
    return ok ? 0 : 1;
}
