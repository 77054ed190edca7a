/*
 * Tests IniFile: the header of a new file, how values are read (case, trimming, quotes,
 * duplicates, numbers), where writes land, how line breaks in values are neutralised, which
 * encodings are read, that a save replaces the file whole or not at all, and that Python's
 * configparser reads the written file. Expected file contents are built with utf16File, so each
 * comparison also checks the encoding.
 */
#include "platform/inifile.h"
#include "platform/testing/outsideprogram.h"
#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The bytes of a UTF-16LE file: the byte-order mark FF FE, then the text in UTF-16LE.
QByteArray utf16File(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + toUtf16LE(text);
}

}  // namespace

TEST(IniFile, NewFileHeaderIsTheMarkerAndOneZero)
{
    const QByteArray h = IniFile::newFileHeader();
    // 66 bytes = 2 for the byte-order mark + 31 marker characters × 2 = 62 + one two-byte zero
    // character.
    ASSERT_EQ(h.size(), 66);
    EXPECT_EQ(h.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(fromUtf16LE(h.mid(2, 62)), QString("[FILE_FORMAT_UTF16_LE_WITH_BOM]"));
    EXPECT_EQ(h.right(2), QByteArray(2, '\0'));

    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    ASSERT_TRUE(IniFile::createNew(path));
    EXPECT_EQ(readFile(path), h);

    // Keys written into such a file follow the marker; the zero is gone.
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    ini.setValue(u"GENERAL", u"ID", "Base280404");
    // The marker stays as the first line, the trailing zero character is dropped, and every line
    // ends in CR LF.
    EXPECT_EQ(ini.toBytes(), utf16File("[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n[GENERAL]\r\nID=Base280404\r\n"));
}

TEST(IniFile, AMissingFileStartsWithTheMarker)
{
    IniFile ini;
    // A failed load still leaves a usable empty object, whose output starts with the marker line
    // just as a new file does.
    EXPECT_FALSE(ini.load("/nonexistent/settings.ini"));
    ini.setInt(u"GENERAL", u"Version", 1);
    EXPECT_EQ(ini.toBytes(), utf16File("[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n[GENERAL]\r\nVersion=1\r\n"));
}

TEST(IniFile, ProfileReadingRules)
{
    IniFile ini;
    ini.loadFromBytes(utf16File("[General]\r\n"
                                "  Name =  Firma Meier  \r\n"
                                "Quoted=\" padded \"\r\n"
                                "Single='x'\r\n"
                                "Half=\"x\r\n"
                                "Mixed=\"x'\r\n"
                                "name=second\r\n"
                                "Empty=\r\n"
                                "Neg=-12abc\r\n"
                                "Text=abc\r\n"
                                "\r\n"
                                "[GENERAL]\r\n"
                                "Other=later section\r\n"));
    // Section and key are matched regardless of case, blanks around key and value are trimmed, and
    // of "Name" and "name" the first one is returned.
    EXPECT_EQ(ini.value(u"general", u"NAME"), QString("Firma Meier"));  // first key, trimmed
    EXPECT_EQ(ini.value(u"GENERAL", u"Quoted"), QString(" padded "));
    EXPECT_EQ(ini.value(u"GENERAL", u"Single"), QString("x"));
    // Quotes are stripped only when the same kind of quote stands at both ends: "x and "x' keep
    // theirs.
    EXPECT_EQ(ini.value(u"GENERAL", u"Half"), QString("\"x"));
    EXPECT_EQ(ini.value(u"GENERAL", u"Mixed"), QString("\"x'"));
    // The second [GENERAL] section is not merged into the first; its keys cannot be reached.
    EXPECT_EQ(ini.value(u"GENERAL", u"Other", "dflt"), QString("dflt"));  // first section wins
    EXPECT_EQ(ini.value(u"Nope", u"Name", "dflt"), QString("dflt"));
    EXPECT_TRUE(ini.contains(u"GENERAL", u"Empty"));
    // Leading digits with their sign count, like atoi: "-12abc" gives -12, "abc" and an empty
    // value give 0; only a missing key returns the default 5.
    EXPECT_EQ(ini.intValue(u"GENERAL", u"Neg", 5), -12);
    EXPECT_EQ(ini.intValue(u"GENERAL", u"Text", 5), 0);
    EXPECT_EQ(ini.intValue(u"GENERAL", u"Empty", 5), 0);
    EXPECT_EQ(ini.intValue(u"GENERAL", u"Missing", 5), 5);
    // keys returns every key in file order, including the differently spelled duplicate "name".
    EXPECT_EQ(ini.keys(u"general"),
              QStringList({"Name", "Quoted", "Single", "Half", "Mixed", "name", "Empty", "Neg", "Text"}));
}

TEST(IniFile, WritingKeepsOrderAppendsAndReplaces)
{
    IniFile ini;
    // Loaded from 8-bit bytes without a marker line; the output is still UTF-16LE with a
    // byte-order mark, and no marker line is added.
    ini.loadFromBytes("; settings\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");  // 8-bit file
    ini.setValue(u"a", u"X", "10");   // replaced in place, keeps its own spelling from now on
    ini.setValue(u"A", u"w", "new");  // after the last key of A, before the blank line
    // An unknown section is appended at the end of the file, after the blank-line layout of the
    // others.
    ini.setValue(u"C", u"k", QString::fromUtf16(u"\u00E4\u20AC"));
    EXPECT_EQ(ini.toBytes(),
              utf16File("; settings\r\n[A]\r\nX=10\r\ny=2\r\nw=new\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=\u00E4\u20AC\r\n"));
    ini.removeKey(u"A", u"y");
    // Section names match regardless of case here too: "b" removes [B].
    ini.removeSection(u"b");
    EXPECT_EQ(ini.sectionNames(), QStringList({"A", "C"}));
    EXPECT_EQ(ini.keys(u"A"), QStringList({"X", "w"}));
}

TEST(IniFile, ALineBreakCannotInjectAKey)
{
    IniFile ini;
    // CR LF, LF and a section header inside a value would start new lines on reading back.
    ini.setValue(u"GENERAL", u"Name", "Meier\r\nVersion=99\n[EVIL]\nx=1");
    IniFile back;
    back.loadFromBytes(ini.toBytes());
    EXPECT_FALSE(back.contains(u"GENERAL", u"Version"));
    EXPECT_FALSE(back.hasSection(u"EVIL"));
    // Each CR and each LF became one blank: "\r\n" gives the two blanks after "Meier".
    EXPECT_EQ(back.value(u"GENERAL", u"Name"), QString("Meier  Version=99 [EVIL] x=1"));
}

TEST(IniFile, ReadsUtf8AndWindows1252)
{
    IniFile utf8;
    // A UTF-8 byte-order mark EF BB BF selects UTF-8: C3 A4 decodes to ä.
    utf8.loadFromBytes("\xEF\xBB\xBF[S]\nk=\xC3\xA4\n");
    EXPECT_EQ(utf8.value(u"S", u"k"), QString::fromUtf16(u"\u00E4"));
    IniFile ansi;
    // Without a byte-order mark these bytes are read as Windows-1252: 80 gives € and E4 gives ä.
    ansi.loadFromBytes("[S]\nk=\x80\xE4\n");
    EXPECT_EQ(ansi.value(u"S", u"k"), QString::fromUtf16(u"\u20AC\u00E4"));
}

TEST(IniFile, SaveReplacesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.ini");
    IniFile ini;
    ini.setValue(u"GENERAL", u"ID", "x");
    ASSERT_TRUE(ini.save(path));
    const QByteArray before = readFile(path);

    // A folder that cannot be written: the save fails and the old file stays.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ini.setValue(u"GENERAL", u"ID", "y");
    const bool saved = ini.save(path);
    // Permissions are restored before any expectation so that QTemporaryDir can still delete the
    // folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(saved);
    }
    // The old contents are checked only when the save really failed, since the save may succeed as
    // root.
    if (!saved) {
        EXPECT_EQ(readFile(path), before);
    }
    // save does not create missing folders.
    EXPECT_FALSE(ini.save(dir.filePath("missing/folder/s.ini")));
}

