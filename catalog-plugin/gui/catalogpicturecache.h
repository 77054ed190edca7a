#pragma once
// The catalog's frame pictures as images, each decoded once with the
// catalog's own JPEG decoder and kept for the life of the cache.
//
// Pictures are outside input: one whose header announces more than
// kMaxPixels pixels is not decoded at all. A picture whose header the
// decoder refuses (or that is too large) is reported through the prompt
// with the decoder's messages when it is first asked for; being
// remembered, it is not reported again.

#include "catalog-plugin/jpegdecoder.h"

#include <QHash>
#include <QImage>

#include <cstdint>

class CProductsFile;

class CCatalogPictureCache
{
public:
    static constexpr std::int64_t kMaxPixels = std::int64_t(2048) * 2048;

    // The picture at the blob offset; a null image when the offset is 0, the
    // blob does not fit the file, its header does not read, it is too large
    // or its data is corrupt (also remembered, so it is not tried again).
    QImage Picture(CProductsFile &file, std::uint32_t pictureOffset);
    int DecodeCount() const { return m_decodes; }

    // A 24-bit bottom-up device-independent bitmap (40-byte header) as an image.
    static QImage BitmapToImage(const std::uint8_t *bitmap, int width, int height);

private:
    static void Report(CJpegDecoder::Error error);

    QHash<std::uint32_t, QImage> m_pictures;
    int m_decodes = 0;
};
