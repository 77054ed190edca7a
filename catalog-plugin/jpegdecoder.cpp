/*
 * Decodes a baseline JPEG (8-bit precision, three Huffman-coded components, luma sampling 1x1 or
 * 2x2, chroma 1x1) into a 24-bit bottom-up bitmap behind a 40-byte BITMAPINFOHEADER. ReadHeader
 * resets all state, parses the markers up to the start of scan, builds the Huffman, quantization
 * and colour tables and reports the picture size and where the entropy-coded data begins. Decode
 * may only follow a successful ReadHeader: it reads the remaining bytes through a bit reader,
 * decodes and inverse-transforms each block of each MCU, converts it to BGR and writes its rows
 * bottom-up. Any failure goes through fail, which records the error and blocks Decode until the
 * next ReadHeader succeeds.
 */
#include "catalog-plugin/jpegdecoder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Zig-zag index to natural (row-major) position.
constexpr uint8_t kNaturalOrder[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// The AAN scale factors of the fast inverse DCT, 16384 * s(row) * s(column)
// with s(0) = 1 and s(k) = sqrt(2) * cos(k * pi / 16), rounded.
constexpr int32_t kAanScales[64] = {
    16384, 22725, 21407, 19266, 16384, 12873, 8867,  4520,
    22725, 31521, 29692, 26722, 22725, 17855, 12299, 6270,
    21407, 29692, 27969, 25172, 21407, 16819, 11585, 5906,
    19266, 26722, 25172, 22654, 19266, 15137, 10426, 5315,
    16384, 22725, 21407, 19266, 16384, 12873, 8867,  4520,
    12873, 17855, 16819, 15137, 12873, 10114, 6967,  3552,
    8867,  12299, 11585, 10426, 8867,  6967,  4799,  2446,
    4520,  6270,  5906,  5315,  4520,  3552,  2446,  1247,
};

// Size of the BITMAPINFOHEADER that Decode writes before the pixel rows; the header's first field
// holds this same value.
constexpr size_t kInfoHeaderSize = 40;
// Index of value 0 in m_rangeLimit, so a pixel sum of luma and colour term down to -384 still has
// an entry.
constexpr int kRangeOffset = 384;

// The fast IDCT keeps its terms in 16 bits between the steps, as libjpeg-turbo's
// C code does when it is built with its SIMD extensions; an overflowing term of
// a corrupt picture wraps there, and so it does here.
using Term = int16_t;

// Product of a term and an 8-bit fixed-point constant, truncated: multiply(100, 362) is 36200 >> 8
// = 141.
inline Term multiply(int value, int constant)
{
    return Term((value * constant) >> 8);
}

// Marker lengths and frame sizes are big-endian: bytes 0x01 0x2C give 300.
inline uint16_t readBigEndian16(const uint8_t *p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

// Writes the low `bytes` bytes of value, lowest first: 40 becomes 28 00 00 00.
inline void writeLittleEndian(uint8_t *p, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

// Turns the raw bits of a coefficient of `size` bits into its signed value: values below half the
// range are negative, so extend(2, 3) is 2 + 1 - 8 = -5, while extend(5, 3) stays 5.
inline int extend(int value, int size)
{
    return value < (1 << (size - 1)) ? value + 1 - (1 << size) : value;
}

// Bitmap rows hold 3 bytes a pixel, rounded up to a multiple of 4: width 5 gives 15 bytes, so a
// stride of 16.
inline size_t rowStride(int width)
{
    return (size_t(width) * 3 + 3) / 4 * 4;
}

}  // namespace

// Clearing m_ready makes Decode refuse with BadData until another ReadHeader succeeds; returns
// false so callers can write `return fail(...)`.
bool CJpegDecoder::fail(Error error)
{
    m_error = error;
    m_ready = false;
    return false;
}

// Everything a previous picture left is cleared first, so tables that this picture does not define
// are empty and a scan naming them fails to decode.
bool CJpegDecoder::ReadHeader(const uint8_t *data, size_t size, int &width, int &height, size_t &headerSize)
{
    m_error = Error::None;
    m_ready = false;
    m_haveFrame = false;
    m_width = m_height = 0;
    m_restartInterval = 0;
    std::memset(m_quantRaw, 0, sizeof m_quantRaw);
    for (HuffmanTable &table : m_huffman)
        table = HuffmanTable();
    for (Component &component : m_components)
        component = Component();

    size_t offset = 0;
    if (!data)
        return fail(Error::BadHeader);
    // parseMarkers stops right after the start-of-scan segment and leaves in offset the index of
    // the first entropy-coded byte.
    if (!parseMarkers(data, size, offset))
        return false;
    if (m_width == 0 || m_height == 0)
        return fail(Error::EmptyPicture);
    if (BitmapSize(m_width, m_height) > MaxBitmapBytes)
        return fail(Error::TooLarge);
    // All four tables are prepared, defined or not: indices 0 and 1 are the DC tables and get the
    // extra check that their values are at most 15.
    for (int i = 0; i < 4; ++i) {
        if (!prepareHuffmanTable(m_huffman[i], i < 2))
            return fail(Error::BadHeader);
    }
    prepareTables();

    // Decode reads exactly this many bytes from the pointer it is given, so the caller passes data
    // + headerSize.
    m_left = size - offset;
    m_ready = true;
    width = m_width;
    height = m_height;
    headerSize = offset;
    return true;
}

// Walks the marker segments from the start of the data; only the start-of-image marker stands
// without a length, every other accepted marker carries a big-endian length that counts its own
// two bytes.
bool CJpegDecoder::parseMarkers(const uint8_t *data, size_t size, size_t &headerSize)
{
    size_t pos = 0;
    for (;;) {
        if (size - pos < 2 || data[pos] != 0xFF)
            return fail(Error::BadHeader);
        const uint8_t code = data[pos + 1];
        pos += 2;
        // Only sequential Huffman frames (0xC0, 0xC1), Huffman and quantization tables, restart
        // interval, start of scan, comments and application segments 0xE0..0xEF are accepted; the
        // progressive and arithmetic frames get their own errors and any other marker is a bad
        // header.
        switch (code) {
        case 0xD8:
            continue;
        case 0xC2:
            return fail(Error::ProgressiveHuffman);
        case 0xC9:
            return fail(Error::SequentialArithmetic);
        case 0xCA:
            return fail(Error::ProgressiveArithmetic);
        case 0xC0: case 0xC1: case 0xC4: case 0xDB: case 0xDD: case 0xDA: case 0xFE:
            break;
        default:
            if (code < 0xE0 || code > 0xEF)
                return fail(Error::BadHeader);
        }

        if (size - pos < 2)
            return fail(Error::BadHeader);
        const size_t length = readBigEndian16(data + pos);
        // A length below 2 or past the end of the data is rejected before the body is touched, so
        // every parser below stays within `size`.
        if (length < 2 || length > size - pos)
            return fail(Error::BadHeader);
        const uint8_t *body = data + pos + 2;
        const size_t bodyLength = length - 2;
        pos += length;

        bool ok = true;
        switch (code) {
        case 0xC0: case 0xC1:
            ok = parseFrame(body, bodyLength);
            break;
        case 0xC4:
            ok = parseHuffmanTables(body, bodyLength);
            break;
        case 0xDB:
            ok = parseQuantTables(body, bodyLength);
            break;
        case 0xDD:
            ok = bodyLength == 2;
            if (ok)
                m_restartInterval = readBigEndian16(body);
            break;
        case 0xDA:
            if (!parseScan(body, bodyLength))
                return fail(Error::BadHeader);
            // The scan header's end is where the entropy-coded data starts; segments after it are
            // not parsed here.
            headerSize = pos;
            return true;
        default:  // application data and comments
            break;
        }
        if (!ok)
            return fail(Error::BadHeader);
    }
}

// Expects 15 body bytes: precision 8, height, width, 3 components, then three entries of id,
// sampling and table. Luma must be sampled 0x11 (8 x 8 MCU, one block) or 0x22 (16 x 16 MCU, four
// blocks); chroma must be 0x11. Any quantization selector other than 0 maps to slot 1.
bool CJpegDecoder::parseFrame(const uint8_t *p, size_t length)
{
    if (length != 6 + 3 * 3 || p[0] != 8 || p[5] != 3)
        return false;
    const uint8_t lumaSampling = p[6 + 1];
    if (lumaSampling != 0x11 && lumaSampling != 0x22)
        return false;
    for (int i = 0; i < 3; ++i) {
        const uint8_t *c = p + 6 + 3 * i;
        if (i > 0 && c[1] != 0x11)
            return false;
        m_components[i].id = c[0];
        m_components[i].quantTable = c[2] == 0 ? 0 : 1;
    }
    m_height = readBigEndian16(p + 1);
    m_width = readBigEndian16(p + 3);
    m_mcuSize = lumaSampling == 0x11 ? 8 : 16;
    m_lumaBlocks = lumaSampling == 0x11 ? 1 : 4;
    m_haveFrame = true;
    return true;
}

// One segment may hold several tables, each 17 bytes of class/id and code counts per length
// followed by the values. Class/id 0x00 and 0x01 are the DC tables 0 and 1, 0x10 and 0x11 the AC
// tables stored at 2 and 3, matching decodeBlock's 2 + acTable.
bool CJpegDecoder::parseHuffmanTables(const uint8_t *p, size_t length)
{
    while (length > 0) {
        if (length < 17)
            return false;
        int index;
        switch (p[0]) {
        case 0x00: index = 0; break;
        case 0x01: index = 1; break;
        case 0x10: index = 2; break;
        case 0x11: index = 3; break;
        default: return false;
        }
        HuffmanTable &table = m_huffman[index];
        table = HuffmanTable();
        size_t total = 0;
        for (int l = 1; l <= 16; ++l) {
            table.counts[l] = p[l];
            total += p[l];
        }
        // At most 256 values, and they must fit in what remains of the segment before the copy
        // into table.values.
        if (total > 256 || total > length - 17)
            return false;
        std::memcpy(table.values, p + 17, total);
        p += 17 + total;
        length -= 17 + total;
    }
    return true;
}

bool CJpegDecoder::parseQuantTables(const uint8_t *p, size_t length)
{
    while (length > 0) {
        // Only 8-bit tables: a high nibble of 1 announces 16-bit values.
        if (length < 65 || (p[0] >> 4) != 0)
            return false;
        // Stored through kNaturalOrder, so m_quantRaw is in row-major order like the decoded
        // coefficients; a table id other than 0 goes to slot 1, as in parseFrame.
        uint8_t *table = m_quantRaw[(p[0] & 0x0F) == 0 ? 0 : 1];
        for (int i = 0; i < 64; ++i)
            table[kNaturalOrder[i]] = p[1 + i];
        p += 65;
        length -= 65;
    }
    return true;
}

bool CJpegDecoder::parseScan(const uint8_t *p, size_t length)
{
    // One interleaved scan of the frame's three components, in frame order.
    if (!m_haveFrame || length != 1 + 2 * 3 + 3 || p[0] != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const uint8_t id = p[1 + 2 * i];
        const uint8_t tables = p[2 + 2 * i];
        // Each component must appear in the order of the frame and use DC and AC table 0 or 1
        // only, since just two of each kind are kept.
        if (id != m_components[i].id || (tables >> 4) > 1 || (tables & 0x0F) > 1)
            return false;
        m_components[i].dcTable = tables >> 4;
        m_components[i].acTable = tables & 0x0F;
    }
    return true;
}

// Builds the canonical code ranges per length and an 8-bit lookup table, returning false when a
// length's codes overflow its bit count or a DC table holds a size above 15.
bool CJpegDecoder::prepareHuffmanTable(HuffmanTable &table, bool dc)
{
    // Canonical codes; like libjpeg, a table whose codes overfill their
    // length or use the all-ones code is rejected.
    int32_t code = 0;
    int32_t index = 0;
    for (int l = 1; l <= 16; ++l) {
        table.valueIndex[l] = index;
        table.minCode[l] = code;
        code += table.counts[l];
        index += table.counts[l];
        // maxCode is -1 for a length without codes, so decodeSymbol, whose code is never negative,
        // skips that length.
        table.maxCode[l] = table.counts[l] ? code - 1 : -1;
        if (code >= (int32_t(1) << l))
            return false;
        code <<= 1;
    }
    // A DC value is the size of the difference that follows: at most 15 bits.
    if (dc && std::any_of(table.values, table.values + index, [](uint8_t v) { return v > 15; }))
        return false;

    std::memset(table.lookLength, 0, sizeof table.lookLength);
    std::memset(table.lookValue, 0, sizeof table.lookValue);
    // Every code of up to 8 bits fills all lookup entries that begin with it: a 2-bit code 01
    // fills entries 64..127 with length 2 and its value.
    for (int l = 1; l <= 8; ++l) {
        for (int32_t c = table.minCode[l]; c <= table.maxCode[l]; ++c) {
            const int first = c << (8 - l);
            const int count = 1 << (8 - l);
            std::memset(table.lookLength + first, l, size_t(count));
            std::memset(table.lookValue + first, table.values[table.valueIndex[l] + c - table.minCode[l]], size_t(count));
        }
    }
    return true;
}

// Builds the per-picture tables the decoder shares: the two clamp tables, the colour terms and the
// quantization tables scaled for the fast IDCT.
void CJpegDecoder::prepareTables()
{
    for (int i = 0; i < 1024; ++i) {
        // m_rangeLimit clamps values -384..639 to 0..255; storePixels indexes it through
        // m_rangeLimit + kRangeOffset.
        m_rangeLimit[i] = uint8_t(std::clamp(i - kRangeOffset, 0, 255));
        // The IDCT's table is indexed by its result & 1023, so it wraps for
        // results beyond -512..511, exactly as libjpeg's does.
        const int wrapped = i < 512 ? i : i - 1024;
        // Adds back the 128 level shift: a result of 100 gives 228, a result of -128 (index 896)
        // gives 0.
        m_idctLimit[i] = uint8_t(std::clamp(wrapped + 128, 0, 255));
    }
    // JFIF colour conversion in 16.16 fixed point, rounded as in the IJG library.
    const int64_t half = int64_t(1) << 15;
    const int64_t crRed = 91881, cbBlue = 116130, crGreen = 46802, cbGreen = 22554;
    for (int i = 0; i < 256; ++i) {
        const int64_t x = i - 128;
        // Rounding: half is added to the red, blue and Cb green terms, so the sum of the two green
        // terms in storePixels is rounded once before its shift by 16.
        m_crToRed[i] = int32_t((crRed * x + half) >> 16);
        m_cbToBlue[i] = int32_t((cbBlue * x + half) >> 16);
        m_crToGreen[i] = int32_t(-crGreen * x);
        m_cbToGreen[i] = int32_t(-cbGreen * x + half);
    }
    // Each quantization value is premultiplied by its AAN factor and kept with 2 extra bits: a raw
    // 16 at position 0 becomes (16 * 16384 + 2048) >> 12 = 64, that is 16 * 4.
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 64; ++i)
            m_quant[t][i] = int16_t((m_quantRaw[t][i] * kAanScales[i] + 2048) >> 12);
    }
}

