#include "platform/gui/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace platform {

namespace {

// The format a picture's first bytes announce; empty for any other. Readers
// are then bound to it (no detection): asked to detect the format, Qt loads
// and asks every image plug-in first, which costs more than a small picture.
QByteArray formatOf(QByteArrayView head)
{
    if (head.startsWith("BM"))
        return "bmp";
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4)))
        return "tiff";
    if (head.startsWith(QByteArrayView("\0\0\1\0", 4)))
        return "ico";
    return QByteArray();
}

}  // namespace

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
    const QByteArray format = formatOf(device->peek(8));
    if (format != "jpeg" && format != "png" && format != "tiff" && format != "bmp")
        return QImage();

    // The size check refuses what the header announces; the allocation limit
    // guards what the decoder itself would allocate. Qt keeps that limit for
    // the whole process: pictures are what the process reads from outside.
    QImageReader::setAllocationLimit(int(MaxPictureBytes >> 20));
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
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

QImage decodeResourcePicture(const QByteArray &bytes)
{
    const QByteArray format = formatOf(bytes);
    if (format != "bmp" && format != "png" && format != "ico")
        return QImage();
    if (bytes.size() > MaxPictureBytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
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
