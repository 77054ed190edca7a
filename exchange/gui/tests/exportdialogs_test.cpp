// The export dialogs run as the user runs them: a form chosen, the column
// dialog answered, a file name given; the files are read back.

#include "exchange/gui/dlgexportcolumns.h"
#include "exchange/gui/dlgexportexcel.h"
#include "exchange/gui/dlgexportgaeb.h"
#include "exchange/gui/dlgexporttext.h"
#include "exchange/gui/resources/exportids.h"

#include "exchange/testing/exportfixture.h"
#include "exchange/testing/outsidetools.h"

#include "core/formfile.h"
#include "core/formlist.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "core/testing/programfolder.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/testing/layoutaudit.h"
#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

using namespace export_fixture;
using namespace print_fixture;

namespace {

// Answers the save dialog with a fixed path (or cancels with an empty one).
class FixedFileDialogs : public platform::FileDialogs
{
public:
    // Registers itself as the program's file dialogs for its lifetime. The destructor unregisters
    // it so that later code gets no pointer to a destroyed object.
    FixedFileDialogs() { platform::setFileDialogs(this); }
    ~FixedFileDialogs() override { platform::setFileDialogs(nullptr); }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    // Records the proposed name and the filter and counts the calls. It returns `path`, so an
    // empty path answers as a cancelled save.
    QString askSaveFileName(QWidget *, const QString &, const QString &fileName, const QString &filter, const QString &) override
    {
        proposed = fileName;
        filters = filter;
        ++asked;
        return path;
    }
    QString path;
    QString proposed;
    QString filters;
    int asked = 0;
};

class ExportDialogTest : public ::testing::Test
{
public:
    ExportDialogTest()
    {
        // An error in the resource module's built-in templates fails every test of this fixture.
        EXPECT_TRUE(resources.builtinErrors().isEmpty()) << resources.builtinErrors().join(u'\n').toStdString();
        QDir(folder.dir.path()).mkpath(QStringLiteral("Templates/de"));
        // One bill form is stored, and its layout is saved as angebot.tp1 in the templates folder.
        saveForms({billEntry()});
        EXPECT_TRUE(FormFile::Save(folder.context.GetTemplatePath(QStringLiteral("angebot.tp1")), form));
        // The answer has no extension; the export adds its own, which is why the tests read
        // files.path + ".txt" and similar.
        files.path = folder.dir.filePath(QStringLiteral("export"));
    }

    void saveForms(const QList<FormEntry> &entries)
    {
        CFormList list(folder.context);
        list.Entries = entries;
        ASSERT_TRUE(list.Save());
    }

    // Fields in order: resources, colour scheme, no translation (texts stay German), context,
    // prices, general settings, no owner, no help, and no project file.
    ExportEnvironment environment() { return {resources, &scheme, {}, folder.context, settings.prices, settings.general, nullptr, {}, {}}; }

    void build(std::initializer_list<Position> positions)
    {
        addPositions(project, positions);
        renumber(project);
    }

    // Shows the dialog as exec() would and runs its opening.
    static void open(QDialog &dialog)
    {
        dialog.setModal(true);
        dialog.show();
        QApplication::processEvents();
    }

    static void click(QDialog &dialog, int id)
    {
        auto *button = qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
        ASSERT_TRUE(button) << id;
        button->click();
    }