TEST(IniFile, PythonConfigParserReadsOurFile)
{
    if (!QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no /usr/bin/python3";
    QTemporaryDir dir;
    const QString path = dir.filePath("s.ini");
    ASSERT_TRUE(IniFile::createNew(path));
    IniFile ini;
    ini.load(path);
    ini.setValue(u"COMPANYADDRESS", u"Name1", QString::fromUtf16(u"Elektro M\u00FCller & S\u00F6hne \u20AC"));
    ini.setValue(u"COMPANYADDRESS", u"Street", "Hauptstr. 1\r\nevil=1");
    ini.setInt(u"GENERAL", u"Version", 1);
    ASSERT_TRUE(ini.save(path));

    // optionxform = str keeps key case, which configparser lowercases by default;
    // interpolation=None keeps values literal; encoding 'utf-16' takes the byte order from the
    // mark.
    const char *script =
        "import configparser, sys\n"
        "c = configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform = str\n"
        "c.read(sys.argv[1], encoding='utf-16')\n"
        "for s in c.sections():\n"
        "    for k, v in c.items(s):\n"
        "        print(f'{s}|{k}|{v}')\n";
    testing_support::OutsideProgram py;
    py.start("/usr/bin/python3", {"-c", script, path});
    // Waits at most 30 seconds; a hung interpreter fails the test instead of blocking it.
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    // The marker section has no keys and prints nothing, and the CR LF in Street came through as
    // two blanks instead of an "evil" key.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()),
              QString::fromUtf16(u"COMPANYADDRESS|Name1|Elektro M\u00FCller & S\u00F6hne \u20AC\n"
                      u"COMPANYADDRESS|Street|Hauptstr. 1  evil=1\n"
                      u"GENERAL|Version|1\n"));
}
