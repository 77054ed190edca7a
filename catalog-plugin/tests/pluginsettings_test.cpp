// The plug-in's settings file: defaults, ID and version, the keys, the templates.
#include "catalog-plugin/pluginsettings.h"

#include "platform/inifile.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture: a temporary folder for the file, a scripted prompt that records every text shown and
// answers from its script, and default settings.
class PlugInSettingsTest : public ::testing::Test
{
protected:
    // Writes the text as UTF-8 to the settings path and returns that path, so a test can hand it
    // straight to Load.
    QString file(const QString &text)
    {
        const QString p = path();
        testing_support::writeFile(p, text.toUtf8());
        return p;
    }
    // Builds the file path from the folder, given with a trailing slash, and the name "Varnex".
    QString path() const { return CPlugInSettings::FilePath(m_dir.path() + u'/', QStringLiteral("Varnex")); }

    QTemporaryDir m_dir;
    platform::ScriptedPrompt prompt;
    CPlugInSettings settings;
};

// Accepted without a prompt. The ID differs only in case from the "Varnex280404" that Save writes.
const char *kHeader = "[GENERAL]\nID=varnex280404\nVersion=1\n";

}  // namespace

TEST_F(PlugInSettingsTest, MissingFileKeepsTheDefaults)
{
    // Set before Load so the test can see that Load replaces them with the defaults instead of
    // leaving them.
    settings.insertCount = 5;
    settings.templates.push_back({QStringLiteral("a"), QStringLiteral("b")});
    // A missing file shows one message, returns 0 and resets every value to its default.
    EXPECT_EQ(settings.Load(path()), 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith(u"Datei mit den Benutzer-Einstellungen kann nicht geoeffnet werden!"));
    EXPECT_EQ(settings.insertCount, 2);
    EXPECT_EQ(settings.orientation, 0x40000000u);
    EXPECT_TRUE(settings.templates.empty());
    EXPECT_EQ(settings.columnWidths4, (std::vector<int>{8, 15, 57, 10, 10}));
    EXPECT_FALSE(QFile::exists(path()));  // nothing is written until a dialog saves
}

TEST_F(PlugInSettingsTest, ValuesAndColumns)
{
    // A section sets only the keys it has, and the rest keep their defaults. COLUMNS4 has five
    // columns, so Column5 and Column7 are ignored, while Column0 and Column4 replace 8 and 10.
    EXPECT_EQ(settings.Load(file(QString::fromLatin1(kHeader) +
                                 "[STANDARD]\nKFID=101\nKRID=102\nKA=5\nKF=3\n"
                                 "[COLUMNS1]\nColumn1=40\n"
                                 "[COLUMNS4]\nColumn0=1\nColumn4=5\nColumn5=6\nColumn7=8\n")),
              1);
    EXPECT_TRUE(prompt.texts.isEmpty());  // the ID differs in case only
    EXPECT_EQ(settings.insertRangeColourId, 101);
    EXPECT_EQ(settings.frameRangeColourId, 102);
    EXPECT_EQ(settings.orientation, 0x80000000u);
    EXPECT_EQ(settings.insertCount, 3);
    EXPECT_EQ(settings.columnWidths1, (std::vector<int>{15, 40, 20, 10}));
    EXPECT_EQ(settings.columnWidths4, (std::vector<int>{1, 15, 57, 10, 5}));

    // Save writes to the path Load used. The orientation read from KA=5 is written back as "1",
    // and sections never read, like COLUMNS2, are written with their defaults.
    ASSERT_EQ(settings.Save(), 1);
    platform::IniFile ini;
    ASSERT_TRUE(ini.load(path()));
    EXPECT_EQ(ini.value(u"STANDARD", u"KA"), u"1");
    EXPECT_EQ(ini.value(u"GENERAL", u"ID"), u"Varnex280404");
    EXPECT_EQ(ini.value(u"COLUMNS2", u"Column3"), u"20");
}

