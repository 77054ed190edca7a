/*
 * Checks CJpegDecoder byte for byte against libjpeg-turbo. Pictures come from the reference
 * encoder (encode over testPicture, or encodeCoefficients with chosen DCT blocks), and
 * decodeBgrBottomUp gives libjpeg-turbo's pixels. decode() runs ReadHeader and then Decode into a
 * buffer of BitmapSize; pixelRows strips the 40-byte info header so that only the rows are
 * compared, and sameBytes reports how many bytes differ and where the first one is. Other tests
 * patch or splice marker segments located with findMarker, truncate files or hand-build the
 * entropy bits, and expect a given Error while the caller's outputs stay untouched.
 */
#include "catalog-plugin/jpegdecoder.h"
#include "catalog-plugin/productsfile.h"

#include "catalog-plugin/testing/jpegdecoder_reference.h"
#include "platform/testing/testfiles.h"


#include <algorithm>
#include <numeric>
#include <set>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace jpegreference;
using Error = CJpegDecoder::Error;

namespace {

// The defaults of -1 and 0 cannot come from a picture, so a test can tell that a rejected header
// left the outputs as they were.
struct Result
{
    bool headerRead = false;
    bool decoded = false;
    Error error = Error::None;
    int width = -1;
    int height = -1;
    size_t headerSize = 0;
    Bytes bitmap;
};

// Decode runs only when the header was read, on the bytes after headerSize. It writes into a
// buffer of exactly BitmapSize filled with 0xAA, so bytes the decoder never writes stand out.
// LastError is taken whichever step stopped.
Result decode(const Bytes &jpeg)
{
    Result r;
    CJpegDecoder decoder;
    r.headerRead = decoder.ReadHeader(jpeg.data(), jpeg.size(), r.width, r.height, r.headerSize);
    if (r.headerRead) {
        r.bitmap.assign(CJpegDecoder::BitmapSize(r.width, r.height), 0xAA);
        r.decoded = decoder.Decode(jpeg.data() + r.headerSize, r.bitmap.data(), r.bitmap.size());
    }
    r.error = decoder.LastError();
    return r;
}

Bytes pixelRows(const Bytes &bitmap)
{
    // Drops the 40-byte info header. A bitmap shorter than that gives no rows, so the comparison
    // then fails on the sizes.
    return bitmap.size() < 40 ? Bytes() : Bytes(bitmap.begin() + 40, bitmap.end());
}

testing::AssertionResult sameBytes(const Bytes &ours, const Bytes &theirs)
{
    if (ours.size() != theirs.size())
        return testing::AssertionFailure() << "sizes " << ours.size() << " and " << theirs.size();
    const auto diff = std::mismatch(ours.begin(), ours.end(), theirs.begin());
    if (diff.first == ours.end())
        return testing::AssertionSuccess();
    // Adds 1 for each position where the bytes differ: ours {1, 2, 3} against {1, 5, 7} gives 2,
    // with the first difference at offset 1.
    const auto count = std::inner_product(ours.begin(), ours.end(), theirs.begin(), size_t(0), std::plus<>(),
                                          std::not_equal_to<>());
    return testing::AssertionFailure() << count << " bytes differ, the first at " << (diff.first - ours.begin())
                                       << ": ours " << int(*diff.first) << ", libjpeg-turbo " << int(*diff.second);
}

// Offset of the first marker 0xFF code in the header part of a file.
size_t findMarker(const Bytes &jpeg, uint8_t code)
{
    // The scan runs over the whole file, entropy-coded data included, which is how restart markers
    // such as 0xD0 are found; npos means the marker is not there.
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code)
            return i;
    }
    return std::string::npos;
}

Bytes insertBefore(Bytes jpeg, uint8_t code, const Bytes &segment)
{
    // The segment lands right before the marker's 0xFF, so it becomes a segment of its own ahead
    // of that marker.
    const size_t at = findMarker(jpeg, code);
    jpeg.insert(jpeg.begin() + std::ptrdiff_t(at), segment.begin(), segment.end());
    return jpeg;
}

