// The three exports from the project window of the assembled program on a
// copy of the default installation: the sample project through the form the
// export dialogs preselect, "Export", to a CSV file, a GAEB D82 file and an
// Excel workbook, each read back.
#include "installation.h"
#include "apps/varnexexe/testing/sampleproject.h"

#include "../exportcommands.h"
#include "core/formlist.h"
#include "core/gui/mainframe.h"
#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexedoc.h"
#include "exchange/gui/dlgexportcolumns.h"
#include "exchange/gui/resources/exportids.h"
#include "exchange/testing/outsidetools.h"
#include "platform/gui/templatedialog.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"
#include "print/printdatabuilder.h"
#include "window/gui/projectdoctemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPoint>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

// Each test gets a fresh installation copy and test application, with the sample project written
// to Projekte/Weber.spr and the installation's form named "Export" looked up, so a test can
// rebuild the same lines the exports are made from.
class Exports : public ::testing::Test
{
protected:
    // The order matters: the template factory is set before InitInstance so that project windows
    // get the export commands attached, and the prompts of start-up are cleared afterwards so each
    // test sees only the prompts its own commands cause.
    Exports()
    {
        t.app->SetDocumentTemplateFactory(CProjectDocTemplate::Factory(&AttachExportCommands));
        qputenv("VARNEX_TEST_SPLASH", "0");
        started = t.app->InitInstance();
        t.prompt.texts.clear();
        // The sample is written after start-up into the installation's project folder, where
        // openSample reads it back through the program.
        writeSampleProject(installation.path("Projekte/Weber.spr"));
        CFormList forms(t.app->Context());
        forms.Load();
        // If several forms are named "Export", the last one wins; if none is, exportForm keeps its
        // default value and the first test's TemplateIniPath check fails.
        for (const FormEntry &form : forms.Entries)
            if (form.Name == u"Export")
                exportForm = form;
    }
    ~Exports() override { t.app->ExitInstance(); }

    // The file dialog is answered before the command runs; the dynamic_cast yields null when the
    // active document is not a project document, which every caller asserts on.
    CVarnexExeDoc *openSample()
    {
        t.fileDialogs.answer = installation.path("Projekte/Weber.spr");
        t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_OPEN);
        return dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    }

    // Runs the command; once its dialog is up, `fill` sets its controls, the
    // column dialog (if any) gets `columns`, and "Exportieren" is clicked.
    void runExport(int command, std::function<void(QDialog &)> fill, std::function<void(QDialog &)> columns = {})
    {
        // The handler is queued with a zero-delay timer because OnCommand below shows a modal
        // dialog and returns only after it closes; the queued lambda therefore runs inside that
        // dialog's event loop.
        QTimer::singleShot(0, [fill = std::move(fill), columns = std::move(columns)] {
            QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            fill(*dialog);
            // The column dialog only appears during the click below, so its handler is queued
            // before the click and runs inside that dialog's own loop; without a columns callback
            // nothing is queued, as for the GAEB export.
            if (columns) {
                QTimer::singleShot(0, [columns] {
                    auto *dlg = qobject_cast<CDlgExportColumns *>(QApplication::activeModalWidget());
                    ASSERT_TRUE(dlg);
                    columns(*dlg);
                    dlg->accept();
                });
            }
            // Control 1 of the export dialog is the button that starts the export; the click
            // returns only after the column dialog and the writing of the file are over.
            qobject_cast<QAbstractButton *>(platform::findControl(dialog, 1))->click();
            // A failed export leaves the dialog open: close it so the command ends.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Returns once the export dialog is closed, with the written file on disk and any success
        // or error message recorded in t.prompt.texts.
        t.app->MainFrame()->OnCommand(command);
    }

    // Chooses by position in the list, not by text: index 1 is the list's second entry.
    static void select(QDialog &dialog, int id, int index)
    {
        qobject_cast<QComboBox *>(platform::findControl(&dialog, id))->setCurrentIndex(index);
    }

    // The lines the exports were built from.
    QList<PrintLine> printLines(const CVarnexExeDoc &document, QList<GaebLine> *gaeb = nullptr)
    {
        // Built from the document's project with the application's current price and general
        // settings, so the expected values follow those settings just as the exports do.
        const CPrintDataBuilder builder(document.Project(), t.app->PriceSettings(), t.app->GeneralSettings());
        QList<PrintLine> lines;
        double total = 0;
        // When gaeb is given it is filled with the GAEB lines alongside the print lines; the
        // computed total is not used here.
        builder.CreatePrintData(exportForm, false, true, lines, total, gaeb, nullptr);
        return lines;
    }

    Installation installation{Installation::AnsweringBranding, Installation::NoPlugIns};
    TestApp t{installation};
    bool started = false;
    FormEntry exportForm;  // the installation's form for the exports
};

// Tests compare the whole prompt list against this text, so any further message makes them fail.
const QString kSuccess = QStringLiteral("Export erfolgreich beendet");

// The price column of the numbered rows of a ";" separated export through "Angebot".
QStringList csvPrices(const QString &path)
{
    // The file is decoded as Windows-1252, split on CRLF with empty rows dropped, and its first
    // row is skipped by mid(1).
    const QString csv = platform::fromWindows1252(readFile(path));
    QStringList prices;
    for (const QString &row : csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1)) {
        const QStringList fields = row.split(u';');
        EXPECT_EQ(fields.size(), 6) << qPrintable(row);
        // A row of the wrong width is reported and left out, and so is a row whose first field is
        // empty; this mirrors numberedPrices, which keeps only lines with a non-empty PosNr.
        if (fields.size() == 6 && !fields[0].isEmpty())
            prices.append(fields[5]);
    }
    return prices;
}

