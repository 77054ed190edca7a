// The Raumplaner import's dialogs as the user runs them: the file chosen and
// the simple import, the combine list with its merge through the
// create-combination dialog, and the create-combination dialog's refusals.

#include "exchange/gui/dlgimportcombine.h"
#include "exchange/gui/dlgimportcreatecombination.h"
#include "exchange/gui/dlgimportraumplanerfile.h"
#include "exchange/gui/resources/exportids.h"
#include "exchange/testing/recordinghost.h"

#include "core/pricesettings.h"
#include "core/generalsettings.h"
#include "core/testing/programfolder.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/testing/fieldfocus.h"
#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using testing_support::sourcePath;

namespace {

// Stands in for the program's file dialogs while a test runs: every open-file request records its
// filter and answers with whatever path the test set, which is empty until set.
class OpenFileAnswer : public platform::FileDialogs
{
public:
    // Registered globally for the object's lifetime; the destructor clears the registration so
    // later tests do not reach a destroyed object.
    OpenFileAnswer() { platform::setFileDialogs(this); }
    ~OpenFileAnswer() override { platform::setFileDialogs(nullptr); }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        filters = filter;
        return path;
    }
    QString askSaveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString path;
    QString filters;
};

// Each test gets a fresh program folder holding a copy of the Elektroplus settings file, so the
// dialogs find their settings there. Prompts, file dialogs and host calls are all scripted or
// recorded by the fixture's members.
class ImportDialogTest : public ::testing::Test
{
protected:
    ImportDialogTest()
    {
        // The copy fails when the target folder is missing or the file already exists, which would
        // leave the dialogs without their settings.
        EXPECT_TRUE(QFile::copy(sourcePath(u"data/Progdata/ImportElektroplus.xml"_s),
                                folder.dir.filePath(u"Progdata/ImportElektroplus.xml"_s)));
    }

    ExportEnvironment environment() { return {resources, &scheme, {}, folder.context, prices, general, nullptr, {}, {}}; }

    static void open(QDialog &dialog)
    {
        // Shown modally and with events processed once, so widgets are laid out and isVisible
        // reflects the dialog before any control is looked up.
        dialog.setModal(true);
        dialog.show();
        QApplication::processEvents();
    }

    template <typename T = QWidget>
    static T *find(const QDialog &dialog, int id)
    {
        // Looks the control up by its resource id and casts it to the wanted type. A missing
        // control or a wrong type is recorded as a failure naming the id, and null is returned.
        auto *widget = qobject_cast<T *>(platform::findControl(&dialog, id));
        EXPECT_TRUE(widget) << id;
        return widget;
    }

    static void click(QDialog &dialog, int id)
    {
        // A missing button was already recorded as a failure by find, so the click is just
        // skipped.
        if (auto *button = find<QAbstractButton>(dialog, id))
            button->click();
    }

    static void screenshot(QDialog &dialog, const QString &name)
    {
        // Screenshots are taken only when this variable names a folder; without it no file is
        // written.
        const QString dir = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(dir + u'/' + name + QStringLiteral(".png")));
    }

    // Rows of the combine list as "quantity|description".
    static QStringList listRows(const QDialog &dialog)
    {
        QStringList rows;
        auto *list = find<CColorListCtrl>(dialog, varnexexe::IDC_IMPORT_ROWS);
        // A missing list yields no rows. Column 0 holds the quantity and column 1 the description,
        // so title and spacer rows give an empty quantity.
        for (int r = 0; list && r < list->GetItemCount(); ++r)
            rows.append(list->GetItemText(r, 0) + u'|' + list->GetItemText(r, 1));
        return rows;
    }

    platform::ResourceModule resources{QStringLiteral("VarnexExe")};
    CColorScheme scheme;
    ProgramFolder folder;
    // Declared after folder because these members read its context during construction; members
    // are built in declaration order.
    CPriceSettings prices{folder.context};
    CGeneralSettings general{folder.context};
    platform::ScriptedPrompt prompt;
    // Lives for the whole test, so every dialog in it sees the scripted path.
    OpenFileAnswer files;
    RecordingHost host;
};