bool contains(const Bytes &jpeg, uint8_t code)
{
    return findMarker(jpeg, code) != std::string::npos;
}

// A Huffman table segment: class/id byte, the count of codes per length, the values.
Bytes huffmanSegment(uint8_t tableClass, std::initializer_list<std::pair<int, int>> lengthCounts, const Bytes &values)
{
    Bytes counts(16, 0);
    for (const auto &[length, count] : lengthCounts)
        counts[size_t(length - 1)] = uint8_t(count);
    // The length field counts itself, the class byte, the 16 counts and the values: one value
    // gives 20, written as 0x00 0x14.
    const size_t length = 2 + 1 + 16 + values.size();
    Bytes s = {0xFF, 0xC4, uint8_t(length >> 8), uint8_t(length), tableClass};
    s.insert(s.end(), counts.begin(), counts.end());
    s.insert(s.end(), values.begin(), values.end());
    return s;
}

Bytes picture(const EncodeOptions &options)
{
    // grey takes precedence over cmyk; with neither set the picture has three components.
    const int components = options.grey ? 1 : options.cmyk ? 4 : 3;
    return encode(options, testPicture(options.width, options.height, components));
}

// Options not set here keep the EncodeOptions defaults. At 33 x 17 with 4:2:0, the last MCU is
// partial in both directions.
EncodeOptions baseline(int width = 33, int height = 17, Sampling sampling = Sampling::S420)
{
    EncodeOptions o;
    o.width = width;
    o.height = height;
    o.sampling = sampling;
    return o;
}

}  // namespace

// Each case is one picture size and one sampling, run over every quality, table choice and restart
// interval.
class JpegDecoderMatchesLibjpeg : public testing::TestWithParam<std::tuple<std::pair<int, int>, Sampling>>
{
};

TEST_P(JpegDecoderMatchesLibjpeg, OverQualitiesHuffmanTablesAndRestartIntervals)
{
    const auto [size, sampling] = GetParam();
    const auto [width, height] = size;
    for (int quality : {25, 75, 95}) {
        for (bool optimize : {false, true}) {
            for (int restart : {0, 1, 4}) {
                SCOPED_TRACE(testing::Message() << "quality " << quality << ", optimised " << optimize
                                                << ", restart interval " << restart);
                EncodeOptions o = baseline(width, height, sampling);
                o.quality = quality;
                o.optimize = optimize;
                o.restartInterval = restart;
                const Bytes jpeg = picture(o);
                ASSERT_FALSE(jpeg.empty());
                // An MCU spans 8 pixels at 4:4:4 and 16 at 4:2:0. The test expects RST0 only when
                // there are more MCUs than the interval: 33 x 17 at 4:2:0 has 3 x 2 = 6 MCUs, so
                // interval 4 writes RST0, while 1 x 1 has a single MCU and no marker.
                const int mcu = sampling == Sampling::S444 ? 8 : 16;
                const int mcus = ((width + mcu - 1) / mcu) * ((height + mcu - 1) / mcu);
                EXPECT_EQ(contains(jpeg, 0xD0), restart > 0 && mcus > restart);

                int refWidth = 0, refHeight = 0;
                const Bytes reference = decodeBgrBottomUp(jpeg, refWidth, refHeight);
                ASSERT_FALSE(reference.empty());
                const Result ours = decode(jpeg);
                ASSERT_TRUE(ours.headerRead);
                ASSERT_TRUE(ours.decoded);
                EXPECT_EQ(ours.width, refWidth);
                EXPECT_EQ(ours.height, refHeight);
                EXPECT_TRUE(sameBytes(pixelRows(ours.bitmap), reference));
            }
        }
    }
}

// Names the case from its size and sampling, such as 33x17_420.
std::string caseName(const testing::TestParamInfo<JpegDecoderMatchesLibjpeg::ParamType> &info)
{
    const std::pair<int, int> size = std::get<0>(info.param);
    return std::to_string(size.first) + "x" + std::to_string(size.second)
        + (std::get<1>(info.param) == Sampling::S444 ? "_444" : "_420");
}

