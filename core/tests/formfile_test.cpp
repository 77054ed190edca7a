/*
 * Tests how FormFile reads, numbers and saves print forms, using the hand-written fixture and ini
 * text built in memory. iniOf and readText load text through utf16File into an IniFile, so most
 * cases never touch disk. The saving tests write into a QTemporaryDir and compare bytes or
 * reloaded values. Save renumbers the fonts of the layout it is given, so the expected forms of
 * saved files pass through numbered() first.
 */
#include "core/formfile.h"

#include "core/testing/formfixture.h"
#include "platform/inifile.h"
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using form_fixture::utf16File;
using platform::IniFile;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

IniFile iniOf(const QString &text)
{
    IniFile ini;
    ini.loadFromBytes(utf16File(text));
    return ini;
}

FormLayout readText(const QString &text)
{
    return FormFile::Read(iniOf(text));
}

IniFile loadFile(const QString &path)
{
    IniFile ini;
    // EXPECT rather than ASSERT lets the helper return a value. A failed load still records a
    // failure, and the test goes on with an empty IniFile.
    EXPECT_TRUE(ini.load(path)) << path.toStdString();
    return ini;
}

// What the tests save: a font table in first-use order is what the writer makes of it.
FormLayout numbered(FormLayout layout)
{
    // Takes the layout by value, so the caller's copy keeps its own font numbers.
    FormFile::NumberFonts(layout);
    return layout;
}

}  // namespace

TEST(FormFile, ReadsTheHandWrittenFixture)
{
    const IniFile ini = loadFile(form_fixture::fullFormPath());
    EXPECT_TRUE(FormFile::HasFormId(ini));
    EXPECT_TRUE(FormFile::HasFormVersion(ini));
    // The stale sections beyond the counts (an object, a column, a cell, a line, a row) are not read.
    EXPECT_EQ(FormFile::Read(ini), form_fixture::fullFormExpected());
}

