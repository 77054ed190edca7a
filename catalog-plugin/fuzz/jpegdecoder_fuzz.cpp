// Any bytes as a catalog picture: a rejected header leaves the caller's values
// as they were; an accepted one decodes into a bitmap of exactly BitmapSize
// bytes, so a write past it is caught.
#include "catalog-plugin/jpegdecoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CJpegDecoder decoder;
    int width = -1;
    int height = -1;
    size_t headerSize = 0;
    if (!decoder.ReadHeader(data, size, width, height, headerSize)) {
        if (width != -1 || height != -1 || headerSize != 0)
            std::abort();
        return 0;
    }
    if (width < 1 || height < 1 || headerSize > size)
        std::abort();
    const size_t bytes = CJpegDecoder::BitmapSize(width, height);
    if (bytes > CJpegDecoder::MaxBitmapBytes)
        std::abort();
    // A few bytes can announce a large picture that decodes from zero bits:
    // the big ones only slow the run down.
    if (bytes > (size_t(4) << 20))
        return 0;
    std::vector<uint8_t> bitmap(bytes);
    decoder.Decode(data + headerSize, bitmap.data(), bitmap.size());
    return 0;
}