// Five sizes times two samplings give ten cases, each decoding 3 x 2 x 3 = 18 encodings.
INSTANTIATE_TEST_SUITE_P(SizesAndSamplings, JpegDecoderMatchesLibjpeg,
                         testing::Combine(testing::Values(std::pair(1, 1), std::pair(16, 16), std::pair(33, 17),
                                                          std::pair(17, 33), std::pair(200, 150)),
                                          testing::Values(Sampling::S444, Sampling::S420)),
                         caseName);

// Coefficients far beyond what a camera produces overflow the fast IDCT's
// 16-bit terms and its output table; the bytes must still be libjpeg's.
TEST(JpegDecoder, ExtremeCoefficientsWrapLikeLibjpeg)
{
    // The fixed seed makes the coefficients and tables the same on every run.
    std::mt19937 random(20260417);
    for (Sampling sampling : {Sampling::S444, Sampling::S420}) {
        SCOPED_TRACE(sampling == Sampling::S444 ? "4:4:4" : "4:2:0");
        const int width = 48, height = 32;
        const int mcu = sampling == Sampling::S444 ? 8 : 16;
        // 48 x 32 is a whole number of MCUs in both samplings: 24 luma blocks, and per chroma
        // component either 24 blocks at 4:4:4 or 3 x 2 = 6 at 4:2:0.
        const int lumaBlocks = (width / 8) * (height / 8);
        const int chromaBlocks = (width / mcu) * (height / mcu);
        uint16_t quant[2][64];
        // Two quantization tables with random steps from 1 to 255.
        for (auto &table : quant) {
            for (uint16_t &q : table)
                q = uint16_t(std::uniform_int_distribution<int>(1, 255)(random));
        }
        std::vector<std::vector<int16_t>> blocks(3);
        for (int c = 0; c < 3; ++c) {
            const int count = c == 0 ? lumaBlocks : chromaBlocks;
            blocks[size_t(c)].assign(size_t(count) * 64, 0);
            for (int b = 0; b < count; ++b) {
                int16_t *block = blocks[size_t(c)].data() + size_t(b) * 64;
                // Dense, sparse and DC-only blocks take the IDCT's different paths.
                const int kind = b % 3;
                block[0] = int16_t(std::uniform_int_distribution<int>(-1023, 1023)(random));
                for (int i = 1; i < 64 && kind != 2; ++i) {
                    // Kind 0 fills every AC coefficient, kind 1 about one in eight, and kind 2
                    // none.
                    if (kind == 0 || random() % 8 == 0)
                        block[i] = int16_t(std::uniform_int_distribution<int>(-1023, 1023)(random));
                }
            }
        }
        // The blocks go into the file as coefficients rather than being computed from pixels.
        const Bytes jpeg = encodeCoefficients(width, height, sampling, blocks, quant);
        ASSERT_FALSE(jpeg.empty());
        int w = 0, h = 0;
        const Bytes reference = decodeBgrBottomUp(jpeg, w, h);
        const Result ours = decode(jpeg);
        ASSERT_TRUE(ours.decoded);
        EXPECT_TRUE(sameBytes(pixelRows(ours.bitmap), reference));
    }
}