TEST(FormFile, ANewFileHoldsTheHeaderAndEveryKeyInOrder)
{
    FormLayout form;
    form.Width = 2100;
    form.Height = 2970;
    form.WorkAreaSite1 = {200, 1000, 1900, 2770};
    form.WorkAreaSite2 = {200, 500, 1900, 2770};
    form.Site1Objects = {{{100, 200, 600, 350}, 9, 0, QStringLiteral("#DATE#"), false, form_fixture::timesBold14()}};
    form.Columns = {{1, 0, 1700}};
    RowLayout general{0, 0, 5, 6, {}, {}};
    general.Cells = {{0, 0, 1, 9, QStringLiteral("#POS_NR#"), form_fixture::arial10()}};
    general.Lines = {{0, 0, 40, 2}};
    form.Rows = {general};

    QTemporaryDir dir;
    const QString path = dir.filePath("new.tp1");
    // The path does not exist yet, so Save starts a new file.
    ASSERT_TRUE(FormFile::Save(path, form));

    const QByteArray bytes = readFile(path);
    // FF FE and "[FILE_FORMAT_UTF16_LE_WITH_BOM]": the 66-byte header of a new
    // file without its closing zero, which the line end of the keys replaces.
    EXPECT_EQ(bytes.left(8), testing_support::hex("FF FE 5B 00 46 00 49 00"));
    EXPECT_EQ(bytes.left(64), IniFile::newFileHeader().left(64));
    // The fonts come out numbered by first use: the site object's Times is FONT0 and the cell's
    // Arial is FONT1. Edges are written as position and extent: 1900 - 200 gives Width 1700, and
    // 2770 - 1000 gives Height 1770.
    EXPECT_EQ(bytes, utf16File(
        "[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n"
        "[GENERAL]\r\nID=Template280404\r\nVersion=1\r\nHeight=2970\r\nWidth=2100\r\nNrOfFonts=2\r\n"
        "NrOfSiteObjects1=1\r\nNrOfSiteObjects2=0\r\nNrOfWorkAreaColumns=1\r\nNrOfRows=1\r\n"
        "[FONT0]\r\nlfHeightPoints=14\r\nlfWidth=6\r\nlfEscapement=900\r\nlfOrientation=-900\r\nlfWeight=700\r\n"
        "lfItalic=1\r\nlfUnderline=1\r\nlfStrikeOut=1\r\nlfCharSet=238\r\nlfOutPrecision=3\r\nlfClipPrecision=2\r\n"
        "lfQuality=5\r\nlfPitchAndFamily=34\r\nlfFaceName=Times New Roman\r\n"
        "[FONT1]\r\nlfHeightPoints=10\r\nlfWidth=0\r\nlfEscapement=0\r\nlfOrientation=0\r\nlfWeight=400\r\n"
        "lfItalic=0\r\nlfUnderline=0\r\nlfStrikeOut=0\r\nlfCharSet=1\r\nlfOutPrecision=0\r\nlfClipPrecision=0\r\n"
        "lfQuality=2\r\nlfPitchAndFamily=0\r\nlfFaceName=Arial\r\n"
        "[WORKAREASITE1]\r\nPosX=200\r\nPosY=1000\r\nHeight=1770\r\nWidth=1700\r\n"
        "[WORKAREASITE2]\r\nPosX=200\r\nPosY=500\r\nHeight=2270\r\nWidth=1700\r\n"
        "[SITE1OBJECT0]\r\nPosX=100\r\nPosY=200\r\nHeight=150\r\nWidth=500\r\nFontNr=0\r\nTextAdjust=0\r\n"
        "IsPicture=0\r\nValue=#DATE#\r\n"
        "[COLUMN0]\r\nTyp=1\r\nPosX=0\r\nWidth=1700\r\n"
        "[ROW0]\r\nPlugInTyp=0\r\nPlugInPositionID=0\r\nDistanceBefore=5\r\nDistanceAfter=6\r\nNrOfColumns=1\r\n"
        "NrOfLines=1\r\n"
        "[ROW0COLUMN0]\r\nFromColumn=0\r\nToColumn=0\r\nAdjust=1\r\nFontNr=1\r\nValue=#POS_NR#\r\n"
        "[ROW0LINE0]\r\nFromColumn=0\r\nToColumn=0\r\nPosY=40\r\nSizePixel=2\r\n"));
    // The writer stored the new numbers back.
    EXPECT_EQ(form.Site1Objects[0].FontNr, 0);
    EXPECT_EQ(form.Rows[0].Cells[0].FontNr, 1);
}

TEST(FormFile, MissingKeysTakeTheirDefaults)
{
    const FormLayout f = readText("[GENERAL]\r\nNrOfFonts=1\r\nNrOfSiteObjects1=1\r\nNrOfRows=1\r\n"
                                  "[FONT0]\r\nlfWeight=700\r\n");
    // The page defaults are tenths of a millimetre: 21.0 by 29.7 mm.
    EXPECT_EQ(f.Width, 210);
    EXPECT_EQ(f.Height, 297);
    LogFont bold;
    bold.lfWeight = 700;
    ASSERT_EQ(f.Fonts.size(), 1u);
    EXPECT_EQ(f.Fonts[0], bold);
    // A font section with only lfWeight keeps every other field at LogFont's defaults.
    EXPECT_EQ(f.Fonts[0].lfCharSet, 1);
    EXPECT_EQ(f.Fonts[0].lfQuality, 2);
    EXPECT_EQ(f.Fonts[0].lfFaceName, QString("Arial"));
    ASSERT_EQ(f.Site1Objects.size(), 1u);
    // A missing FontNr reads as 0, so the object takes FONT0, the bold font.
    EXPECT_EQ(f.Site1Objects[0], (SiteObject{{}, 0, 0, QString(), false, bold}));
    ASSERT_EQ(f.Rows.size(), 1u);
    // A counted section that is absent gives a default entry; a count that is absent gives an
    // empty list.
    EXPECT_EQ(f.Rows[0], RowLayout());
    EXPECT_EQ(f.WorkAreaSite1, FormRect());
    EXPECT_TRUE(f.Site2Objects.empty());
    EXPECT_TRUE(f.Columns.empty());
}

