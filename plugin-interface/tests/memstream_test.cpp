/*
 * Tests for CMemStream, an in-memory byte stream with a position, little-endian number reads and
 * writes, length-prefixed strings, a failure flag and a CRC over the bytes from an offset. Each
 * test builds a stream, fills it by writing or through the shared load helper, then compares
 * length, position, the failure flag and the bytes returned by contentOf against hand-written hex.
 * The CRC is checked against a local table-driven reference and against zlib's crc32_z. Failures
 * are shown to stay set until ClearFailed, and a failed read moves the position to the end.
 */
#include "plugin-interface/memstream.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

#include "plugin-interface/testing/streambytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <random>

using testing_support::hex;

namespace {

// The CRC as the file format defines it, bit by bit: reflected polynomial
// 0xEDB88320, start value 0, no final inversion.
std::uint32_t referenceCrc(const std::uint8_t *data, std::size_t size)
{
    // Each entry is the register after shifting one byte value through eight reflected steps, so
    // the main loop can handle a whole byte per lookup.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[n] = c;
    }
    std::uint32_t reg = 0;
    // Each byte is XORed into the low 8 bits of the register, which selects a table entry; the
    // register then shifts right by 8 and is XORed with that entry.
    for (std::size_t i = 0; i < size; ++i)
        reg = (reg >> 8) ^ table[(reg ^ data[i]) & 0xFF];
    return reg;
}

}  // namespace

// An empty stream gives 0, and "abc" from offset 0 gives 0xCA6598D0. With the position at 1,
// offset 3 equals the length and offset 100 lies past it, and both give 0 without failing.
TEST(MemStreamCrc, CheckValues)
{
    CMemStream s;
    EXPECT_EQ(s.Crc32(0), 0u);
    s.Write("abc", 3);
    EXPECT_EQ(s.Crc32(0), 0xCA6598D0u);
    s.Seek(1);
    EXPECT_EQ(s.Crc32(3), 0u);
    EXPECT_EQ(s.Crc32(100), 0u);
    // Crc32 works from the given offset, not from the position, and leaves the position unchanged.
    EXPECT_EQ(s.GetPosition(), 1u);
}

TEST(MemStreamCrc, MatchesTheDefinitionAndTheZlibRelationOnRandomBuffers)
{
    // A fixed seed makes every run use the same bytes, so a failure can be repeated.
    std::mt19937 rng(1234);
    // Lengths on both sides of 1024, and one just past 65536, cover short, even and long buffers.
    // Each length is checked from offset 0 and from its middle.
    for (std::uint32_t size : {1u, 7u, 1023u, 1024u, 1025u, 65537u}) {
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(rng());
        CMemStream s;
        load(s, bytes);
        const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
        for (std::uint32_t offset : {0u, size / 2}) {
            const std::uint32_t ours = s.Crc32(offset);
            EXPECT_EQ(ours, referenceCrc(data + offset, size - offset)) << size << " " << offset;
            // zlib inverts the register on entry and on exit. Passing 0xFFFFFFFF makes its
            // starting register 0, and XORing the result with 0xFFFFFFFF undoes the exit
            // inversion, which gives the zero-start, non-inverted CRC.
            EXPECT_EQ(ours, std::uint32_t(crc32_z(0xFFFFFFFFUL, data + offset, size - offset) ^ 0xFFFFFFFFUL));
        }
    }
}

