/*
 * Tests how CTranslation reads settings.csv and translation.csv from a Resource folder, and how
 * CAppContext builds paths and translations from the language sign and the branding folder names.
 * The Translation fixture gives each test a fresh temporary folder and one table. Its load helper
 * writes only the files it is given, then loads the table. The files stay in the folder for later
 * loads in the same test, and the table is never replaced. The AppContext tests set the branding
 * and load the translation before they ask for paths, since the paths use the language sign and
 * the branding folder names.
 */
#include "core/appcontext.h"
#include "core/translation.h"
#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using testing_support::writeFile;

namespace {

class Translation : public ::testing::Test
{
protected:
    // Creates the Resource folder so writeFile has somewhere to put the two tables.
    Translation() { QDir(dir.path()).mkpath("Resource"); }

    // A null QByteArray means "write no file". Because files stay in the folder, any file written
    // earlier in the same test remains for this load.
    bool load(const QByteArray &settings, const QByteArray &translations)
    {
        if (!settings.isNull())
            writeFile(dir.filePath("Resource/settings.csv"), settings);
        if (!translations.isNull())
            writeFile(dir.filePath("Resource/translation.csv"), translations);
        // The folder path needs its trailing slash, because Load appends the file names directly.
        // The result is false only when translation.csv cannot be opened; a missing settings.csv
        // is not an error.
        return table.Load(dir.filePath("Resource/"));
    }