// The PosGPrice texts are compared as strings, so the CSV must carry each price in exactly the
// same formatting.
QStringList numberedPrices(const QList<PrintLine> &lines)
{
    QStringList prices;
    for (const PrintLine &line : lines)
        if (!line.PosNr.isEmpty())
            prices.append(line.PosGPrice);
    return prices;
}

// The number of position records of a GAEB file and the sum of their totals in cents.
std::pair<int, qint64> gaebPositions(const QString &path)
{
    int positions = 0;
    qint64 cents = 0;
    for (const QByteArray &record : readFile(path).split('\n')) {
        if (record.isEmpty())
            continue;
        // Each non-empty record must be exactly 81 bytes long.
        EXPECT_EQ(record.size(), 81);
        // Records starting with "21" are counted; for records starting with "22", the 12
        // characters at offset 24 are read as whole cents, so "000000012345" adds 12345, and text
        // that does not parse adds 0.
        positions += record.startsWith("21");
        if (record.startsWith("22"))
            cents += record.mid(24, 12).toLongLong();
    }
    return {positions, cents};
}

// Only lines of kind Position count, and each total is rounded to whole cents before it is added:
// 19.99 gives 1998.9999… after the multiplication and 1999 after qRound64, where plain truncation
// would give 1998.
std::pair<int, qint64> gaebPositions(const QList<GaebLine> &lines)
{
    int positions = 0;
    qint64 cents = 0;
    for (const GaebLine &line : lines)
        if (line.Kind == GaebLine::Position) {
            ++positions;
            cents += qRound64(line.TotalPrice * 100);
        }
    return {positions, cents};
}

