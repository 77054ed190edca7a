/*
 * Checks the dialog and menu translation functions against a dialog and menus built from the
 * GuiTest resource module, using an in-memory table that records every lookup it answers. Each
 * test builds its own dialog or menu bar, runs one translation call and reads back captions,
 * control texts, menu titles and command ids. The recorded lookups show which texts never reached
 * the translation function at all, such as edit contents, empty texts, separators and positions
 * out of range.
 */
#include "platform/gui/colorbutton.h"
#include "platform/gui/templatedialog.h"
#include "platform/gui/templatemenu.h"
#include "platform/gui/tests/guitestids.h"
#include "platform/gui/windowtranslation.h"
#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using platform::TemplateDialog;

// A translation table as the application's: "section;text" to translation,
// the source text itself when there is no row. Texts carry "\n" as backslash-n.
class Table
{
public:
    // Rows are keyed by section, a semicolon and the source text; a repeated key keeps the later
    // row, since QHash::insert replaces.
    Table(std::initializer_list<std::pair<const char16_t *, const char16_t *>> rows)
    {
        for (const auto &[key, value] : rows)
            m_rows.insert(QString::fromUtf16(key), QString::fromUtf16(value));
    }
    platform::TranslateFunction function()
    {
        // The lambda captures this, so the table must outlive every call made through the returned
        // function.
        return [this](const QString &text, const QString &section) {
            // Every lookup is logged before the answer is chosen, hits and misses alike, so tests
            // can check which texts were never asked.
            asked.append(section + u';' + text);
            const auto it = m_rows.constFind(section + u';' + text);
            // A miss returns the source text unchanged, while a row with an empty translation
            // returns the empty string, which controls and menu items treat differently.
            return it == m_rows.constEnd() ? text : it.value();
        };
    }
    QStringList asked;

private:
    QHash<QString, QString> m_rows;
};

// Returns the first label at any depth whose text matches exactly, or nullptr, so EXPECT_TRUE
// checks that such a label exists.
QLabel *labelWithText(const QWidget &w, const QString &text)
{
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->text() == text)
            return l;
    return nullptr;
}

TEST(WindowTranslation, DialogCaptionAndControlsComeFromTheTable)
{
    platform::ResourceModule module("GuiTest");
    TemplateDialog dialog(module, guitest::IDD_PROJECT_DATA);
    // The Muster GmbH row would match if the edit were looked up, and the Other row differs from a
    // real key only by its section, so neither may take effect.
    Table table{
        {u"DlgProjectData;Projektdaten", u"Project data"},
        {u"DlgProjectData;&Name:", u"&Name (EN):"},
        {u"DlgProjectData;Adresse", u"Address"},
        {u"DlgProjectData;inkl. Mehrwertsteuer", u"incl. VAT"},
        {u"DlgProjectData;Abbrechen", u"Cancel"},
        {u"DlgProjectData;Muster GmbH", u"must not reach the edit"},
        {u"DlgProjectData;Ort:", u""},  // an empty translation leaves the text
        {u"Other;OK", u"wrong section"},
    };
    // The caption is looked up first, then every child control in the same section.
    platform::TranslateDialog(&dialog, QStringLiteral("DlgProjectData"), table.function());

    EXPECT_EQ(dialog.windowTitle(), u"Project data");
    EXPECT_TRUE(labelWithText(dialog, QStringLiteral("&Name (EN):")));
    EXPECT_TRUE(labelWithText(dialog, QStringLiteral("Ort:")));
    EXPECT_EQ(dialog.findChild<QGroupBox *>()->title(), u"Address");
    EXPECT_EQ(dialog.control<QCheckBox>(guitest::IDC_WITH_VAT)->text(), u"incl. VAT");
    EXPECT_EQ(dialog.control<CColorButton>(guitest::IDCANCEL)->text(), u"Cancel");
    // OK has a row only in another section, so the lookup in DlgProjectData misses and hands back
    // OK unchanged.
    EXPECT_EQ(dialog.control<CColorButton>(guitest::IDOK)->text(), u"OK");
    // Edit controls keep what they hold and are not even looked up; empty texts neither.
    EXPECT_EQ(dialog.control<QLineEdit>(guitest::IDC_NAME)->text(), u"Muster GmbH");
    EXPECT_FALSE(table.asked.contains(u"DlgProjectData;Muster GmbH"));
    EXPECT_FALSE(table.asked.contains(u"DlgProjectData;"));
    // Controls keep their ids.
    EXPECT_EQ(platform::controlId(dialog.control(guitest::IDCANCEL)), guitest::IDCANCEL);
}