    QTemporaryDir dir;
    CTranslation table;
};

TEST_F(Translation, Lookups)
{
    // The language sign "en" picks the column "$text_en", which matches "$TEXT_EN" here, so header
    // names are matched regardless of case. In this file a "%" line is an ordinary row, and the
    // "Kurz" row has no fourth cell.
    ASSERT_TRUE(load("# settings\n$key;$value\n%language_sign;en;ignored\n%apptitle;Varnex\n%apptitle;Varnex 2\n"
                     "%csv;a;b\n%nothing\n",
                     "# comment;with;fields\n"
                     "$KEY1;$Key2;$text_de;$TEXT_EN\r\n"
                     "String;Speichern?;Speichern?;Save?\r\n"
                     "String;speichern?;;lower case\r\n"
                     "String;Zeile\\nzwei;;Line\\ntwo\r\n"
                     "String;later;;first\r\n"
                     "String;later;;second\r\n"
                     "Menu;&Neu\\tStrg+N;;&New\\tCtrl+N\r\n"
                     ";Ohne Abschnitt;;No section\r\n"
                     "DlgAbout;Leer;;\r\n"
                     "DlgAbout;Kurz;nur deutsch\r\n"
                     "%key line;is a row;;also\r\n"));
    EXPECT_EQ(table.GetSetting("%language_sign"), QString("en"));
    EXPECT_EQ(table.GetSetting("%apptitle"), QString("Varnex 2"));  // the later line wins
    // Only field 1 is stored, so "%csv;a;b" gives "a".
    EXPECT_EQ(table.GetSetting("%csv"), QString("a"));              // cut at the separator
    EXPECT_EQ(table.GetSetting("%nothing"), QString());
    EXPECT_EQ(table.GetSetting("%missing"), QString());
    // Setting names are stored with their leading "%".
    EXPECT_EQ(table.GetSetting("language_sign"), QString());

    EXPECT_EQ(table.Lookup("Speichern?", "String"), QString("Save?"));
    EXPECT_EQ(table.Lookup("speichern?", "String"), QString("lower case"));
    EXPECT_EQ(table.Lookup("SPEICHERN?", "String"), QString("SPEICHERN?"));  // keys keep their case
    // Sections keep their case too, so "string" finds nothing.
    EXPECT_EQ(table.Lookup("Speichern?", "string"), QString("Speichern?"));
    // A real line feed is escaped to "\n" before the lookup, so both spellings find the same row.
    // The stored "\n" in the result is turned back into a line feed.
    EXPECT_EQ(table.Lookup("Zeile\nzwei", "String"), QString("Line\ntwo"));
    EXPECT_EQ(table.Lookup("Zeile\\nzwei", "String"), QString("Line\ntwo"));
    // With no row, the text comes back as passed; the escaped form is used only as the key.
    EXPECT_EQ(table.Lookup("Fehlt\nhier", "String"), QString("Fehlt\nhier"));
    // The later of two rows with the same key replaces the earlier one.
    EXPECT_EQ(table.Lookup("later", "String"), QString("second"));
    // Only "\n" is unescaped, so "\t" stays a backslash and a "t".
    EXPECT_EQ(table.Lookup("&Neu\\tStrg+N", "Menu"), QString("&New\\tCtrl+N"));
    // An empty first cell is stored under the empty section.
    EXPECT_EQ(table.Lookup("Ohne Abschnitt", ""), QString("No section"));
    EXPECT_EQ(table.Lookup("is a row", "%key line"), QString("also"));
    // An empty cell is no translation, like a row without the cell: the
    // text stays as written rather than vanishing from menus and messages.
    EXPECT_EQ(table.Lookup("Leer", "DlgAbout"), QString("Leer"));
    EXPECT_EQ(table.Lookup("Kurz", "DlgAbout"), QString("Kurz"));
    // Unlike Lookup, LookupOrDefault gives the default when no translation is stored.
    EXPECT_EQ(table.LookupOrDefault("Kurz", "DlgAbout", "default"), QString("default"));
    EXPECT_EQ(table.LookupOrDefault("Leer", "DlgAbout", "default"), QString("default"));
    EXPECT_EQ(table.LookupOrDefault("later", "String", "default"), QString("second"));
}

TEST_F(Translation, MissingFiles)
{
    // With no translation.csv, Load fails and both tables stay empty.
    EXPECT_FALSE(load(QByteArray(), QByteArray()));
    EXPECT_EQ(table.GetSetting("%language_sign"), QString());
    EXPECT_EQ(table.Lookup("Text", "String"), QString("Text"));

    // Without a language sign no translation column is found: nothing is stored.
    EXPECT_TRUE(load(QByteArray(), "$key1;$key2;$text_de\nString;Text;Deutsch\n"));
    EXPECT_EQ(table.Lookup("Text", "String"), QString("Text"));
}

TEST_F(Translation, RowsBeforeAHeaderOrAfterAHeaderWithoutTheLanguageAreNotStored)
{
    ASSERT_TRUE(load("%language_sign;de\n",
                     "String;Vorher;Before\n"
                     "$key1;$key2;$text_en\n"
                     "String;Englisch;English\n"
                     "$key2;$key1;$text_de\n"
                     "Umgekehrt;String;Reversed\n"));
    // This row comes before any header, so no text column is known yet.
    EXPECT_EQ(table.Lookup("Vorher", "String"), QString("Vorher"));
    // This header names only "$text_en" while the sign is "de", so the row is skipped.
    EXPECT_EQ(table.Lookup("Englisch", "String"), QString("Englisch"));
    // The last header swaps $key1 and $key2, so this row is stored under section "String" and
    // source "Umgekehrt".
    EXPECT_EQ(table.Lookup("Umgekehrt", "String"), QString("Reversed"));
}

TEST_F(Translation, Utf8MarkHidesTheFirstLineAndUtf16Works)
{
    // The UTF-8 mark stays in front of the first setting's name, so no language sign is found. The
    // column looked for is then "$text_", which this UTF-16LE header has.
    ASSERT_TRUE(load("\xEF\xBB\xBF%language_sign;de\n",
                     QByteArray("\xFF\xFE", 2)
                         + platform::toUtf16LE(QString::fromUtf16(u"$key1;$key2;$text_\r\nS;\u00C4;\u20AC\r\n"))));
    EXPECT_EQ(table.GetSetting("%language_sign"), QString());
    EXPECT_EQ(table.Lookup(QString::fromUtf16(u"\u00C4"), "S"), QString::fromUtf16(u"\u20AC"));

    CTranslation other;
    writeFile(dir.filePath("Resource/settings.csv"), "%language_sign;de\n");
    // Here the mark stands before the header, so the header is not recognized, no column is known
    // and the row is not stored.
    writeFile(dir.filePath("Resource/translation.csv"), "\xEF\xBB\xBF$key1;$key2;$text_de\nS;a;b\n");
    ASSERT_TRUE(other.Load(dir.filePath("Resource/")));
    EXPECT_EQ(other.Lookup("a", "S"), QString("a"));
}

TEST(AppContext, PathsAndTexts)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Resource");
    CAppContext context(dir.path());
    // The program folder is given with a trailing slash.
    EXPECT_EQ(context.GetProgramFolder(), dir.path() + "/");
    BrandingStrings names;
    names.ProgramDataFolder = "Progdata";
    context.SetBranding(names);