// Bytes a decoded picture needs: header plus stride times height, clamped to SIZE_MAX. A width or
// height of 0 or less gives the header alone, 40 bytes.
size_t CJpegDecoder::BitmapSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return kInfoHeaderSize;
    const uint64_t bytes = kInfoHeaderSize + uint64_t(rowStride(width)) * uint64_t(height);
    return bytes > std::numeric_limits<size_t>::max() ? std::numeric_limits<size_t>::max() : size_t(bytes);
}

// Un-stuffs the entropy-coded bytes: 0xFF 0x00 yields 0xFF, repeated 0xFF fill bytes are skipped,
// and any other code after 0xFF is remembered in m_marker.
inline uint8_t CJpegDecoder::nextByte()
{
    // After a marker or at the end of the data the reader feeds zero bits.
    if (m_marker || m_cursorLeft == 0)
        return 0;
    const uint8_t b = *m_cursor++;
    --m_cursorLeft;
    if (b != 0xFF)
        return b;
    while (m_cursorLeft > 0) {
        const uint8_t code = *m_cursor++;
        --m_cursorLeft;
        if (code == 0x00)
            return 0xFF;
        if (code != 0xFF) {
            m_marker = code;
            return 0;
        }
    }
    return 0;
}

// Tops the buffer up to at least 57 bits: enough for one code of up to 16
// bits and the up to 15 bits of its value. The reader never reads past a
// marker, so the buffer holds nothing beyond a restart marker.
inline void CJpegDecoder::fillBits()
{
    // Ends with 57 to 64 bits in the buffer; bits shifted out above the top are already consumed.
    while (m_bitCount <= 56) {
        m_bitBuffer = m_bitBuffer << 8 | nextByte();
        m_bitCount += 8;
    }
}