TEST(MemStream, NumbersAreLittleEndian)
{
    CMemStream s;
    // Only the low byte of 0x1FF is stored, so the stream holds a single FF.
    s.WriteByte(0x1FF);
    s.WriteDWord(0x12345678);
    s.WriteDouble(1.0);
    // 0x12345678 is stored as 78 56 34 12, and the IEEE double 1.0 is stored as six zero bytes
    // followed by F0 3F.
    EXPECT_EQ(contentOf(s), hex("FF 78 56 34 12 00 00 00 00 00 00 F0 3F"));

    s.Seek(0);
    std::uint8_t b = 0;
    std::uint32_t d = 0;
    double x = 0;
    // Each read returns the number of bytes it actually read: 1, 4 and 8 here.
    EXPECT_EQ(s.ReadByte(b), 1u);
    EXPECT_EQ(s.ReadDWord(d), 4u);
    EXPECT_EQ(s.ReadDouble(x), 8u);
    EXPECT_EQ(b, 0xFF);
    EXPECT_EQ(d, 0x12345678u);
    EXPECT_EQ(x, 1.0);
    EXPECT_FALSE(s.Failed());
}

// A string is written as a 32-bit byte count followed by its UTF-16LE code units, so "AB" is the
// count 4 and then 41 00 42 00.
TEST(MemStream, StringsInTheCurrentForm)
{
    CMemStream s;
    s.WriteString(u"");
    EXPECT_EQ(contentOf(s), hex("00 00 00 00"));
    // Truncate() without a length leaves the stream empty here, so each check sees only the next
    // string.
    s.Truncate();
    s.WriteString(u"AB");
    EXPECT_EQ(contentOf(s), hex("04 00 00 00 41 00 42 00"));
    s.Truncate();
    s.WriteString(QStringView(u"A\0B", 3));  // written whole, NUL included
    EXPECT_EQ(contentOf(s), hex("06 00 00 00 41 00 00 00 42 00"));
}

// The mode picks the encoding. Mode 1 reads the count as single Windows-1252 bytes. Mode 2 reads
// little-endian 16-bit units. Mode 0 gives the same results as mode 2 in these cases.
TEST(MemStream, ReadStringByMode)
{
    struct Case {
        const char *bytes;
        int mode;
        QString text;
        std::uint32_t end;  // position afterwards
    };
    // Traces: "41 42" in mode 2 is one unit, 0x4241. "41 00 00 00 42 00" stops at the first NUL
    // and yields "A", yet the position ends at 10, after all 6 counted bytes. With an odd count of
    // 3, the last byte 42 becomes "B" on its own. A zero count gives a null QString and stops at
    // 4.
    const Case cases[] = {
        {"02 00 00 00 41 42", 1, u"AB"_s, 6},
        {"02 00 00 00 41 42", 2, QString(QChar(0x4241)), 6},
        {"02 00 00 00 41 42", 0, QString(QChar(0x4241)), 6},
        {"04 00 00 00 41 00 42 00", 2, u"AB"_s, 8},
        {"03 00 00 00 80 E4 41", 1, u"€äA"_s, 7},          // Windows-1252
        {"06 00 00 00 41 00 00 00 42 00 FF", 2, u"A"_s, 10},  // ends at NUL, moves past all
        {"03 00 00 00 41 00 42 FF", 1, u"A"_s, 7},
        {"03 00 00 00 41 00 42", 2, u"AB"_s, 7},             // odd count: last byte alone
        {"00 00 00 00", 2, QString(), 4},
    };
    for (const Case &c : cases) {
        CMemStream s;
        load(s, hex(c.bytes));
        // The text is preset, so each case shows that ReadString replaces it rather than
        // appending.
        QString text = u"old"_s;
        EXPECT_TRUE(s.ReadString(text, c.mode)) << c.bytes;
        EXPECT_EQ(text, c.text) << c.bytes << " mode " << c.mode;
        EXPECT_EQ(s.GetPosition(), c.end) << c.bytes;
        EXPECT_FALSE(s.Failed());
    }
}

TEST(MemStream, DamagedStringsReadEmptyAndMarkTheStream)
{
    // The damaged inputs are: a count of 0x7FFFFFFF, a count of 5 with only 4 bytes after it, a
    // count cut to 2 bytes, and no bytes at all.
    for (const char *bytes : {"FF FF FF 7F 41 00 42 00", "05 00 00 00 41 00 42 00", "02 00", ""}) {
        for (int mode : {1, 2}) {
            CMemStream s;
            load(s, hex(bytes));
            QString text = u"old"_s;
            EXPECT_FALSE(s.ReadString(text, mode)) << bytes;
            EXPECT_TRUE(text.isEmpty());
            EXPECT_TRUE(s.Failed());
            // After a damaged string, the stream is left at its end, so later reads find nothing.
            EXPECT_EQ(s.GetPosition(), s.GetLength());
        }
    }
}

