// The application's small operations: program faults, list column widths,
// index search, ANSI conversion, texts by id.
#include "installation.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "window/gui/resources/dialogids.h"

#include "platform/gui/colorlistctrl.h"
#include "platform/gui/templatedialog.h"
#include "platform/testing/qtprinters.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(Utilities, ErrorMessageNamesFileAndLine)
{
    platform::ScriptedPrompt prompt;
    CVarnexExeApp::ErrorMessage(u"VarnexExe", 194);
    EXPECT_EQ(prompt.texts, QStringList{"Programmfehler: Datei:VarnexExe, Zeile:194"});
}

TEST(Utilities, ColumnWidthsArePercentagesOfTheClientWidth)
{
    QWidget window;
    platform::DialogTemplate dialog;
    dialog.controls.push_back(
        {platform::ControlKind::ListCtrl, varnexexe::IDC_POSITION_LIST, QString(), 0, 0, 100, 50, 0});
    platform::createTemplateControls(&window, dialog, nullptr);
    auto *list = qobject_cast<CColorListCtrl *>(platform::findControl(&window, varnexexe::IDC_POSITION_LIST));
    ASSERT_TRUE(list);
    for (int c = 0; c < 5; ++c)
        list->InsertColumn(c, QStringLiteral("Spalte"));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    window.resize(700, 300);
    window.show();
    list->resize(500 + list->width() - list->viewport()->width(), 200);
    ASSERT_EQ(list->viewport()->width(), 500);
    CVarnexExeApp::SetListColumnWidths(&window, varnexexe::IDC_POSITION_LIST, {8, 15, 57, 10, 10, 30});
    QList<int> widths;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        widths.append(list->columnWidth(c));
    EXPECT_EQ(widths, (QList<int>{40, 75, 285, 50, 50}));
    // No such control: nothing changes.
    CVarnexExeApp::SetListColumnWidths(&window, 999, {50, 50, 50, 50, 50});
    EXPECT_EQ(list->columnWidth(0), 40);
}

TEST(Utilities, FindDWordIndex)
{
    EXPECT_EQ(CVarnexExeApp::FindDWordIndex({5, 7, 5}, 5), 0);
    EXPECT_EQ(CVarnexExeApp::FindDWordIndex({5, 7, 5}, 7), 1);
    EXPECT_EQ(CVarnexExeApp::FindDWordIndex({5, 7, 5}, 9), -1);
    EXPECT_EQ(CVarnexExeApp::FindDWordIndex({}, 5), -1);
}

TEST(Utilities, WideToAnsi)
{
    struct Case
    {
        const char16_t *text;
        int result;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"", 0, QByteArray("\0", 1)},
        {u"Gr\u00FC\u00DFe \u20AC", 0, QByteArray("Gr\xFC\xDF" "e \x80\0", 8)},
        {u"e\u0301", 0, QByteArray("\xE9\0", 2)},      // composed first
        {u"\u4E2D\u6587 1", 1, QByteArray("xx 1\0", 5)},  // characters the code page lacks
    };
    for (const Case &c : cases) {
        char *out = reinterpret_cast<char *>(1);
        EXPECT_EQ(CVarnexExeApp::WideToAnsi(c.text, &out), c.result);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(QByteArray(out, c.bytes.size()), c.bytes);
        std::free(out);
    }
    char *out = reinterpret_cast<char *>(1);
    EXPECT_EQ(CVarnexExeApp::WideToAnsi(nullptr, &out), -1);
    EXPECT_EQ(out, nullptr);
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
