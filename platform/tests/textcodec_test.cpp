/*
 * Tests the text codecs and case rules. Every byte of Windows-1252 and of code page 850 must
 * decode to 256 characters and encode back unchanged. Characters without a byte must become the
 * caller's replacement and clear allMapped. The UTF-16LE, Latin-1 and UTF-8 helpers are checked on
 * small inputs, the NoCaseAZ functions must fold only A to Z, and wideToAnsi must hand out a
 * buffer freed with std::free together with its status code.
 */
#include "platform/textcodec.h"

#include "platform/testing/qtprinters.h"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace platform;

TEST(TextCodec, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80].unicode(), 0x20AC);  // euro sign
    EXPECT_EQ(text[0x9F].unicode(), 0x0178);
    // The five unassigned 1252 bytes decode to the code unit of the same value, which is what lets
    // the round trip below succeed.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text[b].unicode(), b) << b;
    EXPECT_EQ(text[0xE4], QChar(u'ä'));
    bool all1252 = false;
    // Encoding the decoded text must reproduce all 256 bytes and report every character as mapped.
    EXPECT_EQ(toWindows1252(text, '?', &all1252), all);
    EXPECT_TRUE(all1252);
}

TEST(TextCodec, Windows1252ReplacesWithoutBestFit)
{
    bool allMapped = true;
    // U+0141 (L with stroke) has a best-fit "L" on Windows; we must not use it.
    EXPECT_EQ(toWindows1252(u"a\u0141b\U0001F600c", 'x', &allMapped), QByteArray("axbxc"));
    EXPECT_FALSE(allMapped);
    // With composeFirst, e + U+0301 becomes one character that has a byte; without it, the
    // combining mark alone is replaced.
    EXPECT_EQ(toWindows1252(u"e\u0301", '#', nullptr, true), QByteArray("\xE9"));
    EXPECT_EQ(toWindows1252(u"e\u0301", '#'), QByteArray("e#"));
}

TEST(TextCodec, CodePage850RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCodePage850(all);
    ASSERT_EQ(text.size(), 256);
    // Letters a German text needs, and bytes that differ from Latin-1.
    EXPECT_EQ(toCodePage850(u"\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df\u00e9", '?'),
              QByteArray("\x84\x94\x81\x8e\x99\x9a\xe1\x82"));
    EXPECT_EQ(text[0xD5].unicode(), 0x0131);  // dotless i
    EXPECT_EQ(text[0xFF].unicode(), 0x00A0);
    bool all850 = false;
    EXPECT_EQ(toCodePage850(text, '?', &all850), all);
    EXPECT_TRUE(all850);
    // The euro sign has no byte in code page 850.
    bool allMapped = true;
    EXPECT_EQ(toCodePage850(u"1\u20ac", '?', &allMapped), QByteArray("1?"));
    EXPECT_FALSE(allMapped);
}

TEST(TextCodec, Utf16AndLatin1)
{
    EXPECT_EQ(toUtf16LE(u"AB\u20AC"), QByteArray("A\0B\0\xAC\x20", 6));
    // The odd fifth byte is dropped, so only two characters result.
    EXPECT_EQ(fromUtf16LE(QByteArray("A\0B\0C", 5)), QString("AB"));
    EXPECT_EQ(fromLatin1("\x80\xE4"), QString::fromUtf16(u"\u0080\u00E4"));
    bool allMapped = true;
    EXPECT_EQ(toLatin1(u"\u00E4\u20AC", '?', &allMapped), QByteArray("\xE4?"));
    EXPECT_FALSE(allMapped);
    // The invalid byte 0xFF decodes to U+FFFD, while the valid two-byte sequence before it decodes
    // normally.
    EXPECT_EQ(fromUtf8("\xC3\xA4\xFF"), QString::fromUtf16(u"\u00E4\uFFFD"));
}

TEST(TextCodec, CaseRulesFoldOnlyAToZ)
{
    EXPECT_TRUE(equalsNoCaseAZ(u"Template280404", u"TEMPLATE280404"));
    EXPECT_FALSE(equalsNoCaseAZ(u"\u00C4rger", u"\u00E4rger"));  // umlauts compare exactly
    EXPECT_FALSE(equalsNoCaseAZ(u"abc", u"abcd"));
    EXPECT_LT(compareNoCaseAZ(u"abc", u"ABD"), 0);
    EXPECT_GT(compareNoCaseAZ(u"b", u"A"), 0);
    // When all shared characters are equal, the shorter text sorts first.
    EXPECT_LT(compareNoCaseAZ(u"ab", u"ABC"), 0);
    // The match is found at index 2 although the case of the letters differs.
    EXPECT_EQ(indexOfNoCaseAZ(u"xx%%%SETTINGS", u"%%%settings"), 2);
    EXPECT_EQ(indexOfNoCaseAZ(u"abc", u"d"), -1);
    EXPECT_TRUE(startsWithNoCaseAZ(u"$Key1", u"$KEY"));
}

TEST(TextCodec, WideToAnsiAllocatesTheBufferTheCallerFrees)
{
    struct Case
    {
        const char16_t *text;
        int result;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"", 0, QByteArray("\0", 1)},
        {u"Gr\u00FC\u00DFe \u20AC", 0,
         QByteArray("Gr\xFC\xDF"
                    "e \x80\0",
                    8)},
        {u"e\u0301", 0, QByteArray("\xE9\0", 2)},         // composed first
        {u"\u4E2D\u6587 1", 1, QByteArray("xx 1\0", 5)},  // characters the code page lacks
    };
    for (const Case &c : cases) {
        // `out` starts as a non-null junk value so the test sees wideToAnsi overwrite it, either
        // with a buffer or with null.
        char *out = reinterpret_cast<char *>(1);
        EXPECT_EQ(platform::wideToAnsi(c.text, &out), c.result);
        ASSERT_NE(out, nullptr);
        // The comparison includes the terminator, since each expected array ends in a NUL.
        EXPECT_EQ(QByteArray(out, c.bytes.size()), c.bytes);
        std::free(out);
    }
    char *out = reinterpret_cast<char *>(1);
    // A null text returns -1 and sets `out` to null.
    EXPECT_EQ(platform::wideToAnsi(nullptr, &out), -1);
    EXPECT_EQ(out, nullptr);
}
