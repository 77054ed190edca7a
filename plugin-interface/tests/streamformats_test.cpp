// The small stream formats: clipboard positions, article request, string data.
#include "plugin-interface/articlerequest.h"
#include "plugin-interface/clipboardpositions.h"
#include "plugin-interface/stringdata.h"

#include "plugin-interface/testing/bytes.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include "plugin-interface/testing/streambytes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing_support::hex;

namespace {

// Copies the bytes into a CByteBuffer, so cases can build position lists inline.
CByteBuffer buffer(const QByteArray &bytes)
{
    CByteBuffer b;
    b.Set(bytes.constData(), std::uint32_t(bytes.size()));
    return b;
}

}  // namespace

TEST(ClipboardPositions, WritesVersionCountAndSizedContainers)
{
    CMemStream s;
    WriteClipboardPositions(s, {buffer(hex("01 02 03")), buffer({})});
    // Layout: version 2, a position count of 2, then each position as its byte size followed by
    // its bytes. The empty buffer writes only a zero size.
    EXPECT_EQ(contentOf(s), hex("02 00 00 00 02 00 00 00 03 00 00 00 01 02 03 00 00 00 00"));

    QList<CByteBuffer> read;
    ASSERT_EQ(ReadClipboardPositions(s, read), 1);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(bytesOf(read[0]), hex("01 02 03"));
    EXPECT_EQ(read[1].GetSize(), 0u);
}

TEST(ClipboardPositions, ReadsWhatIsThereAndRefusesTheRest)
{
    struct Case {
        const char *bytes;
        int result;
        int count;
    };
    // Versions 0, 1 and 2 are read, while version 3 is refused. Bytes after the declared positions
    // are ignored. Counts or sizes that point past the data fail.
    const Case cases[] = {
        {"02 00 00 00 00 00 00 00", 1, 0},
        {"02 00 00 00 00 00 00 00 FF FF FF", 1, 0},          // a larger clipboard block
        {"02 00 00 00 01 00 00 00 01 00 00 00 AA BB CC", 1, 1},
        {"00 00 00 00 01 00 00 00 01 00 00 00 AA", 1, 1},
        {"01 00 00 00 01 00 00 00 01 00 00 00 AA", 1, 1},
        {"03 00 00 00 00 00 00 00", 0, 0},
        {"02 00 00 00 FF FF FF 7F 00 00 00 00", 0, 0},       // count beyond the bytes
        {"02 00 00 00 02 00 00 00 01 00 00 00 AA", 0, 0},    // second position missing
        {"02 00 00 00 01 00 00 00 FF FF FF FF AA", 0, 0},    // size beyond the bytes
        {"02 00 00 00", 0, 0},
    };
    for (const Case &c : cases) {
        CMemStream s;
        load(s, hex(c.bytes));
        // The list starts with one entry, so the expected counts show that the reader replaces the
        // list and leaves it empty on failure.
        QList<CByteBuffer> read{buffer(hex("77"))};
        EXPECT_EQ(ReadClipboardPositions(s, read), c.result) << c.bytes;
        EXPECT_EQ(read.size(), c.count) << c.bytes;
    }
}

TEST(ArticleRequest, RoundTripAndVersion)
{
    CMemStream s;
    WriteArticleRequest(s, u""_s, u""_s, u"Varnex"_s, u"A1"_s, 1, 12.34, 4);
    // Layout: version 2, four UTF-16 strings, a 32-bit count, a double price and a 32-bit mode.
    EXPECT_EQ(contentOf(s), Bytes().u32(2).w({}).w({}).w(u"Varnex"_s).w(u"A1"_s).u32(1).f64(12.34).u32(4).data);

    QString producer, group;
    std::uint32_t count = 0, mode = 0;
    double price = 0;
    // Null pointers skip the outputs they stand for, so only the filled fields are checked.
    ASSERT_EQ(ReadArticleRequest(s, nullptr, nullptr, &producer, &group, &count, &price, &mode), 1);
    EXPECT_EQ(producer, u"Varnex"_s);
    EXPECT_EQ(group, u"A1"_s);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(price, 12.34);
    EXPECT_EQ(mode, 4u);

    // Only version 2 is accepted, and input that stops after the count also returns 0.
    for (std::uint32_t version : {1u, 3u}) {
        load(s, Bytes().u32(version).w({}).w({}).w({}).w({}).u32(1).f64(1).u32(1).data);
        EXPECT_EQ(ReadArticleRequest(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    }
    load(s, Bytes().u32(2).w({}).w({}).w({}).w({}).u32(1).data);  // cut short
    EXPECT_EQ(ReadArticleRequest(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(StringData, VersionsAndForms)
{
    CMemStream s;
    WriteStringData(s, u"AB");
    // Layout: version 2, then the string's byte count and its UTF-16 units.
    EXPECT_EQ(contentOf(s), hex("02 00 00 00 04 00 00 00 41 00 42 00"));

    struct Case {
        QByteArray bytes;
        int result;
        QString text;
    };
    // Versions 0 and 2 read UTF-16, while version 1 reads single bytes, so E4 becomes ä. Version
    // 3, or a byte count of 8 with only 2 bytes present, returns 0 and leaves the text empty.
    const Case cases[] = {
        {hex("02 00 00 00 04 00 00 00 41 00 42 00"), 1, u"AB"_s},
        {hex("00 00 00 00 02 00 00 00 41 00"), 1, u"A"_s},
        {hex("01 00 00 00 02 00 00 00 41 E4"), 1, u"Aä"_s},
        {hex("03 00 00 00 00 00 00 00"), 0, {}},
        {hex("02 00 00 00 08 00 00 00 41 00"), 0, {}},
    };
    for (const Case &c : cases) {
        load(s, c.bytes);
        QString text;
        EXPECT_EQ(ReadStringData(s, text), c.result);
        EXPECT_EQ(text, c.text);
    }
}
