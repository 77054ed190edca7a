#include "platform/modulestrings.h"
#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using platform::ModuleStrings;

// Constructed during static initialization, perhaps before Qt registered the
// module's resources: the first lookup must still find them.
ModuleStrings g_early(QStringLiteral("TestModule"));

TEST(ModuleStrings, BuiltInStringTableAnswersUntilALookupIsInstalled)
{
    ModuleStrings strings(QStringLiteral("TestModule"));
    EXPECT_EQ(strings.get(1), u"Eingebaut");
    EXPECT_TRUE(strings.get(3).isEmpty());

    strings.setLookup([](int id) { return id == 1 ? QStringLiteral("Uebersetzt") : QString(); });
    EXPECT_EQ(strings.get(1), u"Uebersetzt");
    EXPECT_TRUE(strings.get(2).isEmpty());  // the lookup's answer stands, even an empty one
    EXPECT_EQ(strings.builtin(1), u"Eingebaut");

    strings.setLookup({});
    EXPECT_EQ(strings.get(2), u"Nur eingebaut");
}

TEST(ModuleStrings, EachModuleReadsItsOwnTable)
{
    EXPECT_EQ(g_early.builtin(1), u"Eingebaut");
    EXPECT_EQ(ModuleStrings(QStringLiteral("OtherModule")).builtin(1), u"Anderes Modul");
    EXPECT_TRUE(ModuleStrings(QStringLiteral("NoSuchModule")).get(1).isEmpty());
}

}  // namespace
