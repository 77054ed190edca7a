// The plug-in's built-in texts: its own resource module "Varnex".
#include "catalog-plugin/pluginstrings.h"

#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

TEST(PlugInStrings, BuiltInTextsComeFromThePlugInsStringTable)
{
    const platform::ResourceModule module(QStringLiteral("Varnex"));
    EXPECT_TRUE(module.builtinErrors().isEmpty()) << module.builtinErrors().join(u'\n').toStdString();

    EXPECT_EQ(varnex::BuiltinString(varnex::IdDeviceNotInProgramme),
              u"Fehler: Geraet '%s' in diesem Schalterprogramm nicht moeglich");
    EXPECT_EQ(varnex::BuiltinString(4035), u"  Katalog-Einzelteile   ");  // the blanks pad a tab title
    EXPECT_EQ(varnex::BuiltinString(varnex::IdSettingsMissing),
              u"Datei mit den Benutzer-Einstellungen kann nicht geoeffnet werden!\nStandardwerte werden jetzt verwendet.");
    EXPECT_TRUE(varnex::BuiltinString(4008).isEmpty());
}

TEST(PlugInStrings, InstalledLookupAnswersUntilRemoved)
{
    varnex::SetStringLookup([](int id) { return id == varnex::IdEmpty ? QStringLiteral("Empty") : QString(); });
    EXPECT_EQ(varnex::GetString(varnex::IdEmpty), u"Empty");
    varnex::SetStringLookup({});
    EXPECT_EQ(varnex::GetString(varnex::IdEmpty), u"Leer");
}