TEST(FormFile, SectionAndKeyNamesMatchWithoutCase)
{
    const FormLayout f = readText("[general]\r\nnrofsiteobjects2=1\r\n[Site2Object0]\r\nposx=5\r\nVALUE=x\r\n");
    ASSERT_EQ(f.Site2Objects.size(), 1u);
    EXPECT_EQ(f.Site2Objects[0].Rect.left, 5);
    EXPECT_EQ(f.Site2Objects[0].Value, QString("x"));
}

TEST(FormFile, CountsBelowOneAreEmptyAndHugeCountsAreBounded)
{
    const struct
    {
        const char *count;
        std::size_t objects;
    } cases[] = {
        {"0", 0}, {"-5", 0}, {"abc", 0}, {"3", 3},  // three objects of defaults: there are no sections
        {"2147483647", FormFile::kMaxListSize}, {"99999999999", FormFile::kMaxListSize},
    };
    for (const auto &c : cases) {
        // Counts that are not numbers or are below one give no entries. Counts above
        // FormFile::kMaxListSize are cut to it, even one too large for 32 bits.
        const FormLayout f = readText(QString("[GENERAL]\r\nNrOfSiteObjects1=%1\r\n").arg(c.count));
        EXPECT_EQ(f.Site1Objects.size(), c.objects) << c.count;
    }

    // Rows full of cells and lines: the whole form stays within its bound.
    QString text = "[GENERAL]\r\nNrOfRows=1000\r\n";
    // A thousand rows, each claiming a thousand cells and a thousand lines, would make 1000 + 1000
    // × 2000 = 2,001,000 entries.
    for (int i = 0; i < 1000; ++i)
        text += QString("[ROW%1]\r\nNrOfColumns=1000\r\nNrOfLines=1000\r\n").arg(i);
    const FormLayout big = readText(text);
    std::size_t entries = big.Rows.size();
    for (const RowLayout &row : big.Rows)
        entries += row.Cells.size() + row.Lines.size();
    EXPECT_LE(entries, std::size_t(FormFile::kMaxEntries));
    // The first row still reads a full kMaxListSize cells before the bound on the whole form takes
    // effect.
    EXPECT_EQ(big.Rows[0].Cells.size(), std::size_t(FormFile::kMaxListSize));
}

TEST(FormFile, AFontNumberOutsideTheTableTakesFontZeroOrTheDefaultFont)
{
    const QString twoFonts = "[GENERAL]\r\nNrOfFonts=2\r\nNrOfSiteObjects1=3\r\nNrOfRows=1\r\n"
                             "[FONT0]\r\nlfFaceName=Verdana\r\n[FONT1]\r\nlfFaceName=Tahoma\r\n"
                             "[SITE1OBJECT0]\r\nFontNr=5\r\n[SITE1OBJECT1]\r\nFontNr=-1\r\n[SITE1OBJECT2]\r\nFontNr=1\r\n"
                             "[ROW0]\r\nNrOfColumns=1\r\n[ROW0COLUMN0]\r\nFontNr=2\r\n";
    const FormLayout f = readText(twoFonts);
    ASSERT_EQ(f.Fonts.size(), 2u);
    // FontNr 5 and -1 lie outside the two fonts, so the number becomes 0 and the object takes
    // FONT0.
    EXPECT_EQ(f.Site1Objects[0].FontNr, 0);
    EXPECT_EQ(f.Site1Objects[0].Font.lfFaceName, QString("Verdana"));
    EXPECT_EQ(f.Site1Objects[1].FontNr, 0);
    EXPECT_EQ(f.Site1Objects[1].Font.lfFaceName, QString("Verdana"));
    EXPECT_EQ(f.Site1Objects[2].Font.lfFaceName, QString("Tahoma"));
    // A cell's FontNr 2 is one past the end and also falls back to FONT0.
    EXPECT_EQ(f.Rows[0].Cells[0].Font.lfFaceName, QString("Verdana"));
    EXPECT_EQ(f.FontFor(5).lfFaceName, QString("Verdana"));
    EXPECT_EQ(f.FontFor(-3).lfFaceName, QString("Verdana"));

    const FormLayout none = readText("[GENERAL]\r\nNrOfSiteObjects1=1\r\n[SITE1OBJECT0]\r\nFontNr=7\r\n");
    // With no font table at all, the number becomes 0 and the font is a default LogFont.
    EXPECT_EQ(none.Site1Objects[0].FontNr, 0);
    EXPECT_EQ(none.Site1Objects[0].Font, LogFont());
    EXPECT_EQ(none.FontFor(0), LogFont());
}

