#pragma once
// Pictures of print forms and of the form designer, and the programs' own
// resource pictures.
//
// A picture file is read with its format found from its content, whatever its
// name says: JPEG, PNG, TIFF or BMP. Its transparent colour and its alpha
// channel are put on white, so the result is opaque, and it is drawn
// stretched into a rectangle.

#include <QImage>
#include <QtGlobal>

class QByteArray;
class QIODevice;
class QPainter;
class QRect;
class QString;

namespace platform {

// A picture whose decoded pixels would take more bytes is not read.
constexpr qint64 MaxPictureBytes = qint64(128) << 20;

// The picture as an opaque RGB32 image. A null image when the file cannot be
// opened, is of another format, is larger than MaxPictureBytes or does not
// decode. A relative path counts from the current folder.
QImage loadPicture(const QString &path);
QImage readPicture(QIODevice *device);

// A resource picture (BMP, PNG or ICO), its format found from its content
// as well. A null image for anything else and for more than MaxPictureBytes bytes.
QImage decodeResourcePicture(const QByteArray &bytes);

// Draws the picture stretched over target without smoothing: rows and columns
// are repeated or dropped, as a stretched copy does. A null picture draws nothing.
void drawPictureStretched(QPainter &painter, const QRect &target, const QImage &picture);

}  // namespace platform
