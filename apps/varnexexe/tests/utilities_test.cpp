// The application's small operations: program faults, texts by id, the Qt
// version check.
#include "installation.h"

#include "core/programfault.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(Utilities, ErrorMessageNamesFileAndLine)
{
    platform::ScriptedPrompt prompt;
    ReportProgramFault(u"VarnexExe", 194);
    EXPECT_EQ(prompt.texts, QStringList{"Programmfehler: Datei:VarnexExe, Zeile:194"});
}

TEST(Utilities, GetStringTranslatesInSectionString)
{
    Installation installation;
    installation.write("Resource/translation.csv",
                       "$key1;$key2;$text_de\n"
                       "String;Fehler;Störung\n"
                       "Menu;Fehler;nicht dieser\n");
    TestApp t(installation);
    t.app->Context().LoadTranslation();
    EXPECT_EQ(t.app->GetString(varnexexe::IDS_ERROR), "Störung");
    EXPECT_EQ(GetString(varnexexe::IDS_ERROR), "Störung");  // the lookup every part of the program uses
    EXPECT_EQ(t.app->GetString(varnexexe::IDS_ERR_FILE_DAMAGED), "Fehler: Datei ist fehlerhaft!");
    // An id without a text gives the lookup of the empty text.
    EXPECT_EQ(t.app->GetString(1), "");
}

TEST(Utilities, QtVersionCheck)
{
    EXPECT_TRUE(CVarnexExeApp::CheckQtVersion(6, 4));
    EXPECT_TRUE(CVarnexExeApp::CheckQtVersion(5, 99));
    EXPECT_FALSE(CVarnexExeApp::CheckQtVersion(6, 99));
    EXPECT_FALSE(CVarnexExeApp::CheckQtVersion(7, 0));
}

}  // namespace