TEST(MemStream, ShortReadKeepsTheUnreadBytesAndMarksTheStream)
{
    CMemStream s;
    load(s, hex("11 22"));
    std::uint32_t d = 0xAABBCCDD;
    EXPECT_EQ(s.ReadDWord(d), 2u);
    // Only the two available bytes replace the low half of d, so 11 22 over 0xAABBCCDD gives
    // 0xAABB2211.
    EXPECT_EQ(d, 0xAABB2211u);
    EXPECT_TRUE(s.Failed());
    std::uint8_t b = 7;
    // Once the stream is at its end, a read returns 0 and does not touch its target.
    EXPECT_EQ(s.ReadByte(b), 0u);
    EXPECT_EQ(b, 7);
    s.ClearFailed();
    EXPECT_FALSE(s.Failed());
    s.Seek(0);
    // Skip fails when fewer bytes remain than asked for, 2 against 3 here, and it sets the failure
    // flag.
    EXPECT_FALSE(s.Skip(3));
    EXPECT_TRUE(s.Failed());
}

// Writing inside the data overwrites in place. Seek clamps to the length, so 5000 becomes 3000.
// Truncate pulls the position back to the new length and never makes the stream longer.
TEST(MemStream, GrowsOverwritesAndTruncates)
{
    CMemStream s;
    QByteArray bytes(3000, 'x');
    s.Write(bytes.constData(), 3000);
    s.Seek(20);
    s.WriteDWord(0x01020304);
    EXPECT_EQ(s.GetLength(), 3000u);
    EXPECT_EQ(s.GetPosition(), 24u);
    bytes.replace(20, 4, hex("04 03 02 01"));
    EXPECT_EQ(contentOf(s), bytes);

    s.Seek(5000);
    EXPECT_EQ(s.GetPosition(), 3000u);
    s.Truncate(10);
    EXPECT_EQ(s.GetLength(), 10u);
    EXPECT_EQ(s.GetPosition(), 10u);
    s.Truncate(100);  // never raises the length
    EXPECT_EQ(s.GetLength(), 10u);
}