TEST(FormFile, FontBytesKeepTheirLowEightBitsAndFaceNamesTheirFirst31Characters)
{
    const QString name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    const FormLayout f = readText("[GENERAL]\r\nNrOfFonts=1\r\n[FONT0]\r\nlfItalic=300\r\nlfCharSet=-1\r\n"
                                  "lfQuality=255\r\nlfFaceName=" + name40 + "\r\n");
    // 300 keeps its low eight bits, 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(f.Fonts[0].lfItalic, 44);
    EXPECT_EQ(f.Fonts[0].lfCharSet, 255);
    EXPECT_EQ(f.Fonts[0].lfQuality, 255);
    EXPECT_EQ(f.Fonts[0].lfFaceName, name40.left(31));

    // Writing gives back the stored byte values, not the numbers that were in the file.
    IniFile out;
    FormFile::Write(out, f);
    EXPECT_EQ(out.value(u"FONT0", u"lfCharSet"), QString("255"));
    EXPECT_EQ(out.value(u"FONT0", u"lfItalic"), QString("44"));
}

TEST(FormFile, NumberFontsKeepsEachUsedFontOnceInFirstUseOrder)
{
    FormLayout f = FormFile::Read(loadFile(form_fixture::fullFormPath()));
    FormFile::NumberFonts(f);
    // Objects of the first page, of the following pages, then the cells row by
    // row: Times first, Arial second; the unused Courier and the second Arial are gone.
    EXPECT_EQ(f.Fonts, (std::vector<LogFont>{form_fixture::timesBold14(), form_fixture::arial10()}));
    EXPECT_EQ(f.Site1Objects[0].FontNr, 0);
    EXPECT_EQ(f.Site1Objects[1].FontNr, 1);
    EXPECT_EQ(f.Site2Objects[0].FontNr, 1);
    EXPECT_EQ(f.Rows[0].Cells[1].FontNr, 0);
    EXPECT_EQ(f.Rows[1].Cells[2].FontNr, 1);

    // Face names compare with case, and every numeric field counts.
    LogFont lower = form_fixture::arial10();
    lower.lfFaceName = "arial";
    LogFont quality = form_fixture::arial10();
    quality.lfQuality = 4;
    FormLayout g;
    g.Site1Objects = {{{}, 0, 0, {}, false, form_fixture::arial10()},
                      {{}, 0, 0, {}, false, lower},
                      {{}, 0, 0, {}, false, quality},
                      {{}, 0, 0, {}, false, form_fixture::arial10()}};
    FormFile::NumberFonts(g);
    // Arial, lowercase "arial" and Arial with quality 4 make three fonts. The fourth object equals
    // the first and shares number 0.
    EXPECT_EQ(g.Fonts.size(), 3u);
    EXPECT_EQ(g.Site1Objects[3].FontNr, 0);
}