// Takes the next `count` bits below the top of the valid bits; the mask removes older bits still
// held above them.
inline int CJpegDecoder::peekBits(int count) const
{
    return int(m_bitBuffer >> (m_bitCount - count)) & ((1 << count) - 1);
}

inline int CJpegDecoder::takeBits(int count)
{
    const int value = peekBits(count);
    m_bitCount -= count;
    return value;
}

// The next symbol, -1 for a code that is not in the table. Needs 16 bits in the buffer.
inline int CJpegDecoder::decodeSymbol(const HuffmanTable &table)
{
    // A code of up to 8 bits is resolved in one lookup; a length of 0 there means the code is
    // longer.
    const int prefix = peekBits(8);
    if (const int length = table.lookLength[prefix]) {
        m_bitCount -= length;
        return table.lookValue[prefix];
    }
    // Longer codes are tried from length 9 up to 16 against each length's highest code.
    for (int l = 9; l <= 16; ++l) {
        const int32_t code = peekBits(l);
        if (code <= table.maxCode[l]) {
            const int32_t index = table.valueIndex[l] + code - table.minCode[l];
            // Bounds the index into values for tables whose counts do not match the codes read.
            if (index < 0 || index > 255)
                return -1;
            m_bitCount -= l;
            return table.values[index];
        }
    }
    return -1;
}