TEST(JpegDecoder, BitmapIsAnInfoHeaderAndPaddedBottomUpRows)
{
    // 33 pixels with 16 x 16 MCUs: three MCU columns, the last clipped to
    // one pixel; 99 bytes of a row rounded up to 100.
    const Result r = decode(picture(baseline(33, 17)));
    ASSERT_TRUE(r.decoded);
    EXPECT_EQ(CJpegDecoder::BitmapSize(33, 17), 40u + 100u * 17u);
    ASSERT_EQ(r.bitmap.size(), 40u + 100u * 17u);
    const Bytes header = {
        0x28, 0, 0, 0,     // size 40
        0x21, 0, 0, 0,     // width 33
        0x11, 0, 0, 0,     // height 17, positive: bottom-up
        1, 0, 24, 0,       // 1 plane, 24 bits
        0, 0, 0, 0,        // no compression
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(Bytes(r.bitmap.begin(), r.bitmap.begin() + 40), header);
    // Byte 99 of each 100-byte row is the padding and must be zero, not the 0xAA the buffer was
    // filled with.
    for (int row = 0; row < 17; ++row)
        EXPECT_EQ(r.bitmap[40 + size_t(row) * 100 + 99], 0) << "padding of row " << row;
}

TEST(JpegDecoder, FirstRowInMemoryIsTheBottomRowOfThePicture)
{
    // Top half white, bottom half black.
    EncodeOptions o = baseline(16, 16, Sampling::S444);
    o.quality = 95;
    Bytes pixels(16 * 16 * 3, 0);
    // The first 8 rows of the top-down pixel buffer are white.
    std::fill(pixels.begin(), pixels.begin() + 8 * 16 * 3, 255);
    const Result r = decode(encode(o, pixels));
    ASSERT_TRUE(r.decoded);
    // Rows are 48 bytes, already a multiple of four, so the 16th row in memory starts at 15 x 48.
    // The first row must be dark and the last one light.
    const uint8_t *first = r.bitmap.data() + 40;
    const uint8_t *last = first + 15 * 48;
    EXPECT_LT(*std::max_element(first, first + 48), 30);
    EXPECT_GT(*std::min_element(last, last + 48), 225);
}

TEST(JpegDecoder, ApplicationDataAndCommentsBeforeTheFrameAreSkipped)
{
    EncodeOptions o = baseline();
    o.comment = true;
    const Bytes jpeg = picture(o);
    // The comment option must have put an APP1 and a COM segment ahead of the SOF0 frame for the
    // test to mean anything.
    ASSERT_LT(findMarker(jpeg, 0xE1), findMarker(jpeg, 0xC0));
    ASSERT_LT(findMarker(jpeg, 0xFE), findMarker(jpeg, 0xC0));
    int w, h;
    const Bytes reference = decodeBgrBottomUp(jpeg, w, h);
    const Result r = decode(jpeg);
    ASSERT_TRUE(r.decoded);
    EXPECT_TRUE(sameBytes(pixelRows(r.bitmap), reference));
}

TEST(JpegDecoder, ExtendedSequentialFrameWithEightBitTablesDecodes)
{
    Bytes jpeg = picture(baseline());
    // Rewrites the frame marker's code byte from SOF0 to SOF1 while the tables stay at 8 bits.
    jpeg[findMarker(jpeg, 0xC0) + 1] = 0xC1;
    int w, h;
    const Bytes reference = decodeBgrBottomUp(jpeg, w, h);
    ASSERT_FALSE(reference.empty());
    const Result r = decode(jpeg);
    ASSERT_TRUE(r.decoded);
    EXPECT_TRUE(sameBytes(pixelRows(r.bitmap), reference));
}

TEST(JpegDecoder, DemoCatalogPicturesDecodeAsLibjpegDecodesThem)
{
    CProductsFile file;
    ASSERT_EQ(file.Load(testing_support::binaryPath("catalog/demo/products.dat")), 1);
    std::set<std::uint32_t> pictures;
    for (const CatalogProgramme *p : file.Programmes()) {
        for (const CatalogRangeColour *rc : p->rangeColours) {
            // A set, so a picture shared by several colours or frames is decoded only once; offset
            // 0 is erased before any picture is read.
            pictures.insert(rc->pictureOffset);
            for (const CatalogFramePair &pair : rc->framePairs)
                pictures.insert(pair.pictureOffset);
        }
    }
    pictures.erase(0);
    ASSERT_GE(pictures.size(), 6u + 12u);  // each colour alone and in each of its frames
    for (std::uint32_t offset : pictures) {
        SCOPED_TRACE(offset);
        QByteArray blob;
        // ReadPicture, like Load, reports success as 1.
        ASSERT_EQ(file.ReadPicture(offset, &blob), 1);
        const Bytes jpeg(blob.begin(), blob.end());
        int w, h;
        const Bytes reference = decodeBgrBottomUp(jpeg, w, h);
        ASSERT_FALSE(reference.empty());
        const Result r = decode(jpeg);
        ASSERT_TRUE(r.decoded);
        EXPECT_TRUE(sameBytes(pixelRows(r.bitmap), reference));
    }
}

TEST(JpegDecoder, ComponentsUseTheTablesTheirHeadersName)
{
    // Cb and Cr with the luma's quantization and Huffman tables: no second table is stored.
    EncodeOptions o = baseline();
    o.sharedTables = true;
    const Bytes jpeg = picture(o);
    int w, h;
    const Bytes reference = decodeBgrBottomUp(jpeg, w, h);
    const Result r = decode(jpeg);
    ASSERT_TRUE(r.decoded);
    EXPECT_TRUE(sameBytes(pixelRows(r.bitmap), reference));
}

TEST(JpegDecoder, PicturesOfOtherCodingsAreRejectedWithTheirMessages)
{
    const QString header = "Can not read the file header";
    struct Case
    {
        const char *name;
        EncodeOptions options;
        uint8_t frameMarker;
        Error error;
        QStringList messages;
    };
    // Each case turns on one coding the decoder does not take. frameMarker checks that the encoder
    // really wrote the frame type the case is about, so the rejection counts.
    EncodeOptions progressive = baseline(), arithmetic = baseline(), progressiveArithmetic = baseline(),
                  wideTables = baseline(), s422 = baseline(), grey = baseline(), cmyk = baseline(),
                  separate = baseline();
    progressive.progressive = true;
    arithmetic.arithmetic = true;
    progressiveArithmetic.progressive = progressiveArithmetic.arithmetic = true;
    // Quality 1 without forceBaseline lets the encoder store 16-bit quantization tables, which
    // brings the SOF1 frame the case expects.
    wideTables.quality = 1;
    wideTables.forceBaseline = false;
    s422.sampling = Sampling::S422;
    grey.grey = true;
    cmyk.cmyk = true;
    separate.separateScans = true;
    const Case cases[] = {
        {"progressive", progressive, 0xC2, Error::ProgressiveHuffman, {"Prog + Huff is not supported", header}},
        {"arithmetic", arithmetic, 0xC9, Error::SequentialArithmetic, {"sequential + Arith is not supported", header}},
        {"progressive arithmetic", progressiveArithmetic, 0xCA, Error::ProgressiveArithmetic,
         {"Prog + Arith is not supported", header}},
        {"16-bit tables", wideTables, 0xC1, Error::BadHeader, {header}},
        {"4:2:2", s422, 0xC0, Error::BadHeader, {header}},
        {"grey", grey, 0xC0, Error::BadHeader, {header}},
        {"four components", cmyk, 0xC0, Error::BadHeader, {header}},
        {"one scan per component", separate, 0xC0, Error::BadHeader, {header}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes jpeg = picture(c.options);
        ASSERT_TRUE(contains(jpeg, c.frameMarker));
        const Result r = decode(jpeg);
        EXPECT_FALSE(r.headerRead);
        EXPECT_EQ(r.error, c.error);
        // Unsupported codings give their own message followed by the generic header message; the
        // rest give the header message alone.
        EXPECT_EQ(CJpegDecoder::ErrorMessages(r.error), c.messages);
        // The caller's values stay as they were.
        EXPECT_EQ(r.width, -1);
        EXPECT_EQ(r.height, -1);
        EXPECT_EQ(r.headerSize, 0u);
    }
}

TEST(JpegDecoder, MalformedHeadersAreRejected)
{
    const Bytes good = picture(baseline());
    const size_t sof = findMarker(good, 0xC0);
    const size_t sos = findMarker(good, 0xDA);
    // patched overwrites bytes at an offset in a copy of the good file; withSegment inserts a
    // whole segment just before the SOS marker.
    auto patched = [&good](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    auto withSegment = [&good](const Bytes &segment) { return insertBefore(good, 0xDA, segment); };

    struct Case
    {
        const char *name;
        Bytes jpeg;
        Error error;
    };
    // Offsets count from the marker's 0xFF, so sof + 5 and sof + 7 hold the height and width the
    // case names give. Zero in either dimension is EmptyPicture and 65535 in both is TooLarge;
    // everything else is BadHeader. In the overfilled table, a 1-bit code takes half the code
    // space, which leaves room for two 2-bit codes, not three. With two it is filled exactly, so
    // the last code would be all ones.
    const Case cases[] = {
        {"no marker at the start", patched(0, {0x00}), Error::BadHeader},
        {"12-bit samples", patched(sof + 4, {12}), Error::BadHeader},
        {"width 0", patched(sof + 7, {0, 0}), Error::EmptyPicture},
        {"height 0", patched(sof + 5, {0, 0}), Error::EmptyPicture},
        {"65535 x 65535", patched(sof + 5, {0xFF, 0xFF, 0xFF, 0xFF}), Error::TooLarge},
        {"chroma sampled 2 x 2", patched(sof + 10 + 3 + 1, {0x22}), Error::BadHeader},
        {"luma sampled 2 x 1 with 4:2:0 chroma", patched(sof + 10 + 1, {0x21}), Error::BadHeader},
        {"segment longer than the file", patched(sof + 2, {0xFF, 0xF0}), Error::BadHeader},
        {"segment length 1", patched(sof + 2, {0x00, 0x01}), Error::BadHeader},
        {"lossless frame", patched(sof + 1, {0xC3}), Error::BadHeader},
        {"scan table 2", patched(sos + 6, {0x22}), Error::BadHeader},
        {"scan component not in the frame", patched(sos + 5, {9}), Error::BadHeader},
        {"two components in the scan", patched(sos + 4, {2}), Error::BadHeader},
        {"restart interval of 3 bytes", withSegment({0xFF, 0xDD, 0x00, 0x05, 0x00, 0x01, 0x00}), Error::BadHeader},
        {"16-bit quantization table", withSegment([] {
             // A quantization segment whose precision byte asks for 16-bit values, padded with
             // ones up to its stated length of 0x83.
             Bytes s = {0xFF, 0xDB, 0x00, 0x83, 0x10};
             s.resize(2 + 0x83, 1);
             return s;
         }()),
         Error::BadHeader},
        {"quantization table cut short", withSegment({0xFF, 0xDB, 0x00, 0x04, 0x00, 0x01}), Error::BadHeader},
        {"Huffman class 2", withSegment(huffmanSegment(0x20, {{2, 1}}, {0})), Error::BadHeader},
        {"Huffman counts over 256",
         withSegment(huffmanSegment(0x10, {{12, 200}, {13, 57}}, Bytes(257, 1))), Error::BadHeader},
        {"Huffman values past the segment", withSegment([] {
             // The length is lowered by 4 and the last 4 values removed: the counts still claim 5
             // codes, but only one value is left inside the segment.
             Bytes s = huffmanSegment(0x00, {{2, 5}}, {0, 1, 2, 3, 4});
             s[3] -= 4;
             s.erase(s.end() - 4, s.end());
             return s;
         }()),
         Error::BadHeader},
        {"Huffman code space overfilled", withSegment(huffmanSegment(0x10, {{1, 1}, {2, 3}}, {1, 2, 3, 4})),
         Error::BadHeader},
        {"Huffman all-ones code", withSegment(huffmanSegment(0x10, {{1, 1}, {2, 2}}, {1, 2, 3})), Error::BadHeader},
        {"DC difference of 16 bits", withSegment(huffmanSegment(0x00, {{2, 1}}, {16})), Error::BadHeader},
        {"scan before the frame", Bytes(good.begin() + std::ptrdiff_t(sos), good.end()), Error::BadHeader},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = decode(c.jpeg);
        EXPECT_FALSE(r.headerRead);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.width, -1);
    }
    // EmptyPicture comes with no message at all.
    EXPECT_TRUE(CJpegDecoder::ErrorMessages(Error::EmptyPicture).isEmpty());
}

TEST(JpegDecoder, EveryTruncationOfTheHeaderFailsAndShortDataStillDecodes)
{
    EncodeOptions o = baseline();
    // Restart interval 1 puts markers all through the data, so the prefixes also cut at and
    // between them.
    o.restartInterval = 1;
    const Bytes jpeg = picture(o);
    const Result whole = decode(jpeg);
    ASSERT_TRUE(whole.decoded);
    for (size_t n = 0; n < jpeg.size(); ++n) {
        const Bytes prefix(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(n));
        const Result r = decode(prefix);
        // Any prefix shorter than the header, the empty one included, must fail as BadHeader; from
        // headerSize on, the header is complete.
        if (n < whole.headerSize) {
            EXPECT_FALSE(r.headerRead) << n;
            EXPECT_EQ(r.error, Error::BadHeader) << n;
        } else {
            // The missing entropy-coded data reads as zero bits.
            EXPECT_TRUE(r.decoded) << n;
        }
    }
}

namespace {

// A hand-made 8 x 8 picture: all quantization values 1; every Huffman table
// has the DC code "0" for size 0 and the AC codes "0" for (15, 1) and "10"
// for the end of block. entropyBits is a string of '0' and '1'.
Bytes handMadePicture(const std::string &entropyBits)
{
    Bytes b = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x84};
    for (int t = 0; t < 2; ++t) {
        b.push_back(uint8_t(t));
        b.insert(b.end(), 64, 1);
    }
    const Bytes frame = {0xFF, 0xC0, 0x00, 0x11, 8, 0, 8, 0, 8, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1};
    b.insert(b.end(), frame.begin(), frame.end());
    for (uint8_t tc : {0x00, 0x01, 0x10, 0x11}) {
        const bool ac = tc >= 0x10;
        // The DC tables hold one code of length 1, and the AC tables one of length 1 and one of
        // length 2, so their lengths are 0x14 and 0x15 by the same count huffmanSegment uses.
        Bytes dht = {0xFF, 0xC4, 0x00, uint8_t(ac ? 0x15 : 0x14), tc, 1, uint8_t(ac ? 1 : 0)};
        dht.insert(dht.end(), 14, 0);
        if (ac) {
            dht.push_back(0xF1);
            dht.push_back(0x00);
        } else {
            dht.push_back(0x00);
        }
        b.insert(b.end(), dht.begin(), dht.end());
    }
    const Bytes scan = {0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
    b.insert(b.end(), scan.begin(), scan.end());
    std::string bits = entropyBits;
    // Pads to a whole byte with 1 bits: 5 bits get 3 more, and 8 bits get none.
    bits.append((8 - bits.size() % 8) % 8, '1');
    for (size_t i = 0; i < bits.size(); i += 8) {
        const uint8_t byte = uint8_t(std::stoi(bits.substr(i, 8), nullptr, 2));
        b.push_back(byte);
        // A data byte of 0xFF is followed by a stuffed 0x00 so it is not read as a marker.
        if (byte == 0xFF)
            b.push_back(0x00);
    }
    // The end-of-image marker closes the file.
    b.push_back(0xFF);
    b.push_back(0xD9);
    return b;
}

}  // namespace

TEST(JpegDecoder, CorruptEntropyCodedDataFailsTheDecoding)
{
    // Three runs of 15 zeros and a coefficient reach position 48; a fourth
    // would pass the 64th coefficient.
    const std::string dc = "0", zeroRunOne = "01", end = "10";
    const std::string goodBlock = dc + zeroRunOne + zeroRunOne + zeroRunOne + end;
    const Bytes good = handMadePicture(goodBlock + goodBlock + goodBlock);
    int w, h;
    const Bytes reference = decodeBgrBottomUp(good, w, h);
    ASSERT_FALSE(reference.empty());
    const Result ok = decode(good);
    ASSERT_TRUE(ok.decoded);
    EXPECT_TRUE(sameBytes(pixelRows(ok.bitmap), reference));

    struct Case
    {
        const char *name;
        std::string bits;
    };
    // The padding after the given bits is made of 1s. "code not in the table" sends 17 ones where
    // the only AC codes are 0 and 10, and the DC case starts with a 1 where the only DC code is 0.
    const Case cases[] = {
        {"run past the 64th coefficient", dc + zeroRunOne + zeroRunOne + zeroRunOne + zeroRunOne},
        {"code not in the table", dc + "11111111111111111"},
        {"code not in the DC table", "1111111111111111"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = decode(handMadePicture(c.bits));
        // The header itself is good, so the failure must come from Decode.
        EXPECT_TRUE(r.headerRead);
        EXPECT_FALSE(r.decoded);
        EXPECT_EQ(r.error, Error::BadData);
    }
}

TEST(JpegDecoder, RestartIntervalRestartsThePredictions)
{
    // With an interval of 4 the 5th MCU starts from DC 0 after RST0: a picture
    // whose restart marker is replaced by another one decodes its rest from
    // zero bits and so differs from libjpeg from there on, but never fails.
    EncodeOptions o = baseline(200, 16, Sampling::S444);
    // 200 x 16 at 4:4:4 is 25 x 2 = 50 MCUs, so interval 4 writes many markers; only the first,
    // RST0, is renamed to RST5.
    o.restartInterval = 4;
    Bytes jpeg = picture(o);
    int w, h;
    const Bytes reference = decodeBgrBottomUp(jpeg, w, h);
    const Result r = decode(jpeg);
    ASSERT_TRUE(r.decoded);
    EXPECT_TRUE(sameBytes(pixelRows(r.bitmap), reference));

    const size_t rst = findMarker(jpeg, 0xD0);
    ASSERT_NE(rst, std::string::npos);
    jpeg[rst + 1] = 0xD5;
    const Result wrong = decode(jpeg);
    EXPECT_TRUE(wrong.decoded);
    const Bytes rows = pixelRows(wrong.bitmap);
    // The top row of the picture, the last in memory: its first 4 MCUs (32 pixels) come before the marker.
    const size_t stride = 600;
    const size_t bottom = 15 * stride;
    EXPECT_TRUE(std::equal(rows.begin() + std::ptrdiff_t(bottom), rows.begin() + std::ptrdiff_t(bottom + 32 * 3),
                           reference.begin() + std::ptrdiff_t(bottom)));
    // The rest of the picture must differ from libjpeg's output somewhere.
    EXPECT_FALSE(sameBytes(rows, reference));
}

TEST(JpegDecoder, DecodeNeedsAHeaderDataAndRoom)
{
    const Bytes jpeg = picture(baseline());
    Bytes bitmap(CJpegDecoder::BitmapSize(33, 17));
    {
        CJpegDecoder decoder;
        // Decode before any ReadHeader fails as BadData.
        EXPECT_FALSE(decoder.Decode(jpeg.data(), bitmap.data(), bitmap.size()));
        EXPECT_EQ(decoder.LastError(), Error::BadData);
    }
    CJpegDecoder decoder;
    int w, h;
    size_t headerSize;
    ASSERT_TRUE(decoder.ReadHeader(jpeg.data(), jpeg.size(), w, h, headerSize));
    // A buffer one byte short of BitmapSize fails as NoBuffer.
    EXPECT_FALSE(decoder.Decode(jpeg.data() + headerSize, bitmap.data(), bitmap.size() - 1));
    EXPECT_EQ(decoder.LastError(), Error::NoBuffer);
    // The header is read again before each further Decode; a null data pointer or a null bitmap
    // pointer fails.
    ASSERT_TRUE(decoder.ReadHeader(jpeg.data(), jpeg.size(), w, h, headerSize));
    EXPECT_FALSE(decoder.Decode(nullptr, bitmap.data(), bitmap.size()));
    EXPECT_FALSE(decoder.Decode(jpeg.data() + headerSize, nullptr, bitmap.size()));
    ASSERT_TRUE(decoder.ReadHeader(jpeg.data(), jpeg.size(), w, h, headerSize));
    EXPECT_TRUE(decoder.Decode(jpeg.data() + headerSize, bitmap.data(), bitmap.size()));
    // A null, empty input fails the header.
    EXPECT_FALSE(decoder.ReadHeader(nullptr, 0, w, h, headerSize));
}
