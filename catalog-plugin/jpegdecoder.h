#pragma once
// The catalog's own decoder for its frame pictures.
//
// Decodes sequential Huffman-coded JPEG (baseline and extended sequential with
// 8-bit tables), three components in one interleaved scan, sampled 4:4:4 or
// 4:2:0, into a 24-bit device-independent bitmap: a 40-byte
// BITMAPINFOHEADER followed by bottom-up rows of blue, green, red bytes, each
// row padded to a multiple of 4 bytes. The pixels are byte for byte those of
// the IJG fast integer inverse DCT, pixel-replicated chroma and JFIF colour
// conversion (libjpeg-turbo with JDCT_IFAST and no fancy upsampling).
//
// Use: one object per picture, usually on the caller's stack; it holds every
// table itself and never allocates. `ReadHeader`, then allocate
// `BitmapSize(width, height)` bytes and `Decode` into them. On a failure
// `LastError` says why and `ErrorMessages` gives the texts the caller shows;
// the caller then keeps whatever picture it showed before.

#include <QStringList>

#include <cstddef>
#include <cstdint>

class CJpegDecoder
{
public:
    enum class Error {
        None,
        ProgressiveHuffman,     // SOF2
        SequentialArithmetic,   // SOF9
        ProgressiveArithmetic,  // SOF10
        BadHeader,              // anything else the decoder does not read
        TooLarge,               // more than MaxBitmapBytes of bitmap
        EmptyPicture,           // width or height 0
        BadData,                // corrupt entropy-coded data, or Decode without a header
        NoBuffer,               // Decode without data or with a too small output
    };

    // The largest bitmap the decoder accepts, header included.
    static constexpr size_t MaxBitmapBytes = size_t(128) << 20;

    CJpegDecoder() = default;
    CJpegDecoder(const CJpegDecoder &) = delete;
    CJpegDecoder &operator=(const CJpegDecoder &) = delete;

    // Parses the markers up to and including the scan header and prepares
    // every table. True when the picture can be decoded; then width and height
    // are set (1 to 65535) and headerSize is the offset of the entropy-coded
    // data. The decoder keeps a pointer into data: it must stay valid until
    // Decode returns.
    bool ReadHeader(const uint8_t *data, size_t size, int &width, int &height, size_t &headerSize);

    // Bytes of the bitmap of a picture: header and padded rows.
    static size_t BitmapSize(int width, int height);

    // Decodes the picture into bitmap (header and rows). entropyData is the
    // data given to ReadHeader plus headerSize. False without a read header,
    // without data, for a bitmap smaller than BitmapSize, and for corrupt
    // data (a code not in its table, a run past the 64th coefficient); the
    // bitmap's content is then undefined and must not be shown.
    bool Decode(const uint8_t *entropyData, uint8_t *bitmap, size_t bitmapSize);

    Error LastError() const { return m_error; }

    // The messages the caller shows, in order, for a failed ReadHeader:
    // a specific text, if there is one, then "Can not read the file header".
    // None for an empty picture and for Decode's failures.
    static QStringList ErrorMessages(Error error);

private:
    struct HuffmanTable
    {
        uint8_t counts[17] = {};    // codes per length 1..16
        uint8_t values[256] = {};
        int32_t minCode[17] = {};
        int32_t maxCode[17] = {};   // -1 for a length without codes
        int32_t valueIndex[17] = {};
        uint8_t lookLength[256] = {};  // per 8-bit prefix: code length, 0 for longer codes
        uint8_t lookValue[256] = {};
    };

    struct Component
    {
        uint8_t id = 0;
        uint8_t quantTable = 0;
        uint8_t dcTable = 0;
        uint8_t acTable = 0;
    };

    bool fail(Error error);
    bool parseMarkers(const uint8_t *data, size_t size, size_t &headerSize);
    bool parseFrame(const uint8_t *p, size_t length);
    bool parseHuffmanTables(const uint8_t *p, size_t length);
    bool parseQuantTables(const uint8_t *p, size_t length);
    bool parseScan(const uint8_t *p, size_t length);
    bool prepareHuffmanTable(HuffmanTable &table, bool dc);
    void prepareTables();

    uint8_t nextByte();
    void fillBits();
    int peekBits(int count) const;
    int takeBits(int count);
    int decodeSymbol(const HuffmanTable &table);
    void processRestart();
    // The zig-zag index of the last coefficient decoded (0: the DC value
    // alone), -1 for corrupt data.
    int decodeBlock(int16_t *coefficients, const Component &component, int32_t &prediction);
    void inverseDct(const int16_t *coefficients, const int16_t *quant, uint8_t *out) const;
    void storeMcu(int mcuX, int mcuY, uint8_t *rows, size_t stride);
    template <int ChromaShift>
    void storePixels(int mcuX, int mcuY, uint8_t *rows, size_t stride);

    Error m_error = Error::None;
    bool m_ready = false;

    size_t m_left = 0;  // entropy-coded bytes after the header
    const uint8_t *m_cursor = nullptr;
    size_t m_cursorLeft = 0;

    uint16_t m_width = 0;
    uint16_t m_height = 0;
    int m_mcuSize = 0;      // 8 or 16 pixels
    int m_lumaBlocks = 0;   // 1 or 4; every MCU adds one Cb and one Cr block
    bool m_haveFrame = false;

    uint8_t m_quantRaw[2][64] = {};  // natural order
    int16_t m_quant[2][64] = {};     // with the fast IDCT's scale factors
    HuffmanTable m_huffman[4];       // DC 0, DC 1, AC 0, AC 1
    Component m_components[3];
    int32_t m_prediction[3] = {};

    uint64_t m_bitBuffer = 0;  // the low m_bitCount bits are unread
    int m_bitCount = 0;
    int m_marker = 0;  // pending marker code, 0 for none

    uint16_t m_restartInterval = 0;
    uint16_t m_restartsLeft = 0;
    int m_nextRestart = 0;

    uint8_t m_rangeLimit[1024] = {};  // clamps -384..639 to 0..255, index + 384
    uint8_t m_idctLimit[1024] = {};   // the IDCT's output table, index & 1023
    int32_t m_crToRed[256] = {};
    int32_t m_cbToBlue[256] = {};
    int32_t m_crToGreen[256] = {};
    int32_t m_cbToGreen[256] = {};

    uint8_t m_samples[6][64] = {};  // the current MCU's blocks after the IDCT
};