// Restart markers realign the data to whole bytes, so the buffered bits are dropped and the DC
// predictions start again from zero.
void CJpegDecoder::processRestart()
{
    m_bitBuffer = 0;
    m_bitCount = 0;
    // Without a pending marker the restart marker is still ahead in the data.
    while (!m_marker && m_cursorLeft > 0) {
        const uint8_t b = *m_cursor++;
        --m_cursorLeft;
        if (b != 0xFF)
            continue;
        // Fill bytes 0xFF before the marker code are skipped; a stuffed 0x00 is entropy data and
        // the search goes on.
        while (m_cursorLeft > 0 && *m_cursor == 0xFF) {
            ++m_cursor;
            --m_cursorLeft;
        }
        if (m_cursorLeft == 0)
            break;
        const uint8_t code = *m_cursor++;
        --m_cursorLeft;
        if (code != 0)
            m_marker = code;
    }
    // Any other marker stays pending: the rest of the picture decodes from zero bits.
    if (m_marker == 0xD0 + m_nextRestart)
        m_marker = 0;
    // Restart markers cycle RST0..RST7, so after 0xD7 the next expected marker is 0xD0 again.
    m_nextRestart = (m_nextRestart + 1) & 7;
    std::fill(std::begin(m_prediction), std::end(m_prediction), 0);
    m_restartsLeft = m_restartInterval;
}

