/*
 * Exercises CProjectDocument: the defaults NewProject sets, saving and opening project files, the
 * order in which an opened project is announced and refreshed, the message shown on each failure,
 * and the price display modes. ScriptedPrompt collects the message texts shown while it lives, so
 * each test can compare them. sampleDocument builds a small document of title, priced entry and
 * sum with a non-ASCII customer name.
 */
#include "core/projectdocument.h"
#include "core/projectfile.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include "core/testing/fakeplugin.h"

#include "platform/testing/filesizelimit.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace testing_support;

namespace {

// Nothing renumbers these positions here; opening the saved file does.
CProjectDocument sampleDocument()
{
    CProjectDocument doc;
    doc.NewProject(2);
    CProjectData &p = doc.Project();
    p.CustomerName1 = u"Müller"_s;
    p.AddPosition(makeContainer(2, kTitle, 1));
    p.AddPosition(makeContainer(3, kPriced));
    p.AddPosition(makeContainer(2, kTitleSum));
    return doc;
}

}  // namespace

TEST(ProjectDocument, NewProject)
{
    CProjectDocument doc;
    doc.NewProject(9);
    EXPECT_EQ(doc.PriceMode, 9u);
    // A new project carries one rule, for level 0, and price level 1.
    EXPECT_EQ(doc.Project().NumberingRules.GetRules(),
              (std::map<std::uint32_t, NumberingRule>{{0, {u"#"_s, 1, 1, u"."_s}}}));
    EXPECT_EQ(doc.Project().PriceLevel, 1);
}

