/*
 * Looks a picture up in a hash by its blob offset. On a miss it reads the blob, lets the decoder
 * parse the header, checks the pixel count, decodes into a bitmap and converts that to an image.
 * Whatever the outcome, the result, a null image on failure, is stored under the offset, so each
 * offset is read and decoded at most once.
 */
#include "catalog-plugin/gui/catalogpicturecache.h"

#include "catalog-plugin/jpegdecoder.h"
#include "catalog-plugin/productsfile.h"

#include "platform/prompt.h"

#include <memory>

QImage CCatalogPictureCache::Picture(CProductsFile &file, std::uint32_t pictureOffset)
{
    if (pictureOffset == 0)
        return QImage();
    const auto found = m_pictures.constFind(pictureOffset);
    if (found != m_pictures.constEnd())
        return *found;

    QImage image;
    QByteArray jpeg;
    if (file.ReadPicture(pictureOffset, &jpeg)) {
        // Counted before the header is read, so refused and oversized pictures count as decodes
        // too.
        ++m_decodes;
        // The decoder is large (its tables); it does not belong on the stack.
        auto decoder = std::make_unique<CJpegDecoder>();
        int width = 0, height = 0;
        size_t headerSize = 0;
        const auto *data = reinterpret_cast<const uint8_t *>(jpeg.constData());
        if (!decoder->ReadHeader(data, size_t(jpeg.size()), width, height, headerSize)) {
            Report(decoder->LastError());
        } else if (std::int64_t(width) * height > kMaxPixels) {
            Report(CJpegDecoder::Error::TooLarge);
        } else {
            const size_t size = CJpegDecoder::BitmapSize(width, height);
            auto bitmap = std::make_unique<std::uint8_t[]>(size);
            if (decoder->Decode(data + headerSize, bitmap.get(), size))
                image = BitmapToImage(bitmap.get(), width, height);
        }
    }
    m_pictures.insert(pictureOffset, image);
    return image;
}

QImage CCatalogPictureCache::BitmapToImage(const std::uint8_t *bitmap, int width, int height)
{
    constexpr int kHeader = 40;
    // Each bitmap row is padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded
    // up to 16.
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up after the 40-byte header, so image row y reads bitmap row
        // height - 1 - y; each pixel's bytes run blue, green, red and are swapped into RGB.
        const std::uint8_t *row = bitmap + kHeader + stride * (height - 1 - y);
        std::uint8_t *out = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    return image;
}

void CCatalogPictureCache::Report(CJpegDecoder::Error error)
{
    for (const QString &message : CJpegDecoder::ErrorMessages(error))
        platform::showMessage(message, platform::PromptIcon::Warning);
}