TEST_F(PlugInSettingsTest, WrongIdAsks)
{
    // A foreign ID asks first. With No as the answer, Load returns 0 and nothing from the file is
    // taken: KF=4 is ignored.
    file(QStringLiteral("[GENERAL]\nID=Other\nVersion=1\n[STANDARD]\nKF=4\n"));
    prompt.script({platform::AnswerNo});
    EXPECT_EQ(settings.Load(path()), 0);
    EXPECT_EQ(settings.insertCount, 2);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], QStringLiteral("Fehlerhafte Datei '") + path() + QStringLiteral("'!\nTrotzdem laden? (Es koennen Fehler auftreten!)"));

    file(QStringLiteral("[GENERAL]\nID=Varnex280404\nVersion=2\n[STANDARD]\nKF=4\n"));
    // With Yes scripted, the file is loaded despite version 2, and KF=4 is taken.
    prompt.script({platform::AnswerYes});
    EXPECT_EQ(settings.Load(path()), 1);
    EXPECT_EQ(settings.insertCount, 4);
}

TEST_F(PlugInSettingsTest, Templates)
{
    const QString longData = QStringLiteral("1;0;12;34;2").repeated(100);
    // Each value is split at its first semicolon into name and data, and the data is not checked.
    // A value without a semicolon or with an empty name, and the missing key 4, each give the
    // placeholder "###" with no data.
    settings.Load(file(QString::fromLatin1(kHeader) + "[COMBITEMPLATES]\nCount=6\n0=Bad;" + longData +
                       "\n1=nosemicolon\n2=;data\n3=a;b;c\n5=Flur;1;0;101;102;1\n"));
    ASSERT_EQ(settings.templates.size(), 6u);
    EXPECT_EQ(settings.templates[0].data, longData);  // no length cut
    EXPECT_EQ(settings.templates[1], (KombinationTemplateEntry{QStringLiteral("###"), QString()}));
    EXPECT_EQ(settings.templates[2], (KombinationTemplateEntry{QStringLiteral("###"), QString()}));
    EXPECT_EQ(settings.templates[3], (KombinationTemplateEntry{QStringLiteral("a"), QStringLiteral("b;c")}));
    EXPECT_EQ(settings.templates[4], (KombinationTemplateEntry{QStringLiteral("###"), QString()}));  // key missing
    EXPECT_EQ(settings.templates[5].name, u"Flur");

    // Saving fewer templates leaves the keys behind, and Count hides them.
    settings.templates.resize(2);
    ASSERT_EQ(settings.Save(), 1);
    platform::IniFile ini;
    ini.load(path());
    EXPECT_EQ(ini.value(u"COMBITEMPLATES", u"Count"), u"2");
    EXPECT_EQ(ini.value(u"COMBITEMPLATES", u"3"), u"a;b;c");
    // A fresh object reading the saved file takes only as many keys as Count says.
    CPlugInSettings again;
    again.Load(path());
    EXPECT_EQ(again.templates.size(), 2u);
    EXPECT_EQ(again.templates[0].data, longData);
}

TEST_F(PlugInSettingsTest, CountIsBounded)
{
    // A huge Count is capped at 10000 entries, which are all placeholders since no keys exist.
    settings.Load(file(QString::fromLatin1(kHeader) + "[COMBITEMPLATES]\nCount=2000000000\n"));
    EXPECT_EQ(settings.templates.size(), 10000u);
    // A Count that is not a number reads as no templates.
    settings.Load(file(QString::fromLatin1(kHeader) + "[COMBITEMPLATES]\nCount=x\n"));
    EXPECT_TRUE(settings.templates.empty());
}

TEST_F(PlugInSettingsTest, FailedSaveIsReported)
{
    // The folders do not exist, so Load finds no file and Save cannot create one.
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder/Varnex.ini"));
    settings.Load(missing);
    // The message about the missing file is cleared so that only the save failure is counted.
    prompt.texts.clear();
    EXPECT_EQ(settings.Save(), 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith("Die Benutzer-Einstellungen konnten nicht in '" + missing + "' gespeichert"))
        << prompt.texts[0].toStdString();
}