    // The column dialog that the next export opens gets `answer`, then OK
    // (or Cancel when `accept` is false).
    void answerColumns(std::function<void(CDlgExportColumns &)> answer, bool accept = true)
    {
        // The zero timer fires inside the event loop of the column dialog's exec(). It must
        // therefore be queued before the click that starts the export.
        QTimer::singleShot(0, [answer = std::move(answer), accept] {
            auto *dialog = qobject_cast<CDlgExportColumns *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            answer(*dialog);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
    }

    static void setFormat(QDialog &dialog, int row, int index)
    {
        // The format combos lie every second id from IDC_EXPORT_COLUMN_FORMAT0, so row r is
        // FORMAT0 + 2 * r.
        auto *combo = qobject_cast<QComboBox *>(platform::findControl(&dialog, varnexexe::IDC_EXPORT_COLUMN_FORMAT0 + 2 * row));
        ASSERT_TRUE(combo);
        combo->setCurrentIndex(index);
    }

    // Checks that nothing is cut or touching, then saves a picture of the
    // dialog when VARNEX_SCREENSHOT_DIR names a folder.
    static void screenshot(QDialog &dialog, const QString &name)
    {
        QApplication::processEvents();
        // An empty join means no layout problem was found.
        EXPECT_EQ(testing_support::layoutProblems(&dialog).join(u'\n').toStdString(), "") << name.toStdString();
        const QString dir = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(dir + u'/' + name + QStringLiteral(".png")));
    }

public:
    platform::ResourceModule resources{QStringLiteral("VarnexExe")};
    CColorScheme scheme;
    ProgramFolder folder;
    platform::ScriptedPrompt prompt;
    FixedFileDialogs files;
    Settings settings;
    CProjectData project;
    FormLayout form = billForm();
};

const QString kSuccess = QStringLiteral("Export erfolgreich beendet");

TEST_F(ExportDialogTest, TextExportWritesTheFile)
{
    Position socket = freePosition("Steckdose", 2, "Stk", 12.5);
    socket.Texts = {text("Steckdose"), text("unter Putz")};
    build({socket});
    CDlgExportText dialog(environment(), project);
    open(dialog);
    screenshot(dialog, QStringLiteral("dlgexporttext"));
    click(dialog, varnexexe::IDC_EXPORT_TEXT_SEMICOLON);
    // Item 1 is the ANSI code page.
    qobject_cast<QComboBox *>(platform::findControl(&dialog, varnexexe::IDC_EXPORT_TEXT_ENCODING))->setCurrentIndex(1);
    answerColumns([](CDlgExportColumns &columns) {
        screenshot(columns, QStringLiteral("dlgexportcolumns"));
        setFormat(columns, 1, 2);  // Zahl mit Komma
        setFormat(columns, 2, 1);  // Text
        setFormat(columns, 3, 2);
    });
    click(dialog, varnexexe::IDC_EXPORT_TEXT_OK);
    EXPECT_EQ(dialog.result(), 1);
    // Without a project file and without an earlier export, the proposal is the program folder
    // followed by the default file name.
    EXPECT_EQ(files.proposed, folder.context.GetProgramFolder() + "Export");
    EXPECT_EQ(files.filters, "Text-Datei (*.txt);;CSV-Datei (*.csv);;Alle Dateien (*.*)");
    // 25,00 is 2 × 12.5 in the comma format. The position's second text gets a line of its own
    // with the other fields empty. Texts are quoted, numbers are not, and lines end in CRLF.
    EXPECT_EQ(testing_support::readFile(files.path + ".txt"),
              QByteArray("\"Pos\";\"Menge\";\"Text\";\"Preis\"\r\n"
                         "1;2;\"Steckdose\";25,00\r\n"
                         ";;\"unter Putz\";\r\n"));
    EXPECT_EQ(prompt.texts, QStringList{kSuccess});
}

TEST_F(ExportDialogTest, NothingIsWrittenWhenTheRunStops)
{
    Position faulty = freePosition("kaputt", 1, "Stk", 2);
    // A faulty position, together with units printed as positions, makes the single-parts builder
    // refuse the project.
    faulty.State = 2;
    build({faulty});
    FormEntry units = billEntry();
    units.PrintUnitsAsPositions = 1;
    saveForms({units});
    const struct {
        QString name;
        std::function<void(ExportDialogTest &)> arrange;
        QStringList messages;
    } cases[] = {
        // The single-parts builder refuses a project with a faulty position.
        {"builder", [](ExportDialogTest &) {}, {GetString(varnexexe::IDS_ERR_NO_SINGLE_PARTS)}},
        {"save cancelled", [](ExportDialogTest &t) { t.files.path.clear(); }, {}},
        // The builder accepts the project now; the file cannot be written.
        {"write failure",
         [](ExportDialogTest &t) {
             t.saveForms({billEntry()});
             t.files.path = t.folder.dir.filePath("kein/ordner/export");
         },
         {"Error"}},
        // The form reader names the file, then the export says it failed.
        {"no form file",
         [](ExportDialogTest &t) { QFile::remove(t.folder.context.GetTemplatePath("angebot.tp1")); },
         {platform::sformat(GetString(varnexexe::IDS_ERR_CANNOT_OPEN_FILE),
                            folder.context.GetTemplatePath("angebot.tp1")),
          "Error"}},
    };
    // The cases share the fixture in order: each arrange starts from the state the previous case
    // left.
    for (const auto &c : cases) {
        c.arrange(*this);
        prompt.texts.clear();
        CDlgExportText dialog(environment(), project);
        open(dialog);
        // Without the form file the export stops at ReadForm, before the column dialog. An answer
        // queued here would find no column dialog.
        if (c.name != "no form file")
            answerColumns([](CDlgExportColumns &) {});
        click(dialog, varnexexe::IDC_EXPORT_TEXT_OK);
        // Visible means Export returned 0 and accept kept the dialog open.
        EXPECT_TRUE(dialog.isVisible()) << qPrintable(c.name);
        EXPECT_EQ(prompt.texts, c.messages) << qPrintable(c.name);
        // No file starting with "export" may exist after any of these runs.
        EXPECT_TRUE(QDir(folder.dir.path()).entryList({"export*"}).isEmpty()) << qPrintable(c.name);
        // Closes this case's dialog before the next case builds a new one.
        dialog.reject();
    }
}

TEST_F(ExportDialogTest, F1InTheTextExportOpensItsHelp)
{
    QList<int> contexts;
    ExportEnvironment env = environment();
    env.Help = [&contexts](int context) { contexts.append(context); };
    CDlgExportText dialog(env, project);
    open(dialog);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &f1);
    // 12 is CDlgExportText::kHelpContext.
    EXPECT_EQ(contexts, QList<int>{12});
}

TEST_F(ExportDialogTest, WithoutFormsNothingCanBeExported)
{
    saveForms({});
    CDlgExportGaeb dialog(environment(), project);
    open(dialog);
    EXPECT_EQ(prompt.texts, QStringList{GetString(varnexexe::IDS_ERR_NO_FORM_DEFINED)});
    click(dialog, varnexexe::IDC_EXPORT_GAEB_OK);
    // The click reaches SelectedForm, which refuses before any save dialog is asked for.
    EXPECT_EQ(prompt.texts.last(), GetString(varnexexe::IDS_NO_FORM_SELECTED));
    EXPECT_EQ(files.asked, 0);
}

TEST_F(ExportDialogTest, GaebExportWritesD82)
{
    project.ProjectInfo = QStringLiteral("Neubau");
    build({title("Keller"), freePosition("Dose", 3, "Stk", 4.5)});
    CDlgExportGaeb dialog(environment(), project);
    open(dialog);
    screenshot(dialog, QStringLiteral("dlgexportgaeb"));
    // Phase item 1 is D82.
    qobject_cast<QComboBox *>(platform::findControl(&dialog, varnexexe::IDC_EXPORT_GAEB_PHASE))->setCurrentIndex(1);
    files.path = folder.dir.filePath("lv.d82");
    click(dialog, varnexexe::IDC_EXPORT_GAEB_OK);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(files.filters, "Leistungsverzeichnis mit Preisen D82 (*.d82);;Alle Dateien (*.*)");
    const QList<QByteArray> records = testing_support::readFile(files.path).split('\n');
    ASSERT_EQ(records.size(), 11);  // ten records and the empty rest after the last line end
    EXPECT_EQ(records[0].left(13), "00        82L");
    EXPECT_EQ(records[2].left(8), "02Neubau");
    // The unit price 4.5 and the total 3 × 4.5 = 13.5 appear as 0000000450 and 000000001350,
    // without a decimal point.
    EXPECT_EQ(records[6].left(36), "2211        0000000450  000000001350");
    EXPECT_EQ(prompt.texts, QStringList{kSuccess});
}

TEST_F(ExportDialogTest, GaebReportsAFailedWrite)
{
    build({freePosition("Dose", 1, "Stk", 4.5)});
    CDlgExportGaeb dialog(environment(), project);
    open(dialog);
    files.path = folder.dir.filePath("kein/ordner/lv.d81");
    click(dialog, varnexexe::IDC_EXPORT_GAEB_OK);
    EXPECT_TRUE(dialog.isVisible());
    // The GAEB export reports a failed write as "Fehler", while the text export says "Error".
    EXPECT_EQ(prompt.texts, QStringList{"Fehler"});
}

TEST_F(ExportDialogTest, GaebRefusesANegativeQuantity)
{
    build({freePosition("Gutschrift", -1, "Stk", 4.5)});
    CDlgExportGaeb dialog(environment(), project);
    open(dialog);
    click(dialog, varnexexe::IDC_EXPORT_GAEB_OK);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts.size(), 1);
    // The refusal message shows the quantity as -1.000.
    EXPECT_TRUE(prompt.texts[0].contains("-1.000")) << qPrintable(prompt.texts[0]);
    EXPECT_FALSE(QFile::exists(files.path + ".txt"));
}

