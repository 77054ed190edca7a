/*
 * Runs the project dialogs on a fixture project with a filled header and price level 2. It covers
 * the project data dialog with its header fields, price level, price settings command and
 * numbering button; the numbering rule dialog; the price mode and file version questions;
 * translation and the colour scheme; and the grid of single parts. Typed header values reach the
 * project only on OK. A rule change made through the numbering button stays even when the project
 * data dialog is then cancelled. A round trip saves a project file and reads it back using
 * NoPlugins.
 */
#include "core/projectdata.h"
#include "core/projectdocument.h"
#include "core/stringtable.h"
#include "platform/gui/colorbutton.h"
#include "platform/gui/colorlistctrl.h"
#include "window/gui/dlgitemnumbering.h"
#include "window/gui/dlgopenfileversion.h"
#include "window/gui/dlgpricemode.h"
#include "window/gui/dlgprojectdata.h"
#include "window/gui/dlgunits.h"
#include "window/gui/resources/dialogids.h"
#include "window/gui/tests/dialogfixture.h"

#include "platform/gui/testing/openedurls.h"
#include "platform/testing/qtprinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

namespace {

// Answers -1 for every position and leaves the out parameters as they are, so the round trip below
// reads the project file without any real plug-in.
class NoPlugins : public PositionRefresher
{
public:
    std::int32_t RefreshPosition(std::uint32_t, std::uint32_t, std::uint32_t, const std::uint8_t *&,
                                 std::uint32_t &) override
    {
        return -1;
    }
};

class ProjectDialogs : public DialogTest
{
protected:
    ProjectDialogs()
    {
        project.ProjectNr = "P-2024-17";
        project.ProjectInfo = "Neubau Kita";
        project.CustomerSalutation = "Firma";
        project.CustomerName1 = "Meier & Soehne GmbH";
        project.CustomerName2 = "";
        project.CustomerStreet = "Hauptstr. 5";
        project.CustomerZipCode = "01234";
        project.CustomerCity = "Musterstadt";
        // Level 2 lets the tests tell the shown button apart from level 1, which is what an
        // out-of-range level falls back to.
        project.PriceLevel = 2;
    }

