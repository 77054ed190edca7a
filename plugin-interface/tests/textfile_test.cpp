/*
 * Tests CTextFile against real files in a temporary directory. A table of file contents, open
 * flags and code pages is fed through SetCodePage, Open and ReadString. Single tests cover a
 * failed open, UTF-16 and code-page writing, a newly created file that replaces the old one only
 * on Close, writing into an existing file, and the static conversion helpers. Each read case
 * writes its bytes first and then reads until ReadString returns false.
 */
#include "plugin-interface/textfile.h"
#include "platform/testing/testfiles.h"

#include <QTemporaryDir>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using testing_support::hex;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// modeRead is 0, so this is plain text-mode reading, one of the flag sets for which Open tests the
// file's first two bytes for the FF FE mark.
constexpr quint32 kReadText = CTextFile::modeRead | CTextFile::typeText;

// One read case: `name` becomes the test's name suffix, `flags` and `codePage` go to Open and
// SetCodePage, `unicode` is the expected IsUnicode, and `lines` are the expected ReadString
// results in order.
struct ReadCase
{
    const char *name;
    QByteArray bytes;
    quint32 flags;
    int codePage;
    bool unicode;
    QStringList lines;
};

QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

class TextFileRead : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(TextFileRead, Lines)
{
    const ReadCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("t.csv");
    ASSERT_TRUE(writeFile(path, c.bytes));

    CTextFile file;
    // The code page is used only when a code-page line is converted, so it has no effect on the
    // cases whose file starts with FF FE.
    file.SetCodePage(c.codePage);
    ASSERT_TRUE(file.Open(path, c.flags));
    EXPECT_EQ(file.IsUnicode(), c.unicode);
    QStringList lines;
    // A sentinel value lets the check after the loop prove that the final, failing ReadString left
    // the target alone; for a file with no lines it must still read "untouched".
    QString line = "untouched";
    while (file.ReadString(line))
        lines << line;
    EXPECT_EQ(lines, c.lines);
    // The end of the file leaves the target as it was, and stays the end.
    EXPECT_EQ(line, c.lines.isEmpty() ? QString("untouched") : c.lines.last());
    // A further call after the end must keep returning false.
    EXPECT_FALSE(file.ReadString(line));
}

// Builds a row of n copies of one byte, used to show that a 10000-byte row comes back as a single
// line.
QByteArray longLine(char c, int n)
{
    return QByteArray(n, c);
}