TEST_F(ImportDialogTest, SimpleImportOfTheChosenFile)
{
    CDlgImportRaumplanerFile dialog(environment(), host.Table());
    open(dialog);
    EXPECT_EQ(find<QLineEdit>(dialog, varnexexe::IDC_IMPORT_LAMP_PRICE)->text(), u"25.00"_s);
    files.path = sourcePath(u"exchange/tests/data/raumplaner_utf16.xml"_s);
    click(dialog, varnexexe::IDC_IMPORT_SELECT_FILE);
    EXPECT_EQ(files.filters, u"XML-Datei (*.xml);;Alle Dateien (*.*)"_s);
    EXPECT_EQ(find<QLineEdit>(dialog, varnexexe::IDC_IMPORT_FILE)->text(), files.path);
    screenshot(dialog, u"dlgimportraumplanerfile"_s);

    // A price with comma and point keeps the dialog open, nothing written.
    find<QLineEdit>(dialog, varnexexe::IDC_IMPORT_LAMP_PRICE)->setText(u"1.234,50"_s);
    // The first attempt must fail on the mixed separators and leave the host untouched; the prompt
    // text is checked at the end.
    click(dialog, varnexexe::IDC_IMPORT_SIMPLE);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(host.added.isEmpty());

    find<QLineEdit>(dialog, varnexexe::IDC_IMPORT_LAMP_PRICE)->setText(u"12,50"_s);
    click(dialog, varnexexe::IDC_IMPORT_SIMPLE);
    EXPECT_FALSE(dialog.isVisible());
    // Result 1 is QDialog::Accepted.
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.Settings().LampPrice, 12.5);
    // Three titles, 3 + 3 device lines and 1 + 1 lamps.
    EXPECT_EQ(host.added.size(), 3 + 4 + 4);
    EXPECT_EQ(host.refreshes, 1);
    // Only the refused first attempt produced a prompt; the successful import shows none.
    EXPECT_EQ(prompt.texts, QStringList{u"Fehler: Leuchtenpreis darf nicht Komma und Punkt gleichzeitig enthalten"_s});
}

// Both imports take the lamp price only as digits with at most one comma or
// point; any other text is told, nothing is imported, and the field has the
// focus with the text selected.
TEST_F(ImportDialogTest, BothImportsRefuseALampPriceThatIsNoNumber)
{
    const QString notANumber =
        u"Keine gueltige Zahl: '%1'\nBitte den Leuchtenpreis als Zahl ab 0 eingeben (z.B. 12,50)!"_s;
    // One typed lamp price and the single message it must produce; the same cases run for both
    // import buttons.
    struct Case
    {
        QString typed;
        QString message;  // empty: taken as 12.5
    };
    const Case cases[] = {
        {u"abc"_s, notANumber.arg(u"abc"_s)},
        {u""_s, notANumber.arg(QString())},
        {u"25 EUR"_s, notANumber.arg(u"25 EUR"_s)},
        {u"-5"_s, notANumber.arg(u"-5"_s)},
        {u"1e3"_s, notANumber.arg(u"1e3"_s)},
        {u"inf"_s, notANumber.arg(u"inf"_s)},
        {u"0x10"_s, notANumber.arg(u"0x10"_s)},
        {u"1.234,50"_s, u"Fehler: Leuchtenpreis darf nicht Komma und Punkt gleichzeitig enthalten"_s},
        {u"12,50"_s, {}},
    };
    const QString file = sourcePath(u"exchange/tests/data/raumplaner_utf16.xml"_s);
    // Every pair of button and case starts with a fresh dialog and cleared host and prompt
    // records, so nothing carries over between cases.
    for (const int button : {varnexexe::IDC_IMPORT_SIMPLE, varnexexe::IDC_IMPORT_DEFINABLE}) {
        for (const Case &c : cases) {
            const std::string what = (button == varnexexe::IDC_IMPORT_SIMPLE ? "Einfacher Import '" : "Definierbarer Import '")
                                     + c.typed.toStdString() + "'";
            host.added.clear();
            host.refreshes = 0;
            prompt.texts.clear();
            CDlgImportRaumplanerFile dialog(environment(), host.Table());
            open(dialog);
            find<QLineEdit>(dialog, varnexexe::IDC_IMPORT_FILE)->setText(file);
            find<QLineEdit>(dialog, varnexexe::IDC_IMPORT_LAMP_PRICE)->setText(c.typed);
            bool combined = false;
            // The timer fires inside the combine list's own modal loop when the definable import
            // opens it, and presses OK there without merging. With the simple import no modal
            // dialog appears, so it fires later and finds nothing.
            QTimer::singleShot(0, [&combined] {
                if (auto *combine = qobject_cast<CDlgImportCombine *>(QApplication::activeModalWidget())) {
                    combined = true;
                    click(*combine, varnexexe::IDC_IMPORT_COMBINE_OK);
                }
            });
            // The click goes through the button's focus, as a user's would, so the focus check on
            // the price field below reflects what a real click leaves behind.
            testing_support::clickWithFocus(*find<QAbstractButton>(dialog, button));
            QApplication::processEvents();  // the timer, when no combine list ran it
            if (c.message.isEmpty()) {
                EXPECT_FALSE(dialog.isVisible()) << what;
                // Only the definable import opens the combine list; the simple import writes
                // directly.
                EXPECT_EQ(combined, button == varnexexe::IDC_IMPORT_DEFINABLE) << what;
                EXPECT_EQ(dialog.Settings().LampPrice, 12.5) << what;
                // Pressing OK in the combine list without merging imports the same 3 + 4 + 4
                // positions as the simple import.
                EXPECT_EQ(host.added.size(), 3 + 4 + 4) << what;
                EXPECT_EQ(prompt.texts, QStringList()) << what;
            } else {
                EXPECT_TRUE(dialog.isVisible()) << what;
                EXPECT_FALSE(combined) << what;
                EXPECT_TRUE(host.added.isEmpty()) << what;
                EXPECT_EQ(host.refreshes, 0) << what;
                EXPECT_EQ(prompt.texts, QStringList{c.message}) << what;
                // After a refusal the price field keeps the focus with its text selected, ready to
                // be typed over.
                EXPECT_TRUE(testing_support::heldForRetyping(*find<QLineEdit>(dialog, varnexexe::IDC_IMPORT_LAMP_PRICE)))
                    << what;
            }
        }
    }
}