// The expected lines are built once from the opened sample before any export runs, and each of the
// three exports is then compared against them.
TEST_F(Exports, TheSampleProjectGoesToAllThreeFormats)
{
    ASSERT_TRUE(started);
    // The installation's Export form must use Export.tp1, otherwise the comparisons below would be
    // made against another template.
    ASSERT_EQ(exportForm.TemplateIniPath, "Export.tp1");
    CVarnexExeDoc *document = openSample();
    ASSERT_TRUE(document);
    QList<GaebLine> gaebLines;
    const QList<PrintLine> lines = printLines(*document, &gaebLines);
    ASSERT_FALSE(lines.isEmpty());

    // Text: ";" separated; the price column as the file holds it is each line's total.
    t.fileDialogs.answer = installation.path("Projekte/weber.csv");
    // The semicolon separator and the second encoding entry are chosen; the columns callback is
    // empty but present, so the column dialog is accepted unchanged.
    runExport(varnexexe::ID_EXPORT_TEXT,
              [](QDialog &d) {
                  qobject_cast<QAbstractButton *>(platform::findControl(&d, varnexexe::IDC_EXPORT_TEXT_SEMICOLON))->click();
                  select(d, varnexexe::IDC_EXPORT_TEXT_ENCODING, 1);
              },
              [](QDialog &) {});
    EXPECT_EQ(t.prompt.texts, QStringList{kSuccess});
    EXPECT_EQ(csvPrices(installation.path("Projekte/weber.csv")), numberedPrices(lines));

    // GAEB D82: one position record per position line, the totals in cents.
    t.prompt.texts.clear();
    t.fileDialogs.answer = installation.path("Projekte/weber.d82");
    // The GAEB export shows no column dialog, so only the phase list is set, to its second entry.
    runExport(varnexexe::ID_EXPORT_GAEB, [](QDialog &d) { select(d, varnexexe::IDC_EXPORT_GAEB_PHASE, 1); });
    EXPECT_EQ(t.prompt.texts, QStringList{kSuccess});
    EXPECT_EQ(gaebPositions(installation.path("Projekte/weber.d82")), gaebPositions(gaebLines));

    // Excel: xlrd reads the price column as numbers; their sum is the sum of the lines' totals.
    if (!pythonAvailable())
        GTEST_SKIP() << "no python3";
    t.prompt.texts.clear();
    t.fileDialogs.answer = installation.path("Projekte/weber.xls");
    // Only the fifth column-format choice of the column dialog is changed, to its second entry.
    runExport(varnexexe::ID_EXPORT_EXCEL, [](QDialog &) {},
              [](QDialog &d) { select(d, varnexexe::IDC_EXPORT_COLUMN_FORMAT5, 1); });
    EXPECT_EQ(t.prompt.texts, QStringList{kSuccess});
    // readback.py gets the workbook and a scratch path and prints JSON on standard output; a
    // non-zero exit fails the test with its error output.
    const ToolRun run = runPythonTool("readback.py", {installation.path("Projekte/weber.xls"), installation.path("stream")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    double sheetSum = 0;
    // Each cell arrives as [row, column, type, value]; only cells of type "number" in column index
    // 5 of the first sheet are summed.
    for (const QJsonValue &v : QJsonDocument::fromJson(run.out).object()["sheets"].toArray()[0].toObject()["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        if (c[2].toString() == u"number" && c[1].toInt() == 5)
            sheetSum += c[3].toDouble();
    }
    double expectedSum = 0;
    // Every line's PosGPrice that parses exactly is added, numbered or not; a text that does not
    // parse adds nothing.
    for (const PrintLine &line : lines) {
        double value = 0;
        if (platform::parseDoubleExact(line.PosGPrice, &value))
            expectedSum += value;
    }
    // Without this check, two sums of zero would pass when no price parsed at all.
    EXPECT_GT(expectedSum, 0);
    // A tolerance of a tenth of a cent absorbs floating-point differences between the sheet's
    // doubles and the parsed price texts.
    EXPECT_NEAR(sheetSum, expectedSum, 0.001);
}

// Titles, title sums and text lines give their texts in the column of the
// positions' texts, and no value carries a blank that only the print needs.
TEST_F(Exports, TheExportFormGivesEveryFieldItsOwnColumn)
{
    ASSERT_TRUE(started);
    CVarnexExeDoc *document = openSample();
    ASSERT_TRUE(document);
    // Texts of the sample's titles, title sums and text line, each of which must stand in the
    // column of the position text "Montage Elektriker".
    const QStringList structure = {"Erdgeschoss", "Summe Erdgeschoss", "Leitungen unter Putz, Schlitze bauseits",
                                   "Obergeschoss", "Summe Obergeschoss"};
    // Where each text stands ("row:column"), and every value that begins or ends with a blank.
    const auto check = [&structure](const QMap<QString, QPoint> &cells, const QStringList &padded) {
        EXPECT_EQ(padded, QStringList());
        ASSERT_TRUE(cells.contains("Montage Elektriker"));
        const QPoint position = cells["Montage Elektriker"];
        // A missing "Std." maps to (-1, -1), so the row check fails; the default QPoint (0, 0)
        // could match a text in row 0.
        const QPoint unit = cells.value("Std.", QPoint(-1, -1));
        EXPECT_EQ(unit.y(), position.y());
        EXPECT_LT(unit.x(), position.x());
        for (const QString &text : structure) {
            ASSERT_TRUE(cells.contains(text)) << qPrintable(text);
            EXPECT_EQ(cells[text].x(), position.x()) << qPrintable(text);
        }
    };

    t.fileDialogs.answer = installation.path("Projekte/export.csv");
    runExport(varnexexe::ID_EXPORT_TEXT,
              [](QDialog &d) {
                  qobject_cast<QAbstractButton *>(platform::findControl(&d, varnexexe::IDC_EXPORT_TEXT_SEMICOLON))->click();
                  select(d, varnexexe::IDC_EXPORT_TEXT_ENCODING, 1);
              },
              [](QDialog &) {});
    ASSERT_EQ(t.prompt.texts, QStringList{kSuccess});
    QMap<QString, QPoint> cells;
    QStringList padded;
    const QStringList rows = platform::fromWindows1252(readFile(installation.path("Projekte/export.csv")))
                                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList fields = rows[r].split(u';');
        for (int c = 0; c < fields.size(); ++c) {
            // Cells are keyed by their text, as QPoint(column, row); a text found in several cells
            // keeps only its last position, and empty fields are keyed as well.
            cells.insert(fields[c], QPoint(c, r));
            if (fields[c] != fields[c].trimmed())
                padded << fields[c];
        }
    }
    check(cells, padded);

    if (!pythonAvailable())
        GTEST_SKIP() << "no python3";
    t.prompt.texts.clear();
    t.fileDialogs.answer = installation.path("Projekte/export.xls");
    runExport(varnexexe::ID_EXPORT_EXCEL, [](QDialog &) {}, [](QDialog &) {});
    ASSERT_EQ(t.prompt.texts, QStringList{kSuccess});
    const ToolRun run = runPythonTool("readback.py", {installation.path("Projekte/export.xls"), installation.path("stream")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    cells.clear();
    padded.clear();
    for (const QJsonValue &v : QJsonDocument::fromJson(run.out).object()["sheets"].toArray()[0].toObject()["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        const QString value = c[3].toVariant().toString();
        // Column c[1] and row c[0] are arranged into the same (column, row) shape as the CSV's
        // points, and values of every type are turned into text through QVariant.
        cells.insert(value, QPoint(c[1].toInt(), c[0].toInt()));
        if (value != value.trimmed())
            padded << value;
    }
    check(cells, padded);
}

// The five bytes inserted at index 1 are not a readable position; each export must report this
// once, before its success message, and still write its file.
TEST_F(Exports, ADamagedPositionIsToldOnceAndTheRestIsExported)
{
    ASSERT_TRUE(started);
    CVarnexExeDoc *document = openSample();
    ASSERT_TRUE(document);
    CByteBuffer damaged;
    damaged.Set("\x03\x00\x00\x00\x02", 5);
    ASSERT_TRUE(document->Project().InsertPosition(1, damaged));
    QList<GaebLine> gaebLines;
    // The expected lines are built after the insertion, so they already show how the builder
    // treats the damaged position.
    const QList<PrintLine> lines = printLines(*document, &gaebLines);
    // Exactly one error text followed by the success text, in this order, for each of the three
    // exports.
    const QStringList toldOnce{"Programmfehler: Datei:VarnexExeDoc, Zeile:2083", kSuccess};

    t.prompt.texts.clear();
    t.fileDialogs.answer = installation.path("Projekte/weber.csv");
    runExport(varnexexe::ID_EXPORT_TEXT,
              [](QDialog &d) {
                  qobject_cast<QAbstractButton *>(platform::findControl(&d, varnexexe::IDC_EXPORT_TEXT_SEMICOLON))->click();
              },
              [](QDialog &) {});
    EXPECT_EQ(t.prompt.texts, toldOnce);
    EXPECT_EQ(csvPrices(installation.path("Projekte/weber.csv")), numberedPrices(lines));

    t.prompt.texts.clear();
    t.fileDialogs.answer = installation.path("Projekte/weber.d82");
    runExport(varnexexe::ID_EXPORT_GAEB, [](QDialog &d) { select(d, varnexexe::IDC_EXPORT_GAEB_PHASE, 1); });
    EXPECT_EQ(t.prompt.texts, toldOnce);
    EXPECT_EQ(gaebPositions(installation.path("Projekte/weber.d82")), gaebPositions(gaebLines));

    t.prompt.texts.clear();
    t.fileDialogs.answer = installation.path("Projekte/weber.xls");
    runExport(varnexexe::ID_EXPORT_EXCEL, [](QDialog &) {}, [](QDialog &) {});
    EXPECT_EQ(t.prompt.texts, toldOnce);
    // Only the workbook's existence is checked here, so this part runs without Python.
    EXPECT_TRUE(QFile::exists(installation.path("Projekte/weber.xls")));
}

}  // namespace