TEST(WindowTranslation, ChildWindowsOnlyLeavesTheCaption)
{
    platform::ResourceModule module("GuiTest");
    TemplateDialog dialog(module, guitest::IDD_PROJECT_DATA);
    Table table{{u"DlgProject;Projektdaten", u"Project data"}, {u"DlgProject;Abbrechen", u"Cancel"}};
    platform::TranslateChildWindows(&dialog, QStringLiteral("DlgProject"), table.function());
    // TranslateChildWindows looks up only the children, so the caption keeps its source text
    // despite a matching row.
    EXPECT_EQ(dialog.windowTitle(), u"Projektdaten");
    EXPECT_EQ(dialog.control<CColorButton>(guitest::IDCANCEL)->text(), u"Cancel");
}

TEST(WindowTranslation, WithoutATableEverythingStays)
{
    platform::ResourceModule module("GuiTest");
    TemplateDialog dialog(module, guitest::IDD_PROJECT_DATA);
    // With no rows every lookup returns its source text, so writing it back leaves the dialog and
    // the menus as they were.
    Table empty{};
    platform::TranslateDialog(&dialog, QStringLiteral("DlgProjectData"), empty.function());
    EXPECT_EQ(dialog.windowTitle(), u"Projektdaten");
    EXPECT_TRUE(labelWithText(dialog, QStringLiteral("&Name:")));
    EXPECT_EQ(dialog.control<CColorButton>(guitest::IDCANCEL)->text(), u"Abbrechen");

    QMenuBar bar;
    platform::fillMenu(&bar, module.menu(guitest::IDR_MAINFRAME)->items);
    platform::TranslateMenu(&bar, empty.function());
    EXPECT_EQ(bar.actions()[0]->text(), u"&Projekt");
    EXPECT_EQ(bar.actions()[0]->menu()->actions()[0]->text(), u"&Neu\tStrg+N");
}

TEST(WindowTranslation, MenusAreTranslatedItemByItemWithTheirShortcutText)
{
    platform::ResourceModule module("GuiTest");
    QMenuBar bar;
    platform::fillMenu(&bar, module.menu(guitest::IDR_PROJECTTYPE)->items);
    Table table{
        {u"Menu;&Projekt", u"&Project"},
        {u"Menu;&Neu\\tStrg+N", u"&New\\tCtrl+N"},
        {u"Menu;Exportieren", u"Export"},
        {u"Menu;GAEB...", u""},  // an empty translation empties the item
    };
    platform::TranslateMenu(&bar, table.function());

    QAction *projekt = bar.actions()[0];
    EXPECT_EQ(projekt->text(), u"&Project");
    QMenu *menu = projekt->menu();
    ASSERT_TRUE(menu);
    // Title and bar text agree because the pop-up's item is its menu's menuAction, and setTitle
    // changes that action's text too.
    EXPECT_EQ(menu->title(), u"&Project");
    EXPECT_EQ(menu->actions()[0]->text(), u"&New\tCtrl+N");
    EXPECT_EQ(platform::commandId(menu->actions()[0]), guitest::ID_FILE_NEW);
    QMenu *exportMenu = menu->actions()[1]->menu();
    ASSERT_TRUE(exportMenu);  // the pop-up keeps its sub-menu
    EXPECT_EQ(menu->actions()[1]->text(), u"Export");
    // Text oder CSV has no row, so it keeps its text through the recursive pass into the sub-menu.
    EXPECT_EQ(exportMenu->actions()[0]->text(), u"Text oder CSV...");
    // The emptied GAEB item keeps its command id, and lookups by command still reach items of the
    // translated sub-menu.
    EXPECT_EQ(platform::commandId(exportMenu->actions()[2]), guitest::ID_EXPORT_GAEB);
    EXPECT_TRUE(exportMenu->actions()[2]->text().isEmpty());
    EXPECT_EQ(platform::findCommand(&bar, guitest::ID_EXPORT_EXCEL), exportMenu->actions()[1]);
}

TEST(WindowTranslation, OneItemByPositionCountingSeparators)
{
    platform::ResourceModule module("GuiTest");
    QMenuBar bar;
    platform::fillMenu(&bar, module.menu(guitest::IDR_MAINFRAME)->items);
    QMenu *projekt = bar.actions()[0]->menu();
    Table table{{u"Menu;Letzte Datei", u"Recent file"}, {u"Menu;&Beenden", u"E&xit"}};
    // Position 4 counts the separator at 3, so it names the fifth action; only that item is
    // translated, and the Beenden row is never used.
    platform::TranslateMenuItem(projekt, 4, table.function());
    EXPECT_EQ(projekt->actions()[4]->text(), u"Recent file");
    EXPECT_EQ(projekt->actions()[6]->text(), u"&Beenden");
    platform::TranslateMenuItem(projekt, 3, table.function());  // a separator: nothing is asked
    platform::TranslateMenuItem(projekt, 99, table.function());
    // Only the position-4 call reached the table: the separator has no text and 99 lies past the
    // last action, so both return before any lookup.
    EXPECT_EQ(table.asked.size(), 1);
    EXPECT_FALSE(projekt->actions()[4]->isEnabled());  // "grayed" stays grayed
}

}  // namespace
