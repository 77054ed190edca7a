// The plug-in's built-in texts: its own resource module "Varnex".
#include "catalog-plugin/pluginstrings.h"

#include "catalog-plugin/resources/stringids.h"
#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

TEST(PlugInStrings, BuiltInTextsComeFromThePlugInsStringTable)
{
    // The module is found by the name "Varnex". builtinErrors lists any problem met while reading
    // the built-in table, and is printed if the check fails.
    const platform::ResourceModule module(QStringLiteral("Varnex"));
    EXPECT_TRUE(module.builtinErrors().isEmpty()) << module.builtinErrors().join(u'\n').toStdString();

    // Texts come back as stored, with a placeholder such as %s left for the caller to fill.
    EXPECT_EQ(varnex::BuiltinString(varnex::IDS_ERR_DEVICE_NOT_IN_RANGE),
              u"Fehler: Geraet '%s' in diesem Schalterprogramm nicht moeglich");
    EXPECT_EQ(varnex::BuiltinString(varnex::IDS_TAB_CATALOG_PARTS),
              u"  Katalog-Einzelteile   ");  // the blanks pad a tab title
    EXPECT_EQ(
        varnex::BuiltinString(varnex::IDS_ERR_SETTINGS_MISSING),
        u"Datei mit den Benutzer-Einstellungen kann nicht geoeffnet werden!\nStandardwerte werden jetzt verwendet.");
    EXPECT_TRUE(varnex::BuiltinString(4008).isEmpty());  // no entry
}

TEST(PlugInStrings, InstalledLookupAnswersUntilRemoved)
{
    // While installed, the lookup answers GetString; here it knows only IDS_EMPTY.
    varnex::SetStringLookup([](int id) { return id == varnex::IDS_EMPTY ? QStringLiteral("Empty") : QString(); });
    EXPECT_EQ(varnex::GetString(varnex::IDS_EMPTY), u"Empty");
    // An empty function removes the lookup, and GetString then gives the built-in text.
    varnex::SetStringLookup({});
    EXPECT_EQ(varnex::GetString(varnex::IDS_EMPTY), u"Leer");
}