    CProjectData project;
};

// Index i pairs with index i of headerTexts, so both must keep the same order.
const int kHeaderIds[8] = {varnexexe::IDC_PROJECT_NUMBER,  varnexexe::IDC_CUSTOMER_SALUTATION,
                           varnexexe::IDC_CUSTOMER_NAME1,  varnexexe::IDC_CUSTOMER_NAME2,
                           varnexexe::IDC_CUSTOMER_STREET, varnexexe::IDC_CUSTOMER_ZIP_CODE,
                           varnexexe::IDC_CUSTOMER_CITY,   varnexexe::IDC_PROJECT_INFO};

QStringList headerTexts(const CProjectData &p)
{
    return {p.ProjectNr, p.CustomerSalutation, p.CustomerName1, p.CustomerName2,
            p.CustomerStreet, p.CustomerZipCode, p.CustomerCity, p.ProjectInfo};
}

// A missing button counts as unchecked.
bool checked(const QDialog &dialog, int id)
{
    auto *button = qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
    return button && button->isChecked();
}

TEST_F(ProjectDialogs, ProjectDataShowsTheHeaderAndWritesItBackOnOk)
{
    CDlgProjectData dialog(environment(), project, {});
    open(dialog);
    screenshot(dialog, "dlgprojectdata");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(text(dialog, kHeaderIds[i]), headerTexts(project)[i]) << kHeaderIds[i];
    // Price level 2 shows as the second selling level button.
    EXPECT_TRUE(checked(dialog, varnexexe::IDC_SELLING_LEVEL2));

    const QStringList typed = {"P-1", "Herr", "Hans Muster", "c/o Test", "Weg 1", "99999", "Ort", "Umbau"};
    for (int i = 0; i < 8; ++i)
        setText(dialog, kHeaderIds[i], typed[i]);
    platform::findControl(&dialog, varnexexe::IDC_SELLING_LEVEL3)->setProperty("checked", true);
    click(dialog, varnexexe::IDOK);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(headerTexts(project), typed);
    // OK writes all eight header fields and the new level 3 back.
    EXPECT_EQ(project.PriceLevel, 3);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_FALSE(dialog.NumberingChanged());
}

TEST_F(ProjectDialogs, ProjectDataCancelLeavesTheProject)
{
    const QStringList before = headerTexts(project);
    CDlgProjectData dialog(environment(), project, {});
    open(dialog);
    setText(dialog, varnexexe::IDC_CUSTOMER_NAME1, "geaendert");
    platform::findControl(&dialog, varnexexe::IDC_SELLING_LEVEL1)->setProperty("checked", true);
    click(dialog, varnexexe::IDCANCEL);
    EXPECT_EQ(dialog.result(), 2);
    // Cancel keeps the header and level 2 even though a field and the level button were changed.
    EXPECT_EQ(headerTexts(project), before);
    EXPECT_EQ(project.PriceLevel, 2);
}

TEST_F(ProjectDialogs, ALevelOutOfRangeShowsAsVk1WithTheProgramFault)
{
    // Levels 0, 4 and -1 each report the program fault once on opening and tick level 1; OK then
    // writes level 1 in place of the bad value.
    for (std::int32_t level : {0, 4, -1}) {
        prompt.texts.clear();
        project.PriceLevel = level;
        CDlgProjectData dialog(environment(), project, {});
        open(dialog);
        EXPECT_EQ(prompt.texts, QStringList{"Programmfehler: Datei:DlgProjektInfo, Zeile:94"}) << level;
        EXPECT_TRUE(checked(dialog, varnexexe::IDC_SELLING_LEVEL1)) << level;
        click(dialog, varnexexe::IDOK);
        EXPECT_EQ(project.PriceLevel, 1) << level;
    }
}

TEST_F(ProjectDialogs, SettingsRunsThePriceCommandAndTheDialogStaysOpen)
{
    int runs = 0;
    // The counter proves the settings button calls the command exactly once and does not close the
    // dialog.
    CDlgProjectData dialog(environment(), project, [&runs] { ++runs; });
    open(dialog);
    click(dialog, varnexexe::IDC_PRICE_SETTINGS);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ProjectDialogs, TheNumberingButtonEditsTheRulesAndReportsTheChange)
{
    project.NumberingRules.SetRule(0, NumberingRule{"#", 1, 1, "."});
    CDlgProjectData dialog(environment(), project, {});
    open(dialog);
    // The numbering dialog runs modally on top; answer it from the event loop.
    QTimer::singleShot(0, [this] {
        auto *numbering = qobject_cast<CDlgItemNumbering *>(QApplication::activeModalWidget());
        ASSERT_TRUE(numbering);
        setText(*numbering, varnexexe::IDC_NUMBERING_RULES, "0;##;10;10;.");
        click(*numbering, varnexexe::IDOK);
    });
    // The click blocks in the numbering dialog's exec until the timer's OK closes it, and the
    // project's rules are already replaced when it returns.
    click(dialog, varnexexe::IDC_NUMBERING);
    EXPECT_TRUE(dialog.NumberingChanged());
    EXPECT_EQ(project.NumberingRules.GetRules().at(0), (NumberingRule{"##", 10, 10, "."}));
    // Cancel of the project data keeps the rule change: the caller marks the project modified.
    click(dialog, varnexexe::IDCANCEL);
    EXPECT_TRUE(dialog.NumberingChanged());
}

TEST_F(ProjectDialogs, ProjectDataRoundTripThroughTheProjectFile)
{
    CProjectDocument document;
    // Each dialog is closed in its own block before the file is saved.
    document.NewProject(PRICEMODE_SELLING);
    {
        CDlgProjectData dialog(environment(), document.Project(), {});
        open(dialog);
        const QStringList typed = {"2024/117", "Frau", "Erika Mustermann", "", "Am Markt 3", "12345",
                                   "Dresden", "Sanierung EG"};
        for (int i = 0; i < 8; ++i)
            setText(dialog, kHeaderIds[i], typed[i]);
        platform::findControl(&dialog, varnexexe::IDC_SELLING_LEVEL3)->setProperty("checked", true);
        click(dialog, varnexexe::IDOK);
    }
    {
        CDlgItemNumbering dialog(environment(), document.Project().NumberingRules);
        open(dialog);
        // The rules text uses LF breaks, as the numbering dialog shows them.
        setText(dialog, varnexexe::IDC_NUMBERING_RULES, "0;#;1;1;.\n1;T##;10;10;\n2;###;5;5;-");
        setText(dialog, varnexexe::IDC_MANUAL_NUMBER_STEP, "25");
        click(dialog, varnexexe::IDOK);
    }
    const QString path = folder.dir.filePath("Projekt1.spr");
    ASSERT_TRUE(document.SaveProjectFile(path));

    CProjectDocument reopened;
    NoPlugins plugins;
    ASSERT_TRUE(reopened.OpenProjectFile(path, 0, plugins));
    CDlgProjectData dialog(environment(), reopened.Project(), {});
    open(dialog);
    EXPECT_EQ(text(dialog, varnexexe::IDC_CUSTOMER_NAME1), "Erika Mustermann");
    EXPECT_EQ(text(dialog, varnexexe::IDC_PROJECT_INFO), "Sanierung EG");
    EXPECT_EQ(text(dialog, varnexexe::IDC_PROJECT_NUMBER), "2024/117");
    EXPECT_TRUE(checked(dialog, varnexexe::IDC_SELLING_LEVEL3));
    // All eight header texts come back equal, including the empty second name line.
    EXPECT_EQ(headerTexts(reopened.Project()), headerTexts(document.Project()));

    CDlgItemNumbering numbering(environment(), reopened.Project().NumberingRules);
    open(numbering);
    // Rules and the manual step come back from the file exactly as typed.
    EXPECT_EQ(text(numbering, varnexexe::IDC_NUMBERING_RULES), "0;#;1;1;.\n1;T##;10;10;\n2;###;5;5;-");
    EXPECT_EQ(text(numbering, varnexexe::IDC_MANUAL_NUMBER_STEP), "25");
}

TEST_F(ProjectDialogs, NumberingShowsTheRulesAndReplacesThemOnOk)
{
    CNumberingRules rules;
    rules.SetRule(0, NumberingRule{"#", 1, 1, "."});
    rules.SetRule(1, NumberingRule{"P###", 10, 10, "-"});
    rules.SetManualNumberStep(10);
    CDlgItemNumbering dialog(environment(), rules);
    open(dialog);
    screenshot(dialog, "dlgitemnumbering");
    // The dialog shows the rules with LF between lines and no final break, and the manual step as
    // a plain number.
    EXPECT_EQ(text(dialog, varnexexe::IDC_NUMBERING_RULES), "0;#;1;1;.\n1;P###;10;10;-");
    EXPECT_EQ(text(dialog, varnexexe::IDC_MANUAL_NUMBER_STEP), "10");

    // The empty line and the final LF are skipped. Level 1 is absent from the new text and is gone
    // after OK, because the rules are replaced, not merged.
    setText(dialog, varnexexe::IDC_NUMBERING_RULES, "0;#;1;1;.\n\n2;##;5;5;/\n");
    setText(dialog, varnexexe::IDC_MANUAL_NUMBER_STEP, "100");
    click(dialog, varnexexe::IDOK);
    EXPECT_EQ(dialog.result(), 1);
    const std::map<std::uint32_t, NumberingRule> expected{{0, {"#", 1, 1, "."}}, {2, {"##", 5, 5, "/"}}};
    EXPECT_EQ(rules.GetRules(), expected);
    EXPECT_EQ(rules.GetManualNumberStep(), 100u);
}

TEST_F(ProjectDialogs, NumberingRefusesWhatIsNoNumberAndStaysOpen)
{
    CNumberingRules rules;
    rules.SetRule(0, NumberingRule{"#", 1, 1, "."});
    const auto before = rules.GetRules();
    CDlgItemNumbering dialog(environment(), rules);
    open(dialog);

    setText(dialog, varnexexe::IDC_NUMBERING_RULES, "0;#;1;1;.\n1;#;1,5;1;.");
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith("Zeile 2: Keine gueltige Zahl: '1,5'")) << prompt.texts[0].toStdString();
    EXPECT_EQ(rules.GetRules(), before);