TEST(FormFile, ReadWriteReadGivesTheSameForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.tp1");
    FormLayout first = FormFile::Read(loadFile(form_fixture::fullFormPath()));
    // numbered() works on a copy, so first still holds the numbering as read until Save runs.
    const FormLayout expected = numbered(first);
    ASSERT_TRUE(FormFile::Save(path, first));
    // Save has renumbered first in place, to the same table numbered() built.
    EXPECT_EQ(first, expected);
    const QByteArray bytes = readFile(path);

    FormLayout second = FormFile::Read(loadFile(path));
    EXPECT_EQ(second, expected);
    // The negative width is written as such.
    EXPECT_EQ(loadFile(path).value(u"SITE1OBJECT1", u"Width"), QString("-600"));

    // Saving again changes nothing, and the header is not written twice.
    ASSERT_TRUE(FormFile::Save(path, second));
    EXPECT_EQ(readFile(path), bytes);
}

TEST(FormFile, SavingIntoAnExistingFileKeepsWhatItDoesNotWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("form.tp1");
    ASSERT_TRUE(writeFile(path, readFile(form_fixture::fullFormPath())));
    {
        IniFile ini = loadFile(path);
        // A key no form reader knows, showing that Save starts from the existing file and leaves
        // keys it does not write.
        ini.setValue(u"GENERAL", u"Comment", "kept");
        ASSERT_TRUE(ini.save(path));
    }

    FormLayout f = FormFile::Read(loadFile(path));
    // Drops the logo object and the last cell of row 1, so both counts shrink by one.
    f.Site1Objects.pop_back();
    f.Rows[1].Cells.pop_back();
    ASSERT_TRUE(FormFile::Save(path, f));

    const IniFile saved = loadFile(path);
    EXPECT_EQ(saved.value(u"GENERAL", u"NrOfSiteObjects1"), QString("1"));
    EXPECT_EQ(saved.value(u"ROW1", u"NrOfColumns"), QString("2"));
    EXPECT_EQ(saved.value(u"GENERAL", u"Comment"), QString("kept"));
    // Sections beyond the new counts stay in the file as they were.
    EXPECT_EQ(saved.value(u"SITE1OBJECT1", u"Value"), QString("Bitmaps/logo.png"));
    EXPECT_EQ(saved.value(u"ROW1COLUMN2", u"Value"), QString("Zu Pos. #POS_UNITS_SOURCEPOSNR#"));
    EXPECT_EQ(saved.value(u"ROW2", u"NrOfColumns"), QString("1"));
    EXPECT_EQ(saved.value(u"FONT3", u"lfFaceName"), QString("Arial"));
    // Sections keep their place in the file; new keys join their section.
    EXPECT_EQ(saved.sectionNames().mid(0, 3), (QStringList{"FILE_FORMAT_UTF16_LE_WITH_BOM", "GENERAL", "FONT0"}));
    // Reading the saved file gives the layout as Save numbered it; the stale sections beyond the
    // new counts are not read.
    EXPECT_EQ(FormFile::Read(saved), numbered(f));
}

TEST(FormFile, TextsComeBackAsTheyWereWrittenWithoutCreatingKeys)
{
    const struct
    {
        QString written;
        QString read;
    } cases[] = {
        {"", ""},
        {"#POS_NR#", "#POS_NR#"},
        {"Zeile 1\nZeile 2", "Zeile 1#BR#Zeile 2"},
        {"a\r\n[GENERAL]\r\nNrOfRows=99", "a#BR#[GENERAL]#BR#NrOfRows=99"},
        {"a\rb", "a#BR#b"},
        {"  eingerueckt", "  eingerueckt"},
        {"Ende\t", "Ende\t"},
        {"\"zitiert\"", "\"zitiert\""},
        {"'x'", "'x'"},
        {"\"", "\""},
        {"x = \"y\"", "x = \"y\""},
    };
    // A bare \n, \r\n or \r each comes back as #BR#. Leading spaces, a trailing tab and quotes
    // come back unchanged.
    for (const auto &c : cases) {
        FormLayout f;
        f.Site1Objects = {{{}, 0, 0, c.written, false, {}}};
        IniFile ini;
        FormFile::Write(ini, f);
        IniFile again;
        again.loadFromBytes(ini.toBytes());
        EXPECT_EQ(FormFile::Read(again).Site1Objects.at(0).Value, c.read) << c.written.toStdString();
        // NrOfRows stays 0 even when a text holds the line "NrOfRows=99", because the line breaks
        // became #BR# and the text stays one value.
        EXPECT_EQ(again.value(u"GENERAL", u"NrOfRows"), QString("0")) << c.written.toStdString();
    }
}