// Single values written at the end (the inline path) through many regrowths,
// then overwritten and extended after seeking back: length, content, CRC and
// reads must agree with a plain byte array built alongside.
TEST(MemStream, SingleValuesAtTheEndGrowAndReadBack)
{
    CMemStream s;
    QByteArray expected;
    // The expected bytes are the value's in-memory form, which matches the stream's little-endian
    // output on a little-endian host.
    const auto append = [&](const auto value) {
        expected.append(reinterpret_cast<const char *>(&value), sizeof(value));
    };
    for (std::uint32_t i = 0; i < 3000; ++i) {
        // WriteByte keeps only the low 8 bits of i, as the uint8_t cast does for the expected
        // bytes.
        s.WriteByte(i);
        append(std::uint8_t(i));
        // The product wraps in 32 bits, which gives varied words for each i.
        s.WriteDWord(i * 2654435761u);
        append(std::uint32_t(i * 2654435761u));
        s.WriteDouble(i / 8.0);
        append(i / 8.0);
        // Each loop adds 1 + 4 + 8 = 13 bytes, so the final length is 39000.
        ASSERT_EQ(s.GetLength(), std::uint32_t(expected.size()));
        ASSERT_EQ(s.GetPosition(), s.GetLength());
    }
    EXPECT_EQ(contentOf(s), expected);
    EXPECT_EQ(s.Crc32(0), referenceCrc(reinterpret_cast<const std::uint8_t *>(expected.constData()),
                                       std::size_t(expected.size())));

    s.Seek(1);
    EXPECT_EQ(s.GetLength(), std::uint32_t(expected.size()));
    EXPECT_EQ(s.Remaining(), std::uint32_t(expected.size()) - 1);
    // This overwrites bytes 1 to 4 inside the data, so the length stays the same.
    s.WriteDWord(0xDDCCBBAA);
    expected.replace(1, 4, hex("AA BB CC DD"));
    EXPECT_EQ(s.GetLength(), std::uint32_t(expected.size()));

    // Starting two bytes before the end, a 4-byte write overwrites 2 bytes and adds 2, which makes
    // the stream 2 bytes longer.
    s.Seek(std::uint32_t(expected.size()) - 2);
    s.WriteDWord(0x44332211);  // past the old end
    expected.chop(2);
    expected.append(hex("11 22 33 44"));
    EXPECT_EQ(s.GetLength(), std::uint32_t(expected.size()));
    EXPECT_EQ(contentOf(s), expected);

    s.Seek(0);
    std::uint8_t b = 0;
    std::uint32_t d = 0;
    double x = 0;
    ASSERT_EQ(s.ReadByte(b), 1u);
    ASSERT_EQ(s.ReadDWord(d), 4u);
    ASSERT_EQ(s.ReadDouble(x), 8u);
    // The byte and the double come from i = 0, giving 0 and 0/8.0 = 0.0. The word between them is
    // the one overwritten above.
    EXPECT_EQ(b, 0);
    EXPECT_EQ(d, 0xDDCCBBAAu);
    EXPECT_EQ(x, 0.0);
    s.Seek(std::uint32_t(expected.size()) - 3);
    // With 3 bytes left, the read returns 3, sets the failure flag and leaves the position at the
    // end.
    EXPECT_EQ(s.ReadDWord(d), 3u);
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.GetPosition(), s.GetLength());

    // Truncate(9) moves the position to 9, so the next byte is appended directly after the kept
    // prefix.
    s.Truncate(9);
    s.WriteByte(0x7F);
    EXPECT_EQ(contentOf(s), expected.left(9) + hex("7F"));
}

TEST(MemStream, WholeContentCopies)
{
    CMemStream s;
    CByteBuffer buffer;
    buffer.Set("zz", 2);
    // Copying an empty stream succeeds and leaves the buffer empty, which replaces its earlier
    // "zz".
    EXPECT_EQ(s.CopyTo(buffer), 1);
    EXPECT_EQ(buffer.GetSize(), 0u);

    const QByteArray bytes = hex("01 02 03 04 05");
    // SetContent replaces the content and rewinds the position to 0.
    EXPECT_EQ(s.SetContent(bytes.constData(), 5), 1);
    EXPECT_EQ(s.GetPosition(), 0u);
    EXPECT_EQ(s.CopyTo(buffer), 1);
    // CopyTo moves the position to the end of what it copied.
    EXPECT_EQ(s.GetPosition(), 5u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer.GetData()), 5), bytes);

    CMemStream t;
    t.WriteDWord(99);
    // LoadFrom drops the earlier word 99, takes the buffer's bytes and rewinds to 0.
    EXPECT_EQ(t.LoadFrom(buffer), 1);
    EXPECT_EQ(t.GetPosition(), 0u);
    EXPECT_EQ(contentOf(t), bytes);
}

TEST(MemStream, LoadFromFileReadsFromTheCurrentPosition)
{
    QByteArray bytes = hex("AA BB CC DD");
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    device.seek(1);
    CMemStream s;
    s.WriteDWord(1);
    // Only the bytes from the device's current position onward are loaded (BB CC DD here). They
    // replace the earlier content, and the position is rewound to 0.
    EXPECT_EQ(s.LoadFromFile(device), 1);
    EXPECT_EQ(s.GetPosition(), 0u);
    EXPECT_EQ(contentOf(s), hex("BB CC DD"));
}