TEST_F(ExportDialogTest, ExcelExportWithPriceGroupSums)
{
    if (!pythonAvailable())
        GTEST_SKIP() << "no python3";
    FormEntry entry = billEntry();
    // EndPGSum adds the price group sum rows: after an empty row 3, row 4 carries the group A1 and
    // its sum of 30.
    entry.EndPGSum = 1;
    saveForms({entry});
    build({catalog(1, 2, {text("Schalter")}, {part("S1", "Wippe", 10)}), freePosition("Kabel", 10, "m", 1.25)});
    CDlgExportExcel dialog(environment(), project);
    open(dialog);
    screenshot(dialog, QStringLiteral("dlgexportexcel"));
    answerColumns([](CDlgExportColumns &columns) {
        // The Excel export has no text qualifier, so the column dialog hides that control.
        EXPECT_FALSE(platform::findControl(&columns, varnexexe::IDC_EXPORT_COLUMNS_QUALIFIER)->isVisible());
        setFormat(columns, 1, 1);  // Zahl
        setFormat(columns, 3, 1);
    });
    click(dialog, varnexexe::IDC_EXPORT_EXCEL_OK);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(prompt.texts, QStringList{kSuccess});
    const QString path = files.path + ".xls";
    const ToolRun run = runPythonTool(QStringLiteral("readback.py"), {path, folder.dir.filePath("stream")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList cells;
    for (const QJsonValue &v : QJsonDocument::fromJson(run.out).object()["sheets"].toArray()[0].toObject()["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        // Each cell becomes "row,column:value" from elements 0, 1 and 3 of the tool's array.
        cells.append(QStringLiteral("%1,%2:%3").arg(c[0].toInt()).arg(c[1].toInt()).arg(c[3].toVariant().toString()));
    }
    // Selling price 1 of group A1 is 1.5 x the list price: 15.00 a switch.
    EXPECT_EQ(cells, (QStringList{"0,0:Pos", "0,1:Menge", "0,2:Text", "0,3:Preis", "1,0:1", "1,1:2", "1,2:Schalter",
                                  "1,3:30", "2,0:2", "2,1:10", "2,2:Kabel", "2,3:12.5", "4,0:Varnex", "4,1:A1",
                                  "4,2:30"}));
}

// A form entry as the form dialog stores what the user typed: the exports
// read the form as printing does.
TEST_F(ExportDialogTest, AFormEntryWithBlanksExportsInEveryFormat)
{
    FormEntry entry = billEntry();
    // Blanks around the file name, as typed into the form dialog, must not stop any of the three
    // exports.
    entry.TemplateIniPath = QStringLiteral(" angebot.tp1 ");
    saveForms({entry});
    build({title("Keller"), freePosition("Dose", 3, "Stk", 4.5)});
    {
        CDlgExportText dialog(environment(), project);
        open(dialog);
        answerColumns([](CDlgExportColumns &) {});
        click(dialog, varnexexe::IDC_EXPORT_TEXT_OK);
        EXPECT_EQ(dialog.result(), 1);
    }
    {
        CDlgExportGaeb dialog(environment(), project);
        open(dialog);
        click(dialog, varnexexe::IDC_EXPORT_GAEB_OK);
        EXPECT_EQ(dialog.result(), 1);
    }
    {
        CDlgExportExcel dialog(environment(), project);
        open(dialog);
        answerColumns([](CDlgExportColumns &) {});
        click(dialog, varnexexe::IDC_EXPORT_EXCEL_OK);
        EXPECT_EQ(dialog.result(), 1);
    }
    EXPECT_EQ(prompt.texts, (QStringList{kSuccess, kSuccess, kSuccess}));
    // Each export wrote the proposed name with its own extension; GAEB with the phase left at item
    // 0 gives .d81.
    for (const char *file : {"export.txt", "export.d81", "export.xls"})
        EXPECT_TRUE(QFile::exists(folder.dir.filePath(file))) << file;
}

TEST_F(ExportDialogTest, AGaebNameWithoutExtensionGetsThePhasesExtension)
{
    build({freePosition("Dose", 3, "Stk", 4.5)});
    const char *const d81 = "Leistungsverzeichnis D81 (*.d81);;Alle Dateien (*.*)";
    const char *const d82 = "Leistungsverzeichnis mit Preisen D82 (*.d82);;Alle Dateien (*.*)";
    const struct {
        int phase;
        const char *typed;
        const char *saved;
        const char *filters;  // the save dialog shows and lists the phase's files
    } cases[] = {
        {0, "lv", "lv.d81", d81},
        {1, "lv", "lv.d82", d82},
        {1, "angebot.txt", "angebot.txt", d82},
        {0, "lv.D81", "lv.D81", d81},
    };
    for (const auto &c : cases) {
        CDlgExportGaeb dialog(environment(), project);
        open(dialog);
        qobject_cast<QComboBox *>(platform::findControl(&dialog, varnexexe::IDC_EXPORT_GAEB_PHASE))->setCurrentIndex(c.phase);
        files.path = folder.dir.filePath(c.typed);
        click(dialog, varnexexe::IDC_EXPORT_GAEB_OK);
        EXPECT_EQ(dialog.result(), 1) << c.typed;
        EXPECT_TRUE(QFile::exists(folder.dir.filePath(c.saved))) << c.saved;
        // No file may be left under the typed name without an extension, or with .txt added.
        EXPECT_EQ(QDir(folder.dir.path()).entryList({"lv", "lv.txt", "angebot"}, QDir::Files), QStringList()) << c.typed;
        EXPECT_EQ(files.filters, c.filters) << c.typed;
    }
}

TEST_F(ExportDialogTest, TheSaveDialogOpensInTheLastExportsFolderElseTheProjectsElseTheProjectsFolder)
{
    BrandingStrings names = folder.context.GetBranding();
    names.ProjectsFolder = QStringLiteral("Projekte");
    folder.context.SetBranding(names);
    const QString root = folder.context.GetProgramFolder();
    QDir(root).mkpath(QStringLiteral("Projekte"));
    QDir(root).mkpath(QStringLiteral("Kunden/Weber"));
    QDir(root).mkpath(QStringLiteral("Ausgabe"));
    build({freePosition("Dose", 3, "Stk", 4.5)});
    // `project` empty: a project never saved.
    const auto exportTo = [this](const QString &project, const QString &target) {
        ExportEnvironment env = environment();
        env.ProjectFile = project;
        // this->project is the fixture's project; the lambda's `project` parameter is the project
        // file path.
        CDlgExportGaeb dialog(env, this->project);
        open(dialog);
        files.path = target;
        click(dialog, varnexexe::IDC_EXPORT_GAEB_OK);
        // reject closes the dialog whether or not the export succeeded, so each call starts fresh.
        dialog.reject();
        return files.proposed;
    };
    // The branding's projects folder is used when there is neither a project file nor an earlier
    // export.
    EXPECT_EQ(exportTo(QString(), QString()), root + "Projekte/Export");
    EXPECT_EQ(exportTo(root + "Kunden/Weber/Weber.spr", QString()), root + "Kunden/Weber/Export");
    // A cancelled save is no export.
    EXPECT_EQ(exportTo(root + "Kunden/Weber/Weber.spr", root + "Ausgabe/lv"), root + "Kunden/Weber/Export");
    EXPECT_TRUE(QFile::exists(root + "Ausgabe/lv.d81"));
    // After a successful export, that export's folder wins over the project's folder.
    EXPECT_EQ(exportTo(root + "Kunden/Weber/Weber.spr", QString()), root + "Ausgabe/Export");
    EXPECT_EQ(exportTo(QString(), QString()), root + "Ausgabe/Export");
    // A failed export leaves the folder where it was.
    EXPECT_EQ(exportTo(QString(), root + "fehlt/lv"), root + "Ausgabe/Export");
    EXPECT_EQ(exportTo(QString(), QString()), root + "Ausgabe/Export");
}

TEST_F(ExportDialogTest, TheExportFormIsPreselectedWhenItExists)
{
    FormEntry exportEntry = billEntry();
    exportEntry.Name = QStringLiteral("Export");
    const FormEntry offer = billEntry();
    const struct {
        QList<FormEntry> forms;
        int selected;
    } cases[] = {
        {{offer}, 0},
        {{offer, offer, exportEntry}, 2},
        {{exportEntry, offer}, 0},
    };
    for (const auto &c : cases) {
        saveForms(c.forms);
        CDlgExportText text(environment(), project);
        CDlgExportGaeb gaeb(environment(), project);
        CDlgExportExcel excel(environment(), project);
        // Each dialog has its own id for the form combo.
        const std::pair<QDialog *, int> dialogs[] = {{&text, varnexexe::IDC_EXPORT_TEXT_FORM},
                                                     {&gaeb, varnexexe::IDC_EXPORT_GAEB_FORM},
                                                     {&excel, varnexexe::IDC_EXPORT_EXCEL_FORM}};
        for (auto [dialog, formCombo] : dialogs) {
            open(*dialog);
            auto *combo = qobject_cast<QComboBox *>(platform::findControl(dialog, formCombo));
            ASSERT_TRUE(combo);
            // The form named exactly "Export" is chosen wherever it stands; otherwise the first
            // form is.
            EXPECT_EQ(combo->currentIndex(), c.selected) << c.forms.size();
            dialog->reject();
        }
    }
}

}  // namespace