    writeFile(dir.filePath("Resource/settings.csv"), "%language_sign;de\n");
    writeFile(dir.filePath("Resource/translation.csv"), "$key1;$key2;$text_de\nPreview;PAGE_DESC;Seite %d\n");
    ASSERT_TRUE(context.LoadTranslation());
    const QString root = dir.path() + "/";
    // Resource paths are joined under Resource without adding the language.
    EXPECT_EQ(context.GetResourcePath("Bitmaps_de/x.bmp"), root + "Resource/Bitmaps_de/x.bmp");
    // The templates folder falls back to "Templates" when the branding names none, with the
    // language sign as a subfolder.
    EXPECT_EQ(context.GetTemplatePath("Angebot.tp1"), root + "Templates/de/Angebot.tp1");
    EXPECT_EQ(context.GetLanguageDataPath("base.ini"), root + "Progdata/de/base.ini");
    // Translate takes the text first and the section second.
    EXPECT_EQ(context.Translate("PAGE_DESC", "Preview"), QString("Seite %d"));
    EXPECT_EQ(context.Translate("Other", "Preview"), QString("Other"));
    EXPECT_EQ(context.TranslateOrDefault("Other", "Preview", "dflt"), QString("dflt"));

    // A language sign that would lead out of its folder is not used in paths.
    for (const char *sign : {"..", ".", "../etc", "de\\..\\x"}) {
        CAppContext bad(dir.path());
        bad.SetBranding(names);
        writeFile(dir.filePath("Resource/settings.csv"), QByteArray("%language_sign;") + sign + "\n");
        // The load result does not matter here, only the language sign it leaves behind.
        bad.LoadTranslation();
        EXPECT_EQ(bad.GetLanguageSign(), QString()) << sign;
        // A rejected sign leaves an empty language part, hence the double slash.
        EXPECT_EQ(bad.GetLanguageDataPath("base.ini"), root + "Progdata//base.ini") << sign;
    }
}

TEST(AppContext, AFormEntryNamesAFileOfTheTemplatesFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Resource");
    writeFile(dir.filePath("Resource/settings.csv"), "%language_sign;de\n");
    writeFile(dir.filePath("Resource/translation.csv"), "$key1;$key2;$text_de\n");
    CAppContext context(dir.path());
    BrandingStrings names;
    names.TemplatesFolder = "Vorlagen";
    context.SetBranding(names);
    ASSERT_TRUE(context.LoadTranslation());
    const QString root = dir.path() + "/";
    // What the form dialog stored as typed, or a hand-edited form list holds.
    const struct {
        const char *entry;
        const char *file;  // empty: no file at all
    } cases[] = {
        {"Angebot.tp1", "Angebot.tp1"},
        {" Angebot.tp1 ", "Angebot.tp1"},
        {"Vorlagen/Angebot.tp1", "Angebot.tp1"},
        {"C:\\Programme\\Varnex\\Angebot.tp1", "Angebot.tp1"},
        {"../../outside.tp1", "outside.tp1"},
        {"", ""},
        {"  ", ""},
        {"..", ""},
        {"Vorlagen/", ""},
    };
    // Each entry is cut down to its last path part, trimmed, with both slash kinds treated as
    // separators. When no file name remains, or the entry is "..", the result is an empty path.
    // Form files go under the branding's templates folder, and templates under "Templates".
    for (const auto &c : cases) {
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(context.GetFormFilePath(c.entry), file.isEmpty() ? QString() : root + "Vorlagen/de/" + file) << c.entry;
        EXPECT_EQ(context.GetTemplatePath(c.entry), file.isEmpty() ? QString() : root + "Templates/de/" + file) << c.entry;
    }
}

TEST(AppContext, ExportsStartInTheLastExportsFolderElseTheProjectsElseTheProjectsFolder)
{
    QTemporaryDir dir;
    CAppContext context(dir.path());
    BrandingStrings names;
    names.ProjectsFolder = "Projekte";
    context.SetBranding(names);
    const QString root = dir.path() + "/";
    QDir(root).mkpath("Projekte/Weber");
    QDir(root).mkpath("Ausgabe");
    const QString project = root + "Projekte/Weber/Weber.spr";

    // With no project and no last export folder, the start folder is the projects folder.
    EXPECT_EQ(context.GetExportFolder(QString()), root + "Projekte/");
    // The project's own folder is used when there is no last export folder.
    EXPECT_EQ(context.GetExportFolder(project), root + "Projekte/Weber/");
    context.SetLastExportFolder(root + "Ausgabe");
    // An existing last export folder comes before the project's folder.
    EXPECT_EQ(context.GetExportFolder(project), root + "Ausgabe/");
    EXPECT_EQ(context.GetExportFolder(QString()), root + "Ausgabe/");
    // A folder that went away since is passed over.
    QDir(root + "Ausgabe").removeRecursively();
    EXPECT_EQ(context.GetExportFolder(project), root + "Projekte/Weber/");
    QDir(root + "Projekte/Weber").removeRecursively();
    // With both folders gone, the projects folder is used.
    EXPECT_EQ(context.GetExportFolder(project), root + "Projekte/");
}

}  // namespace