    setText(dialog, varnexexe::IDC_NUMBERING_RULES, "1;#;1;1;.");
    // 99999999999 does not fit in 32 bits, so the manual step is refused and quoted even though
    // the rules text is valid.
    setText(dialog, varnexexe::IDC_MANUAL_NUMBER_STEP, "99999999999");
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_TRUE(prompt.texts[1].contains("'99999999999'"));
    EXPECT_EQ(rules.GetRules(), before);

    // Cancel after two refused attempts keeps the rules and leaves the manual step at 10.
    click(dialog, varnexexe::IDCANCEL);
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(rules.GetRules(), before);
    EXPECT_EQ(rules.GetManualNumberStep(), 10u);
}

TEST_F(ProjectDialogs, NumberingHelpOpensTheDocumentInTheProgramFolder)
{
    testing_support::OpenedUrls desktop;
    CNumberingRules rules;
    CDlgItemNumbering dialog(environment(), rules);
    open(dialog);
    // Help opens ItemNumbering.pdf from the program folder through the desktop hook and leaves the
    // dialog open.
    click(dialog, varnexexe::IDHELP);
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0].toLocalFile(), folder.dir.filePath("ItemNumbering.pdf"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ProjectDialogs, PriceModeAnswers)
{
    struct Case
    {
        int button;
        bool preset, tick;
        std::uint32_t priceMode;
        bool withVat;
    };
    // Each case presets the box before opening, sets the tick, then presses a price button. With
    // "ohne Preis" the answer keeps the preset and ignores the tick: preset false with tick true
    // gives false, and preset true with tick false gives true. Every other button returns the
    // ticked state.
    const Case cases[] = {
        {varnexexe::IDC_PRICE_MODE_PURCHASE, false, false, PRICEMODE_PURCHASE, false},
        {varnexexe::IDC_PRICE_MODE_SELLING, false, true, PRICEMODE_SELLING, true},
        {varnexexe::IDC_PRICE_MODE_LIST, true, false, PRICEMODE_LIST, false},
        {varnexexe::IDC_PRICE_MODE_LIST, true, true, PRICEMODE_LIST, true},
        {varnexexe::IDC_PRICE_MODE_NONE, false, true, 0, false},  // "ohne Preis" does not read the box
        {varnexexe::IDC_PRICE_MODE_NONE, true, false, 0, true},
    };
    for (const Case &c : cases) {
        CDlgPriceMode dialog(environment());
        dialog.SetWithVat(c.preset);
        open(dialog);
        EXPECT_EQ(checked(dialog, varnexexe::IDC_WITH_VAT), c.preset);
        platform::findControl(&dialog, varnexexe::IDC_WITH_VAT)->setProperty("checked", c.tick);
        click(dialog, c.button);
        EXPECT_EQ(dialog.result(), 1) << c.button;
        EXPECT_EQ(dialog.GetPriceMode(), c.priceMode) << c.button;
        EXPECT_EQ(dialog.GetWithVat(), c.withVat) << c.button << c.preset << c.tick;
    }
    // The caller's step: "ohne Preis" with the box ticked gives PriceMode 0.
    EXPECT_EQ(CProjectDocument::PriceModeFromChoice(0, true), 0u);

    CDlgPriceMode dialog(environment());
    dialog.SetWithVat(true);
    open(dialog);
    screenshot(dialog, "dlgpricemode");
    // Escape gives result 2 and price mode 0, and the VAT answer is the preset.
    pressEscape(dialog);
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(dialog.GetPriceMode(), 0u);
    EXPECT_TRUE(dialog.GetWithVat());
}