// Decodes one 8 x 8 block into zeroed coefficients in natural order and returns the zig-zag index
// of the last non-zero AC coefficient: 0 when the block holds its DC value alone, -1 for a code
// not in the table or a run past 63.
int CJpegDecoder::decodeBlock(int16_t *coefficients, const Component &component, int32_t &prediction)
{
    // At 31 bits or more the buffer already holds the longest code (16 bits) plus the longest
    // value (15 bits), so no refill is needed.
    if (m_bitCount < 31)
        fillBits();
    int symbol = decodeSymbol(m_huffman[component.dcTable]);
    if (symbol < 0)
        return -1;
    const int difference = symbol ? extend(takeBits(symbol), symbol) : 0;
    // Corrupt data can push the prediction past 32 bits: it wraps like libjpeg's.
    prediction = int32_t(uint32_t(prediction) + uint32_t(difference));
    coefficients[0] = int16_t(prediction);

    const HuffmanTable &ac = m_huffman[2 + component.acTable];
    int last = 0;
    for (int k = 1; k < 64; ++k) {
        if (m_bitCount < 31)
            fillBits();
        symbol = decodeSymbol(ac);
        if (symbol < 0)
            return -1;
        // An AC symbol packs a zero run in its high nibble and the value's bit count in its low
        // one: 0x23 skips 2 zeros and reads a 3-bit value.
        const int run = symbol >> 4;
        const int size = symbol & 0x0F;
        // Size 0 with run 15 stands for sixteen zeros; with any other run it ends the block.
        if (size == 0) {
            if (run != 15)
                break;
            k += 15;  // sixteen zeros
        } else {
            k += run;
            if (k > 63)
                return -1;
            coefficients[kNaturalOrder[k]] = int16_t(extend(takeBits(size), size));
            last = k;
        }
        if (k > 63)
            return -1;
    }
    return last;
}

