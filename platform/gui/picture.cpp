#include "platform/gui/picture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace platform {

QImage loadPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return readPicture(&file);
}

QImage readPicture(QIODevice *device)
{
    if (!device)
        return QImage();
    const QByteArray format = QImageReader::imageFormat(device);
    if (format != "jpeg" && format != "png" && format != "tiff" && format != "bmp")
        return QImage();

    // The size check refuses what the header announces; the allocation limit
    // guards what the decoder itself would allocate. Qt keeps that limit for
    // the whole process: pictures are what the process reads from outside.
    QImageReader::setAllocationLimit(int(MaxPictureBytes >> 20));
    QImageReader reader(device, format);
    const QSize size = reader.size();
    if (size.isEmpty() || qint64(size.width()) * size.height() * 4 > MaxPictureBytes)
        return QImage();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();

    // Drawn over white, a transparent palette entry, a transparent colour and
    // every alpha value end up on white.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    return opaque;
}

void drawPictureStretched(QPainter &painter, const QRect &target, const QImage &picture)
{
    if (picture.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, picture);
    painter.restore();
}

}  // namespace platform