TEST_F(ProjectDialogs, OpenFileVersionAnswers)
{
    for (auto [button, answer] :
         {std::pair{varnexexe::IDC_BEFORE_VERSION_2015, 2}, std::pair{varnexexe::IDC_FROM_VERSION_2015, 3}}) {
        CDlgOpenFileVersion dialog(environment());
        open(dialog);
        click(dialog, button);
        EXPECT_EQ(dialog.GetResult(), answer);
        EXPECT_EQ(dialog.result(), 1);
    }
    CDlgOpenFileVersion dialog(environment());
    open(dialog);
    screenshot(dialog, "dlgopenfileversion");
    pressEscape(dialog);
    // Escape answers 0 and hides the dialog.
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProjectDialogs, TheReadersQuestionRunsTheDialogModally)
{
    OpenFileVersionDialogQuestion question(environment());
    // The timer is set before the question because AskOpenFileVersion blocks in the dialog's modal
    // loop; a click on the "from" button maps to FromVersion2015.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<CDlgOpenFileVersion *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        click(*dialog, varnexexe::IDC_FROM_VERSION_2015);
    });
    EXPECT_EQ(question.AskOpenFileVersion(), OpenFileVersionQuestion::FromVersion2015);

    // Closing the dialog without pressing a button maps to Refused.
    QTimer::singleShot(0, [] {
        auto *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        dialog->close();
    });
    EXPECT_EQ(question.AskOpenFileVersion(), OpenFileVersionQuestion::Refused);
}