TEST_F(ImportDialogTest, EnterDoesNotCloseAndAMissingFileIsTold)
{
    CDlgImportRaumplanerFile dialog(environment(), host.Table());
    open(dialog);
    // The default accept, as Enter triggers it, leaves the dialog open; only its buttons end it.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    click(dialog, varnexexe::IDC_IMPORT_DEFINABLE);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts, QStringList{u"Keine Datei angegeben!"_s});
    click(dialog, varnexexe::IDC_IMPORT_FILE_CANCEL);
    // The cancel button ends with result 2, distinct from accepted (1).
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_TRUE(host.added.isEmpty());
}

TEST_F(ImportDialogTest, MergeInTheCombineList)
{
    const CImportElektroplusSettings settings(CImportElektroplusSettings::DefaultPath(folder.context));
    std::vector<RaumplanerRoom> rooms = {
        {1, u"Wohnen"_s, {{u"Schalter"_s, 4, RaumplanerSwitch, {}}, {u"Steckdosen"_s, 6, RaumplanerPowerOutlet, {}},
                          {u"Leuchten"_s, 2, RaumplanerLamp, {}}}},
        {2, u"Bad"_s, {{u"Schalter"_s, 1, RaumplanerSwitch, {}}}},
    };
    CDlgImportCombine dialog(environment(), settings, rooms, host.Table());
    open(dialog);
    auto *list = find<CColorListCtrl>(dialog, varnexexe::IDC_IMPORT_ROWS);
    ASSERT_TRUE(list);
    // A room becomes a title row followed by one row per item. An empty spacer row separates
    // rooms, and none follows the last room.
    EXPECT_EQ(listRows(dialog), (QStringList{u"|Wohnen"_s, u"4|Schalter"_s, u"6|Steckdosen"_s, u"2|Leuchten"_s, u"|"_s,
                                             u"|Bad"_s, u"1|Schalter"_s}));
    EXPECT_TRUE(list->topLevelItem(0)->font(1).bold());

    // Switches and sockets into a two-gang combination of 3.
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    // Runs inside the create-combination dialog's modal loop that the merge click opens. The
    // dialog comes preset from the two selected lines: two slots, socket in the second, third slot
    // hidden.
    QTimer::singleShot(0, [] {
        auto *create = qobject_cast<CDlgImportCreateCombination *>(QApplication::activeModalWidget());
        ASSERT_TRUE(create);
        EXPECT_EQ(find<QComboBox>(*create, varnexexe::IDC_COMBINATION_SIZE)->currentText(), u"2-fach"_s);
        EXPECT_EQ(find<QComboBox>(*create, varnexexe::IDC_COMBINATION_SLOT2)->currentText(), u"SCHUKO-Steckdose"_s);
        EXPECT_FALSE(find(*create, varnexexe::IDC_COMBINATION_SLOT3)->isVisible());
        screenshot(*create, u"dlgimportcreatecombination"_s);
        find<QLineEdit>(*create, varnexexe::IDC_COMBINATION_QUANTITY)->setText(u"3"_s);
        click(*create, varnexexe::IDC_COMBINATION_OK);
    });
    click(dialog, varnexexe::IDC_IMPORT_MERGE);
    // Quantity 3 is taken from each source line: switches 4 - 3 = 1 and sockets 6 - 3 = 3. The
    // combination row and one line per slot are inserted where the first selected line stood.
    EXPECT_EQ(listRows(dialog), (QStringList{u"|Wohnen"_s, u"3|Kombination"_s, u"|1) Ausschalter"_s,
                                             u"|2) SCHUKO-Steckdose"_s, u"1|Schalter"_s, u"3|Steckdosen"_s,
                                             u"2|Leuchten"_s, u"|"_s, u"|Bad"_s, u"1|Schalter"_s}));
    // A combination row is drawn blue.
    EXPECT_EQ(list->topLevelItem(1)->foreground(1).color(), QColor(Qt::blue));
    screenshot(dialog, u"dlgimportcombine"_s);

    // Two switch slots of 1 use up the last switch: drawn red, not imported.
    list->clearSelection();
    // Row 4 is now the Wohnen switch line with 1 left.
    list->topLevelItem(4)->setSelected(true);
    QTimer::singleShot(0, [] {
        auto *create = qobject_cast<CDlgImportCreateCombination *>(QApplication::activeModalWidget());
        ASSERT_TRUE(create);
        // Size index 1 gives two slots and slot 2 index 0 a switch, so the combination takes two
        // switches at quantity 1.
        find<QComboBox>(*create, varnexexe::IDC_COMBINATION_SIZE)->setCurrentIndex(1);
        find<QComboBox>(*create, varnexexe::IDC_COMBINATION_SLOT2)->setCurrentIndex(0);
        click(*create, varnexexe::IDC_COMBINATION_OK);
    });
    click(dialog, varnexexe::IDC_IMPORT_MERGE);
    // 10 rows plus the new combination and its two slot lines make 13. The switch line has moved
    // to row 7 and shows 1 - 2 = -1.
    ASSERT_EQ(list->GetItemCount(), 13);
    EXPECT_EQ(list->GetItemText(4, 1), u"Kombination"_s);
    EXPECT_EQ(list->GetItemText(7, 0), u"-1"_s);
    EXPECT_EQ(list->topLevelItem(7)->foreground(1).color(), QColor(Qt::red));

    // Rows of two rooms are refused.
    list->clearSelection();
    // Rows 8 and 12 are the Wohnen sockets and the Bad switch, so the merge spans two rooms.
    list->topLevelItem(8)->setSelected(true);
    list->topLevelItem(12)->setSelected(true);
    click(dialog, varnexexe::IDC_IMPORT_MERGE);
    EXPECT_EQ(prompt.texts.last(), u"Es können nur Geräte aus dem gleichen Raum zusammengefasst werden!"_s);

    click(dialog, varnexexe::IDC_IMPORT_COMBINE_OK);
    EXPECT_EQ(dialog.result(), 1);
    // Wohnen: title, two combinations, sockets, lamps; Bad: title, switch.
    EXPECT_EQ(host.added.size(), 7);
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(ImportDialogTest, CreateCombinationRefusals)
{
    const CImportElektroplusSettings settings(CImportElektroplusSettings::DefaultPath(folder.context));
    RaumplanerRoom room{1, u"R"_s, {}};
    QList<ImportRowRef> sources;
    // Six lines of one room are passed as sources by room index and line index.
    for (std::int32_t i = 0; i < 6; ++i) {
        room.Items.push_back({u"Schalter"_s, 9, RaumplanerSwitch, {}});
        sources.append({0, i});
    }
    const std::vector<RaumplanerRoom> rooms{room};
    CDlgImportCreateCombination dialog(environment(), settings, rooms, sources);
    open(dialog);
    // Six lines: no size chosen, OK stays.
    EXPECT_EQ(find<QComboBox>(dialog, varnexexe::IDC_COMBINATION_SIZE)->currentIndex(), -1);
    click(dialog, varnexexe::IDC_COMBINATION_OK);
    EXPECT_TRUE(dialog.isVisible());
    // Index 4 selects five slots, making the fifth slot control visible.
    find<QComboBox>(dialog, varnexexe::IDC_COMBINATION_SIZE)->setCurrentIndex(4);
    EXPECT_TRUE(find(dialog, varnexexe::IDC_COMBINATION_SLOT5)->isVisible());
    // Zero and negative quantities are each refused with the same prompt, and the dialog stays
    // open.
    for (const QString &quantity : {u"0"_s, u"-1"_s}) {
        find<QLineEdit>(dialog, varnexexe::IDC_COMBINATION_QUANTITY)->setText(quantity);
        click(dialog, varnexexe::IDC_COMBINATION_OK);
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(prompt.texts, (QStringList{u"Menge muss mindestens 1 sein!"_s, u"Menge muss mindestens 1 sein!"_s}));
    find<QLineEdit>(dialog, varnexexe::IDC_COMBINATION_QUANTITY)->setText(u"2"_s);
    click(dialog, varnexexe::IDC_COMBINATION_OK);
    EXPECT_EQ(dialog.result(), 1);
    // One type per slot, five in all, and the quantity as typed.
    EXPECT_EQ(dialog.Types(), (QList<std::int32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(dialog.Quantity(), 2);
}

}  // namespace