// Turns dequantized coefficients into 64 samples of 0..255 through m_idctLimit, using quantization
// values premultiplied by prepareTables.
void CJpegDecoder::inverseDct(const int16_t *in, const int16_t *quant, uint8_t *out) const
{
    // Arai, Agui and Nakajima's scaled DCT as in the IJG library's fast
    // integer IDCT: columns into a workspace with two extra bits, then rows,
    // descaled by 5 bits; the 8-bit constants truncate every product.
    int workspace[64];
    for (int col = 0; col < 8; ++col) {
        const int16_t *c = in + col;
        const int16_t *q = quant + col;
        int *w = workspace + col;
        // A column without AC coefficients has the same value in all eight rows, so it is filled
        // with its dequantized DC value directly.
        if (c[8] == 0 && c[16] == 0 && c[24] == 0 && c[32] == 0 && c[40] == 0 && c[48] == 0 && c[56] == 0) {
            const int dc = c[0] * q[0];
            for (int r = 0; r < 64; r += 8)
                w[r] = dc;
            continue;
        }
        Term tmp0 = Term(c[0] * q[0]);
        Term tmp1 = Term(c[16] * q[16]);
        Term tmp2 = Term(c[32] * q[32]);
        Term tmp3 = Term(c[48] * q[48]);
        Term tmp10 = Term(tmp0 + tmp2);
        Term tmp11 = Term(tmp0 - tmp2);
        Term tmp13 = Term(tmp1 + tmp3);
        Term tmp12 = Term(multiply(tmp1 - tmp3, 362) - tmp13);
        tmp0 = Term(tmp10 + tmp13);
        tmp3 = Term(tmp10 - tmp13);
        tmp1 = Term(tmp11 + tmp12);
        tmp2 = Term(tmp11 - tmp12);

        Term tmp4 = Term(c[8] * q[8]);
        Term tmp5 = Term(c[24] * q[24]);
        Term tmp6 = Term(c[40] * q[40]);
        Term tmp7 = Term(c[56] * q[56]);
        const Term z13 = Term(tmp6 + tmp5);
        const Term z10 = Term(tmp6 - tmp5);
        const Term z11 = Term(tmp4 + tmp7);
        const Term z12 = Term(tmp4 - tmp7);
        tmp7 = Term(z11 + z13);
        tmp11 = multiply(z11 - z13, 362);
        const Term z5 = multiply(z10 + z12, 473);
        tmp10 = Term(multiply(z12, 277) - z5);
        tmp12 = Term(multiply(z10, -669) + z5);
        tmp6 = Term(tmp12 - tmp7);
        tmp5 = Term(tmp11 - tmp6);
        tmp4 = Term(tmp10 + tmp5);

        w[0] = tmp0 + tmp7;
        w[56] = tmp0 - tmp7;
        w[8] = tmp1 + tmp6;
        w[48] = tmp1 - tmp6;
        w[16] = tmp2 + tmp5;
        w[40] = tmp2 - tmp5;
        w[32] = tmp3 + tmp4;
        w[24] = tmp3 - tmp4;
    }

    // Row pass: each row's eight values are descaled by 5 bits (3 for the transform, 2 for the
    // workspace) and clamped through m_idctLimit.
    for (int row = 0; row < 8; ++row) {
        const int *w = workspace + 8 * row;
        uint8_t *o = out + 8 * row;
        if (w[1] == 0 && w[2] == 0 && w[3] == 0 && w[4] == 0 && w[5] == 0 && w[6] == 0 && w[7] == 0) {
            std::memset(o, m_idctLimit[(w[0] >> 5) & 1023], 8);
            continue;
        }
        Term tmp10 = Term(Term(w[0]) + Term(w[4]));
        Term tmp11 = Term(Term(w[0]) - Term(w[4]));
        Term tmp13 = Term(Term(w[2]) + Term(w[6]));
        Term tmp12 = Term(multiply(Term(w[2]) - Term(w[6]), 362) - tmp13);
        const Term tmp0 = Term(tmp10 + tmp13);
        const Term tmp3 = Term(tmp10 - tmp13);
        const Term tmp1 = Term(tmp11 + tmp12);
        const Term tmp2 = Term(tmp11 - tmp12);

        const Term z13 = Term(Term(w[5]) + Term(w[3]));
        const Term z10 = Term(Term(w[5]) - Term(w[3]));
        const Term z11 = Term(Term(w[1]) + Term(w[7]));
        const Term z12 = Term(Term(w[1]) - Term(w[7]));
        const Term tmp7 = Term(z11 + z13);
        tmp11 = multiply(z11 - z13, 362);
        const Term z5 = multiply(z10 + z12, 473);
        tmp10 = Term(multiply(z12, 277) - z5);
        tmp12 = Term(multiply(z10, -669) + z5);
        const Term tmp6 = Term(tmp12 - tmp7);
        const Term tmp5 = Term(tmp11 - tmp6);
        const Term tmp4 = Term(tmp10 + tmp5);

        o[0] = m_idctLimit[((tmp0 + tmp7) >> 5) & 1023];
        o[7] = m_idctLimit[((tmp0 - tmp7) >> 5) & 1023];
        o[1] = m_idctLimit[((tmp1 + tmp6) >> 5) & 1023];
        o[6] = m_idctLimit[((tmp1 - tmp6) >> 5) & 1023];
        o[2] = m_idctLimit[((tmp2 + tmp5) >> 5) & 1023];
        o[5] = m_idctLimit[((tmp2 - tmp5) >> 5) & 1023];
        o[4] = m_idctLimit[((tmp3 + tmp4) >> 5) & 1023];
        o[3] = m_idctLimit[((tmp3 - tmp4) >> 5) & 1023];
    }
}