TEST(FormFile, LongTextsAreCutTo9999Characters)
{
    // One character over the 9999 kept.
    const QString longText(10000, u'x');
    const FormLayout f = readText("[GENERAL]\r\nNrOfSiteObjects2=1\r\n[SITE2OBJECT0]\r\nValue=" + longText + "\r\n");
    EXPECT_EQ(f.Site2Objects[0].Value.size(), 9999);
}

TEST(FormFile, EdgesAreStoredAsPositionAndExtent)
{
    const FormLayout f = readText("[GENERAL]\r\nNrOfWorkAreaColumns=1\r\n"
                                  "[WORKAREASITE1]\r\nPosX=2147483647\r\nPosY=10\r\nWidth=1\r\nHeight=-20\r\n"
                                  "[COLUMN0]\r\nPosX=300\r\nWidth=-100\r\n");
    // Sums wrap as 32-bit numbers, and a negative extent stays negative.
    EXPECT_EQ(f.WorkAreaSite1, (FormRect{2147483647, 10, -2147483647 - 1, -10}));
    // The column's PosX 300 with Width -100 gives a right edge of 200.
    EXPECT_EQ(f.Columns[0], (WorkAreaColumn{0, 300, 200}));

    // Writing subtracts again, so the wrapped sum gives back its extent. -2147483648 - 2147483647
    // wraps to Width 1, and -10 - 10 gives Height -20.
    IniFile out;
    FormFile::Write(out, f);
    EXPECT_EQ(out.value(u"WORKAREASITE1", u"Width"), QString("1"));
    EXPECT_EQ(out.value(u"WORKAREASITE1", u"Height"), QString("-20"));
    EXPECT_EQ(out.value(u"COLUMN0", u"Width"), QString("-100"));
}

TEST(FormFile, TagChecks)
{
    const struct
    {
        const char *general;
        bool id;
        bool version;
    } cases[] = {
        {"ID=Template280404\r\nVersion=1", true, true},
        {"ID=template280404\r\nVersion=1", true, true},
        {"id=TEMPLATE280404\r\nversion=1", true, true},
        {"ID= \"Template280404\" \r\nVersion=1abc", true, true},
        {"ID=Template280405\r\nVersion=2", false, false},
        {"ID=Template2804040\r\nVersion=0", false, false},
        {"", false, false},
    };
    // The ID compares without case, and an ID in quotes with spaces around it still matches.
    // Version reads its leading digits, so 1abc counts as 1. One extra character in the ID, or
    // version 0, fails.
    for (const auto &c : cases) {
        const IniFile ini = iniOf(QString("[GENERAL]\r\n") + c.general + "\r\n");
        EXPECT_EQ(FormFile::HasFormId(ini), c.id) << c.general;
        EXPECT_EQ(FormFile::HasFormVersion(ini), c.version) << c.general;
    }
}

TEST(FormFile, AFailedSaveIsReportedAndChangesNothing)
{
    QTemporaryDir dir;
    FormLayout f = form_fixture::fullFormExpected();
    // A folder that does not exist makes the save fail.
    EXPECT_FALSE(FormFile::Save(dir.filePath("missing/folder/form.tp1"), f));

    // A path that exists but cannot be read as a file is not replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("form.tp1"));
    // The path exists but does not load as a file, so Save gives false and leaves the directory in
    // place.
    EXPECT_FALSE(FormFile::Save(dir.filePath("form.tp1"), f));
    EXPECT_TRUE(QFileInfo(dir.filePath("form.tp1")).isDir());
}
