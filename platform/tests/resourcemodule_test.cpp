/*
 * Tests ResourceModule: built-in strings, dialogs, menus, accelerators, bitmaps and icons looked
 * up by id per module name, a language bundle that overrides them by id while built-in resources
 * fill the gaps, refusal of broken bundles without losing the built-in state, and a hand-built
 * bundle serving its script. Each module keeps its own bundle, so loading or unloading one leaves
 * the others unchanged.
 */
#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "platform/tests/testmoduleids.h"

#include "rccbuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::ResourceModule;

// The bundle built by rcc in the build tree, also used by the rccbundle tests.
QString languageBundle()
{
    return testing_support::binaryPath("platform/tests/TestModule.lng");
}

TEST(ResourceModule, BuiltInResourcesAnswerById)
{
    ResourceModule m("TestModule");
    // builtinErrors lists faults in the module's built-in resources; they are printed if the list
    // is not empty.
    EXPECT_TRUE(m.builtinErrors().isEmpty()) << m.builtinErrors().join(u'\n').toStdString();
    EXPECT_FALSE(m.hasLanguageBundle());
    EXPECT_EQ(m.string(testmodule::IDS_BUILTIN), u"Eingebaut");
    EXPECT_EQ(m.string(8000), u"0x8080FF");
    // An unknown id gives both a false hasString and an empty string.
    EXPECT_FALSE(m.hasString(3));
    EXPECT_TRUE(m.string(3).isEmpty());
    ASSERT_TRUE(m.dialog(100));
    EXPECT_EQ(m.dialog(100)->caption, u"Eingebauter Dialog");
    ASSERT_TRUE(m.menu(128));
    ASSERT_TRUE(m.accelerators(128));
    EXPECT_FALSE(m.dialog(101));
    EXPECT_EQ(m.bitmap(101), QByteArray("builtin-101"));
    EXPECT_EQ(m.bitmap(102), QByteArray("builtin-102"));  // PNG when there is no BMP
    EXPECT_EQ(m.icon(1), QByteArray("builtin-icon-1"));
    // Neither a BMP nor a PNG exists for 103, so the result is empty.
    EXPECT_TRUE(m.bitmap(103).isEmpty());
}

TEST(ResourceModule, ModulesKeepTheirOwnNamespaces)
{
    ResourceModule test("TestModule"), other("OtherModule"), unknown("NoSuchModule");
    EXPECT_EQ(test.string(1), u"Eingebaut");
    EXPECT_EQ(other.string(1), u"Anderes Modul");
    EXPECT_FALSE(other.hasString(2));
    EXPECT_FALSE(other.dialog(100));
    EXPECT_TRUE(other.bitmap(101).isEmpty());
    EXPECT_FALSE(unknown.hasString(1));
    // A module without any built-in table has no strings but reports no errors either.
    EXPECT_TRUE(unknown.builtinErrors().isEmpty());
}

TEST(ResourceModule, LanguageBundleComesFirstAndBuiltInFillsTheGaps)
{
    ResourceModule m("TestModule");
    ASSERT_TRUE(m.loadLanguageBundle(languageBundle()));
    EXPECT_TRUE(m.hasLanguageBundle());
    EXPECT_EQ(m.string(1), u"Aus dem Sprachmodul");
    // String 2 is absent from the bundle, so the built-in text answers.
    EXPECT_EQ(m.string(2), u"Nur eingebaut");
    ASSERT_TRUE(m.dialog(100));
    EXPECT_EQ(m.dialog(100)->caption, u"Dialog des Sprachmoduls");
    ASSERT_TRUE(m.menu(128));  // only built in
    EXPECT_EQ(m.bitmap(101), QByteArray("language-101"));
    EXPECT_EQ(m.bitmap(102), QByteArray("builtin-102"));

    // Another module with a bundle of its own is not affected, nor affects this one.
    ResourceModule other("OtherModule");
    ASSERT_TRUE(other.loadLanguageBundle(languageBundle()));
    // The same file serves a second module on its own; unloading it there brings back that
    // module's built-in text only.
    EXPECT_EQ(other.string(1), u"Aus dem Sprachmodul");
    other.unloadLanguageBundle();
    EXPECT_EQ(other.string(1), u"Anderes Modul");
    EXPECT_EQ(m.string(1), u"Aus dem Sprachmodul");

    m.unloadLanguageBundle();
    EXPECT_FALSE(m.hasLanguageBundle());
    // Unloading the bundle returns every lookup to the built-in resources.
    EXPECT_EQ(m.string(1), u"Eingebaut");
    EXPECT_EQ(m.bitmap(101), QByteArray("builtin-101"));
}

TEST(ResourceModule, BrokenBundlesAreSkipped)
{
    QTemporaryDir dir;
    const QByteArray good = testing_support::readFile(languageBundle());
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // In turn: bytes that are not a bundle, the good bundle missing its last 9 bytes, a
    // well-formed bundle whose script has an unclosed quote, and an empty file.
    const Case cases[] = {
        {"garbage.lng", QByteArray("MZ\x90\0 not a bundle", 18)},
        {"truncated.lng", good.left(good.size() - 9)},
        {"badscript.lng", rcc_test::build({{"strings.vrc", "strings\n 1 \"offen\n"}}).bytes},
        {"empty.lng", QByteArray()},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(testing_support::writeFile(path, c.bytes));
        // A fresh module per case, so each refusal is checked from the built-in state.
        ResourceModule m("TestModule");
        EXPECT_FALSE(m.loadLanguageBundle(path)) << c.name;
        EXPECT_FALSE(m.hasLanguageBundle());
        EXPECT_EQ(m.string(1), u"Eingebaut") << c.name;
    }
    ResourceModule m("TestModule");
    EXPECT_FALSE(m.loadLanguageBundle(dir.filePath("missing.lng")));
    // A broken bundle after a good one leaves the module on its built-in resources.
    ASSERT_TRUE(m.loadLanguageBundle(languageBundle()));
    EXPECT_FALSE(m.loadLanguageBundle(dir.filePath("garbage.lng")));
    // The refused load also dropped the good bundle loaded just before.
    EXPECT_EQ(m.string(1), u"Eingebaut");
}

TEST(ResourceModule, HandBuiltBundleServesItsScript)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hand.lng");
    // The script lies in a.vrc, so the entry need not be named strings.vrc, and the .txt entry is
    // not read as a script.
    ASSERT_TRUE(testing_support::writeFile(
        path, rcc_test::build({{"a.vrc", "strings\n 1 \"von Hand\"\nend\n"}, {"notes.txt", "ignored"}}).bytes));
    ResourceModule m("TestModule");
    ASSERT_TRUE(m.loadLanguageBundle(path));
    EXPECT_EQ(m.string(1), u"von Hand");
}

}  // namespace