// The MCU size was fixed by parseFrame: 16 for 4:2:0 sampling, 8 for 4:4:4.
void CJpegDecoder::storeMcu(int mcuX, int mcuY, uint8_t *rows, size_t stride)
{
    if (m_mcuSize == 16)
        storePixels<1>(mcuX, mcuY, rows, stride);
    else
        storePixels<0>(mcuX, mcuY, rows, stride);
}

// One chroma sample serves a pixel of a 4:4:4 MCU (ChromaShift 0) and 2 x 2
// pixels of a 4:2:0 one (ChromaShift 1): its colour terms are worked out once.
// A whole MCU row has a constant length, so the compiler unrolls it.
template <int ChromaShift>
void CJpegDecoder::storePixels(int mcuX, int mcuY, uint8_t *rows, size_t stride)
{
    // Pixels of the MCU that lie past the right or bottom edge are not written: a 20-pixel-wide
    // picture with 16 x 16 MCUs stores 4 columns of its second MCU.
    constexpr int size = 8 << ChromaShift;
    const int x0 = mcuX * size;
    const int y0 = mcuY * size;
    const int columns = std::min(size, int(m_width) - x0);
    const int lines = std::min(size, int(m_height) - y0);
    const uint8_t *limit = m_rangeLimit + kRangeOffset;
    // The chroma blocks follow the luminance blocks in m_samples, at m_lumaBlocks and m_lumaBlocks
    // + 1.
    const uint8_t *cb = m_samples[m_lumaBlocks];
    const uint8_t *cr = m_samples[m_lumaBlocks + 1];
    int blue[64], green[64], red[64];
    for (int i = 0; i < 64; ++i) {
        blue[i] = m_cbToBlue[cb[i]];
        green[i] = (m_cbToGreen[cb[i]] + m_crToGreen[cr[i]]) >> 16;
        red[i] = m_crToRed[cr[i]];
    }

    for (int y = 0; y < lines; ++y) {
        // A positive height in the header means the last picture row comes first in memory, so row
        // y0 + y is stored at index height - 1 - (y0 + y); pixels are written blue, green, red.
        uint8_t *out = rows + size_t(m_height - 1 - (y0 + y)) * stride + size_t(x0) * 3;
        // The luminance blocks of a 16 x 16 MCU: top-left, top-right, bottom-left, bottom-right.
        const uint8_t *left = m_samples[(y >> 3) * 2] + (y & 7) * 8;
        const uint8_t *right = m_samples[(y >> 3) * 2 + 1] + (y & 7) * 8;
        // With ChromaShift 1, pixel rows 2 and 3 and columns 4 and 5 share chroma sample 1 * 8 +
        // 2.
        const int chromaRow = (y >> ChromaShift) * 8;
        const auto pixel = [&](int x) {
            const int luma = x < 8 ? left[x] : right[x - 8];
            const int c = chromaRow + (x >> ChromaShift);
            out[3 * x] = limit[luma + blue[c]];
            out[3 * x + 1] = limit[luma + green[c]];
            out[3 * x + 2] = limit[luma + red[c]];
        };
        if (columns == size) {
            for (int x = 0; x < size; ++x)
                pixel(x);
        } else {
            for (int x = 0; x < columns; ++x)
                pixel(x);
        }
    }
}