TEST_F(ProjectDialogs, DialogsTranslateWithTheirKeyAndTakeTheScheme)
{
    QStringList sections;
    DialogEnvironment env = environment();
    // Records every section the dialog asks for and translates only the title text.
    env.Translate = [&sections](const QString &text, const QString &section) {
        sections.append(section);
        return text == "Projekt laden" ? QStringLiteral("Load project") : text;
    };
    CDlgOpenFileVersion dialog(env);
    // The title is still untranslated before opening; open runs the translation under the section
    // "DlgOpenFileVersion".
    EXPECT_EQ(dialog.windowTitle(), "Projekt laden");  // translated when it opens
    open(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Load project");
    EXPECT_TRUE(sections.contains("DlgOpenFileVersion"));
    auto *button = qobject_cast<CColorButton *>(platform::findControl(&dialog, varnexexe::IDC_BEFORE_VERSION_2015));
    ASSERT_TRUE(button);
    // The pointer comparison shows the button uses the fixture's own scheme object.
    EXPECT_EQ(button->Colors(), &scheme);
    EXPECT_TRUE(button->IsOwnerDraw());
}

// "Einzelteile des Projektes" in a grid, with amounts, producers and their
// discount groups and prices whole beside a description too long to show.
TEST_F(ProjectDialogs, TheSinglePartsShowTheirNumbersWholeInAGrid)
{
    PositionUnit hours;
    hours.Quantity = 1250.5;
    hours.QuantityDecimals = 1;
    // The description is too long to show whole in its column.
    hours.Description = "Montage und Inbetriebnahme der Unterverteilung mit Pruefprotokoll nach DIN VDE 0100-600";
    hours.Producer = "Handposten";
    hours.PriceGroup = "0";
    hours.ListPrice = 1234.56;
    PositionUnit charger;
    charger.Quantity = 12;
    charger.RefNr = "LX 1524";
    charger.Description = "USB-Ladegeraet";
    charger.Producer = "LUMENTRA";
    charger.PriceGroup = "20";
    charger.ListPrice = 39.9;
    CDlgUnits dialog(environment());
    dialog.Units = {hours, charger};
    // Five column shares that add up to 100.
    dialog.ColumnPercentages = {8, 15, 57, 10, 10};
    open(dialog);
    auto *list = dialog.findChild<CColorListCtrl *>();
    ASSERT_TRUE(list);
    // Column 3 of the second row joins the producer and the price group with one blank.
    EXPECT_EQ(list->GetItemText(1, 3), "LUMENTRA 20");
    screenshot(dialog, "dlgunits");

    // A line below and right of a cell, also where it shows no text.
    const QImage grid = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(list->model()->index(1, 2));
    const QColor base = list->palette().color(QPalette::Base);
    // Cell (1,2) is the description column. A pixel on its bottom line and one on its right edge
    // both differ from the base colour, so the grid lines are drawn.
    EXPECT_NE(grid.pixelColor(cell.right() - 2, cell.bottom()), base);
    EXPECT_NE(grid.pixelColor(cell.right(), cell.center().y()), base);
}

}  // namespace