// Encodes each UTF-16 code unit low byte first, the order readUtf16Line puts back together; no
// mark is added, so callers prepend FF FE themselves.
QByteArray utf16Units(const QString &s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The CR cases show where line ends are handled. In text mode, readCodePageLine turns "a\r\r\n"
// into "a\r\n", and ReadString then strips "\r\n", giving "a". UTF-16 and binary reads skip that
// step, so "a\r\r\n" loses only its final "\r\n" and gives "a\r". A lone CR never ends a line,
// because lines end only at LF. UTF-16 is read one code unit at a time, so a 0A byte in the high
// half of a unit is no line end.
const ReadCase kReadCases[] = {
    {"Utf16MarkIsSkipped", hex("FF FE 61 00 0D 00 0A 00 E4 00 0A 00"), kReadText, 65001, true, {"a", u16(u"\u00E4")}},
    {"Utf8MarkStaysAsFeff", "\xEF\xBB\xBFx;y\n", kReadText, 65001, false, {QChar(0xFEFF) + QString("x;y")}},
    {"OnlyTheMark", hex("FF FE"), kReadText, 65001, true, {}},
    {"OneByteIsCodePage", "A", kReadText, 65001, false, {"A"}},
    {"EmptyFile", "", kReadText, 65001, false, {}},
    {"LfAndCrLf", "a\nb\r\nc", kReadText, 65001, false, {"a", "b", "c"}},
    {"EmptyLines", "\n\r\n\n", kReadText, 65001, false, {"", "", ""}},
    {"CodePageCrCrLfLosesAll", "a\r\r\nb", kReadText, 65001, false, {"a", "b"}},
    {"Utf16CrCrLfKeepsOneCr", hex("FF FE 61 00 0D 00 0D 00 0A 00 62 00"), kReadText, 65001, true, {"a\r", "b"}},
    {"BinaryCrCrLfKeepsOneCr", "a\r\r\nb", CTextFile::typeBinary, 65001, false, {"a\r", "b"}},
    {"LoneCrStaysInside", "a\rb\n", kReadText, 65001, false, {"a\rb"}},
    {"AnsiTable", "\x80\x81\xE4\n", kReadText, -1, false, {u16(u"\u20AC\u0081\u00E4")}},
    {"InvalidUtf8", "a\xFF" "b\n", kReadText, 65001, false, {u16(u"a\uFFFDb")}},
    {"NulBytesStay", QByteArray("a\0b\n", 4), kReadText, 65001, false, {QString("a") + QChar(0) + "b"}},
    {"Utf16OddLastByteDropped", hex("FF FE 41 00 42"), kReadText, 65001, true, {"A"}},
    {"Utf16HighByteLfIsNoLineEnd", hex("FF FE 41 0A 0A 00"), kReadText, 65001, true, {u16(u"\u0A41")}},
    // Only reading in text mode tests for the mark; read-write does too.
    {"ReadWriteTests", hex("FF FE 41 00"), CTextFile::modeReadWrite | CTextFile::typeText, 65001, true, {"A"}},
    {"BinaryDoesNotTest", hex("FF FE 41 00"), CTextFile::typeBinary, -1, false,
     {QString::fromLatin1("\xFF\xFE") + "A" + QChar(0)}},
    {"NoTextFlagDoesNotTest", hex("FF FE 41 00"), CTextFile::modeRead, -1, false,
     {QString::fromLatin1("\xFF\xFE") + "A" + QChar(0)}},
    {"CreateDoesNotTest", hex("FF FE 41 00"),
     CTextFile::modeReadWrite | CTextFile::modeCreate | CTextFile::modeNoTruncate | CTextFile::typeText, -1, false,
     {QString::fromLatin1("\xFF\xFE") + "A" + QChar(0)}},
    // A row is one row however long it is.
    {"LongCodePageLine", longLine('x', 10000) + ";y\r\nz", kReadText, 65001, false,
     {QString(10000, 'x') + ";y", "z"}},
    {"LongUtf16Line", hex("FF FE") + utf16Units(QString(9000, u'\u00E4') + "\n"), kReadText, 65001, true,
     {QString(9000, u'\u00E4')}},
};

// Each case's `name` becomes the test's name suffix, so every name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(Cases, TextFileRead, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A failed open leaves the object closed, and ReadString on a closed file returns false without
// changing its target.
TEST(TextFile, OpenFailsForAMissingFileAndSaysWhy)
{
    CTextFile file;
    QString why;
    EXPECT_FALSE(file.Open("/nonexistent/x.csv", kReadText, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(file.IsOpen());
    QString line = "kept";
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_EQ(line, QString("kept"));
}

// WriteString adds FF FE only while the position is 0, so the second call adds no second mark.
// Reading back in text mode detects the mark and strips both "\n" and "\r\n".
TEST(TextFile, UnicodeWritingPutsOneMarkAtTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("u.txt");
    CTextFile file;
    ASSERT_TRUE(file.Open(path, CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeUnicode));
    EXPECT_TRUE(file.WriteString(u"A\n"));
    EXPECT_TRUE(file.WriteString(u"\u20AC\r\n"));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(readFile(path), hex("FF FE 41 00 0A 00 AC 20 0D 00 0A 00"));

    // What was written reads back line by line.
    ASSERT_TRUE(file.Open(path, kReadText));
    QString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, QString("A"));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, u16(u"\u20AC"));
}

// In the ANSI code page, characters it cannot hold become "#", and "e" plus a combining acute
// accent is composed to one byte first. No line ends are added or changed, and empty text writes
// nothing, which leaves an empty file.
TEST(TextFile, CodePageWritingConvertsAndAddsNoLineEnds)
{
    struct Case
    {
        int codePage;
        const char16_t *text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {-1, u"\u20AC\u00E4\u2713\n", hex("80 E4 23 0A")},  // not in the code page: "#"
        {-1, u"e\u0301", hex("E9")},                        // composed before converting
        {1252, u"a\r\nb", "a\r\nb"},
        {65001, u"\u00E4\u2713\n", hex("C3 A4 E2 9C 93 0A")},
        {65001, u"", QByteArray()},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Each case reuses one path. modeCreate | modeWrite replaces the file on Close, so no
        // bytes from the previous case remain.
        const QString path = dir.filePath("w.txt");
        CTextFile file;
        file.SetCodePage(c.codePage);
        ASSERT_TRUE(file.Open(path, CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeText));
        EXPECT_TRUE(file.WriteString(c.text));
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(readFile(path), c.bytes) << c.codePage;
    }
}

// modeCreate | modeWrite without modeNoTruncate writes through SafeFile: until Close the target
// still holds "old", and the destructor's Close commits "new". A missing directory already fails
// in Open, with an error text.
TEST(TextFile, ANewFileReplacesTheOldOneOnlyOnClose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.csv");
    ASSERT_TRUE(writeFile(path, "old"));
    {
        CTextFile file;
        file.SetCodePage(65001);
        ASSERT_TRUE(file.Open(path, CTextFile::modeCreate | CTextFile::modeWrite));
        file.WriteString(u"new");
        EXPECT_EQ(readFile(path), QByteArray("old"));
    }  // the destructor closes
    EXPECT_EQ(readFile(path), QByteArray("new"));

    CTextFile file;
    QString why;
    EXPECT_FALSE(file.Open(dir.filePath("missing/s.csv"), CTextFile::modeCreate | CTextFile::modeWrite, &why));
    EXPECT_FALSE(why.isEmpty());
}

// modeWrite without modeCreate opens the existing file without truncating it, so "XY" overwrites
// only the first two bytes: "abcdef" becomes "XYcdef". With no existing file, the open fails.
TEST(TextFile, WritingIntoAnExistingFileKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("e.txt");
    ASSERT_TRUE(writeFile(path, "abcdef"));
    CTextFile file;
    ASSERT_TRUE(file.Open(path, CTextFile::modeWrite));
    EXPECT_TRUE(file.WriteString(u"XY"));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(readFile(path), QByteArray("XYcdef"));
    EXPECT_FALSE(file.Open(dir.filePath("none.txt"), CTextFile::modeWrite));
}

// -1 selects ANSI. U+1F600 is two UTF-16 code units, yet it becomes a single "#".
// GetMultiByteLength counts a terminator: the euro sign is 1 byte in ANSI, giving 2, and 3 bytes
// in UTF-8, giving 4. Empty text gives 1, and an unknown code page gives 0.
TEST(TextFile, ConversionHelpers)
{
    EXPECT_EQ(CTextFile::MultiByteToWide("\x80\xFC", -1), u16(u"\u20AC\u00FC"));
    EXPECT_EQ(CTextFile::MultiByteToWide("\xE2\x82\xAC", 65001), u16(u"\u20AC"));
    EXPECT_EQ(CTextFile::MultiByteToWide("\xEF\xBB\xBF" "a", 65001), QChar(0xFEFF) + QString("a"));
    EXPECT_EQ(CTextFile::MultiByteToWide("abc", 437), QString());  // a code page we do not have
    EXPECT_EQ(CTextFile::WideToMultiByte(u"\u20AC\u0192\u4E00", -1), hex("80 83 23"));
    EXPECT_EQ(CTextFile::WideToMultiByte(u"\U0001F600", -1), QByteArray("#"));  // one character, one "#"
    EXPECT_EQ(CTextFile::WideToMultiByte(u"\u4E00", 65001), hex("E4 B8 80"));
    EXPECT_EQ(CTextFile::GetMultiByteLength(u"\u20AC", -1), 2);
    EXPECT_EQ(CTextFile::GetMultiByteLength(u"\u20AC", 65001), 4);
    EXPECT_EQ(CTextFile::GetMultiByteLength(u"", 65001), 1);
    EXPECT_EQ(CTextFile::GetMultiByteLength(u"a", 437), 0);
}

}  // namespace