// Fills a bitmap of at least BitmapSize bytes from the entropy-coded bytes after the header; needs
// a successful ReadHeader and resets the bit reader, predictions and restart count so a picture
// can be decoded again.
bool CJpegDecoder::Decode(const uint8_t *entropyData, uint8_t *bitmap, size_t bitmapSize)
{
    if (!entropyData || !bitmap)
        return fail(Error::NoBuffer);
    if (!m_ready)
        return fail(Error::BadData);
    if (bitmapSize < BitmapSize(m_width, m_height))
        return fail(Error::NoBuffer);

    m_cursor = entropyData;
    m_cursorLeft = m_left;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_marker = 0;
    std::fill(std::begin(m_prediction), std::end(m_prediction), 0);
    m_restartsLeft = m_restartInterval;
    m_nextRestart = 0;

    std::memset(bitmap, 0, kInfoHeaderSize);
    writeLittleEndian(bitmap, kInfoHeaderSize, 4);
    writeLittleEndian(bitmap + 4, m_width, 4);
    writeLittleEndian(bitmap + 8, m_height, 4);  // positive: bottom-up rows
    // One plane, 24 bits a pixel; the other header fields stay 0.
    writeLittleEndian(bitmap + 12, 1, 2);
    writeLittleEndian(bitmap + 14, 24, 2);

    uint8_t *rows = bitmap + kInfoHeaderSize;
    const size_t stride = rowStride(m_width);
    const size_t padding = stride - size_t(m_width) * 3;
    // The padding bytes at the end of each row are not covered by storePixels, so they are zeroed
    // here.
    for (int y = 0; y < m_height && padding; ++y)
        std::memset(rows + size_t(y) * stride + stride - padding, 0, padding);

    const int mcusX = (m_width + m_mcuSize - 1) / m_mcuSize;
    const int mcusY = (m_height + m_mcuSize - 1) / m_mcuSize;
    const int blocks = m_lumaBlocks + 2;
    for (int mcuY = 0; mcuY < mcusY; ++mcuY) {
        for (int mcuX = 0; mcuX < mcusX; ++mcuX) {
            // With a restart interval of 2, MCUs 0 and 1 decode straight away, and before MCU 2
            // processRestart expects RST0.
            if (m_restartInterval) {
                if (m_restartsLeft == 0)
                    processRestart();
                --m_restartsLeft;
            }
            for (int b = 0; b < blocks; ++b) {
                // The first m_lumaBlocks blocks belong to component 0, then one block each for
                // components 1 and 2.
                const int component = b < m_lumaBlocks ? 0 : b - m_lumaBlocks + 1;
                const Component &c = m_components[component];
                int16_t coefficients[64] = {};
                const int last = decodeBlock(coefficients, c, m_prediction[component]);
                if (last < 0)
                    return fail(Error::BadData);
                // A block of its DC value alone, as in flat parts of a picture,
                // comes out of the inverse DCT as that value everywhere.
                if (last == 0)
                    std::memset(m_samples[b], m_idctLimit[((coefficients[0] * m_quant[c.quantTable][0]) >> 5) & 1023], 64);
                else
                    inverseDct(coefficients, m_quant[c.quantTable], m_samples[b]);
            }
            storeMcu(mcuX, mcuY, rows, stride);
        }
    }
    m_error = Error::None;
    return true;
}

// Messages for the header errors, most specific first; errors without a message give an empty
// list.
QStringList CJpegDecoder::ErrorMessages(Error error)
{
    const QString header = QStringLiteral("Can not read the file header");
    switch (error) {
    case Error::ProgressiveHuffman:
        return {QStringLiteral("Prog + Huff is not supported"), header};
    case Error::SequentialArithmetic:
        return {QStringLiteral("sequential + Arith is not supported"), header};
    case Error::ProgressiveArithmetic:
        return {QStringLiteral("Prog + Arith is not supported"), header};
    case Error::BadHeader:
    case Error::TooLarge:
        return {header};
    default:
        return {};
    }
}