TEST(ProjectDocument, SaveAndOpenWithFullRefresh)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Projekt.spr"_s);
    platform::ScriptedPrompt prompt;
    // The saved file must equal WriteProject's image of the same data, and no other file may
    // remain in the directory.
    ASSERT_TRUE(sampleDocument().SaveProjectFile(path));
    CMemStream expected;
    WriteProject(sampleDocument().Project(), expected);
    EXPECT_EQ(readFile(path), QByteArray(reinterpret_cast<const char *>(expected.GetData()), expected.GetLength()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Projekt.spr"_s});

    CProjectDocument opened;
    FakePlugIn plugin;
    // Opening takes the price mode to use and the plug-in. It refreshes all three entries, shows
    // nothing, numbers the priced entry 1.1 and rewrites the sum's container.
    ASSERT_TRUE(opened.OpenProjectFile(path, 4, plugin));
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(opened.PriceMode, 4u);
    EXPECT_EQ(plugin.calls, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(opened.Project().CustomerName1, u"Müller"_s);
    EXPECT_EQ(opened.Project().GetPosition(1).Number, u"1.1"_s);
    EXPECT_EQ(bodyOf(opened.Project().GetPosition(2).Container).RangeFirst, 2u);  // refreshed
}

TEST(ProjectDocument, TheDocumentHearsOfTheReadProjectBeforeTheRefresh)
{
    // The program clears its modified flag there, so what the plug-ins change
    // during the refresh leaves the opened project modified.
    struct Document : CProjectDocument
    {
        FakePlugIn *plugin = nullptr;
        // Starts at 99 so that a missing ProjectRead call fails the check; 0 means the hook ran
        // before any refresh.
        std::size_t refreshesBeforeRead = 99;
        void ProjectRead() override { refreshesBeforeRead = plugin->calls.size(); }
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Projekt.spr"_s);
    platform::ScriptedPrompt prompt;
    ASSERT_TRUE(sampleDocument().SaveProjectFile(path));
    Document opened;
    FakePlugIn plugin;
    opened.plugin = &plugin;
    ASSERT_TRUE(opened.OpenProjectFile(path, 4, plugin));
    EXPECT_EQ(opened.refreshesBeforeRead, 0u);
    EXPECT_EQ(plugin.calls.size(), 3u);
}

TEST(ProjectDocument, OpenFailures)
{
    QTemporaryDir dir;
    platform::ScriptedPrompt prompt;
    FakePlugIn plugin;
    CProjectDocument doc;
    // A missing file and a file larger than maxProjectFileSize both get the generic open error.
    // The same document is reused for each failing open.
    EXPECT_FALSE(doc.OpenProjectFile(dir.filePath(u"fehlt.spr"_s), 0, plugin));
    EXPECT_EQ(prompt.texts, QStringList{u"Fehler beim Öffnen des Dokuments."_s});

    // A file above the cap is refused unread (the file is sparse).
    const QString huge = dir.filePath(u"riesig.spr"_s);
    ASSERT_TRUE(writeFile(huge, "x"));
    ASSERT_TRUE(QFile::resize(huge, CProjectDocument::maxProjectFileSize + 1));
    prompt.texts.clear();
    EXPECT_FALSE(doc.OpenProjectFile(huge, 0, plugin));
    EXPECT_EQ(prompt.texts, QStringList{u"Fehler beim Öffnen des Dokuments."_s});

    // A container the renumbering cannot read.
    CProjectDocument broken = sampleDocument();
    CByteBuffer garbage;
    garbage.Set("\x09\x00\x00\x00", 4);
    broken.Project().AddPosition(garbage);
    const QString path = dir.filePath(u"kaputt.spr"_s);
    ASSERT_TRUE(broken.SaveProjectFile(path));
    prompt.texts.clear();
    EXPECT_FALSE(doc.OpenProjectFile(path, 0, plugin));
    EXPECT_EQ(prompt.texts, QStringList{GetString(varnexexe::IDS_ERR_PROJECT_LOAD)});

    // Overwriting the file with plain text fails the signature check instead.
    ASSERT_TRUE(writeFile(path, "kein Projekt, sondern Text"));
    prompt.texts.clear();
    EXPECT_FALSE(doc.OpenProjectFile(path, 0, plugin));
    EXPECT_EQ(prompt.texts, QStringList{GetString(varnexexe::IDS_ERR_NOT_A_PROJECT_FILE)});
}

TEST(ProjectDocument, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    platform::ScriptedPrompt prompt;
    // A path inside a missing directory fails with the invalid-name message.
    EXPECT_FALSE(sampleDocument().SaveProjectFile(dir.filePath(u"kein/Ordner.spr"_s)));
    EXPECT_EQ(prompt.texts, QStringList{u"Ungültiger Dateiname."_s});

    const QString path = dir.filePath(u"alt.spr"_s);
    ASSERT_TRUE(writeFile(path, "old"));
    // 200 extra positions make the image exceed the 4096-byte limit set below.
    CProjectDocument big = sampleDocument();
    for (int i = 0; i < 200; ++i)
        big.Project().AddPosition(makeContainer(3, kPriced));

    // Let the write hit a file size limit (root ignores file permissions).
    prompt.texts.clear();
    bool saved = true;
    {
        // The limit holds only while this scope lasts.
        const testing_support::FileSizeLimit limit(4096);
        saved = big.SaveProjectFile(path);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(prompt.texts, QStringList{u"Fehler beim Speichern des Dokuments."_s});
    // The failed save leaves the old content in place and no leftover file.
    EXPECT_EQ(readFile(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"alt.spr"_s});
}

TEST(ProjectDocument, PriceDisplay)
{
    // Each pair is a mode and the mode StepPriceMode moves it to.
    const std::pair<std::uint32_t, std::uint32_t> steps[] = {{2, 4}, {4, 1}, {1, 0}, {0, 2}, {10, 12},
                                                             {9, 0}, {12, 9}, {8, 10}, {6, 4}};
    for (auto [from, to] : steps) {
        CProjectDocument doc;
        doc.PriceMode = from;
        doc.StepPriceMode();
        EXPECT_EQ(doc.PriceMode, to) << from;
    }
    // ToggleVat returns whether it changed the mode. In these cases 4 and 12 swap and 1 becomes 9,
    // while 0 and 8 stay.
    const std::pair<std::uint32_t, std::uint32_t> vat[] = {{0, 0}, {8, 8}, {4, 12}, {12, 4}, {1, 9}};
    for (auto [from, to] : vat) {
        CProjectDocument doc;
        doc.PriceMode = from;
        EXPECT_EQ(doc.ToggleVat(), from != to) << from;
        EXPECT_EQ(doc.PriceMode, to) << from;
    }
    // PriceModeFromChoice maps a choice and a flag to a mode: 2 with the flag set gives 10, and 4
    // without it stays 4.
    EXPECT_EQ(CProjectDocument::PriceModeFromChoice(0, true), 0u);
    EXPECT_EQ(CProjectDocument::PriceModeFromChoice(2, true), 10u);
    EXPECT_EQ(CProjectDocument::PriceModeFromChoice(4, false), 4u);
}
