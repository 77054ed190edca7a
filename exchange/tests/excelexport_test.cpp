/*
 * Checks the Excel export built on XlsWorkbook: how SetCellValue picks a cell type from text and
 * column format, and how a sheet laid out by CExcelExport reads back through a Python script and
 * through LibreOffice's headless CSV conversion. Each layout test first builds print data through
 * the fixture's pipeline. It then binds a CExcelExport to sheet 0 of a new one-sheet book and
 * calls AddNamesRow, AddLines and AddPriceGroupSums in that order before saving. Tests that need
 * an outside tool skip when it is absent; two more check the NoRow and SheetFull stops of
 * AddLines.
 */
#include "exchange/excelexport.h"

#include "exchange/xlsworkbook.h"

#include "exchange/testing/exportfixture.h"
#include "exchange/testing/outsidetools.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QFileInfo>
#include <QUrl>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace export_fixture;
using namespace print_fixture;

namespace {

// What xlrd reads back: "row,col:text:value" per cell, in row order.
QStringList readBack(const QString &path, const QString &streamOut)
{
    // The script gets the workbook path and a second path for its stream output. A nonzero exit is
    // reported with the script's error text, yet the JSON is still parsed, so the list comparison
    // shows what was read.
    const ToolRun run = runPythonTool(QStringLiteral("readback.py"), {path, streamOut});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList cells;
    const QJsonArray sheetCells =
        QJsonDocument::fromJson(run.out).object()[QStringLiteral("sheets")].toArray()[0].toObject()[QStringLiteral("cells")].toArray();
    for (const QJsonValue &v : sheetCells) {
        const QJsonArray c = v.toArray();
        // Numbers go through QString::number, so a stored 25.0 reads as "25" and 12.5 as "12.5",
        // matching the expected strings.
        const QString value = c[2].toString() == u"number" ? QString::number(c[3].toDouble()) : c[3].toString();
        cells.append(QStringLiteral("%1,%2:%3:%4").arg(c[0].toInt()).arg(c[1].toInt()).arg(c[2].toString(), value));
    }
    return cells;
}

class ExcelExportTest : public ExportTest
{
protected:
    // Pairs formats with columns by index: surplus formats are ignored, and columns beyond the
    // list keep the format the form gave them.
    QList<ExportColumn> columns(const QList<int> &formats)
    {
        QList<ExportColumn> out = pipeline.Columns();
        for (qsizetype i = 0; i < out.size() && i < formats.size(); ++i)
            out[i].Format = formats[i];
        return out;
    }
    XlsWorkbook book;
};

TEST_F(ExcelExportTest, SetCellValue)
{
    // Under the number format only point-decimal text, with surrounding spaces or an exponent,
    // becomes a Double: " -3 " gives -3 and "1e3" gives 1000. Comma decimals, thousands
    // separators, parentheses and words stay strings; empty text leaves the cell Undefined under
    // both formats tried.
    const struct {
        QString value;
        int format;
        XlsCellType type;
        double number;
    } cases[] = {
        {"12.50", ExportFormatNumber, XlsCellType::Double, 12.5},
        {" -3 ", ExportFormatNumber, XlsCellType::Double, -3},
        {"1e3", ExportFormatNumber, XlsCellType::Double, 1000},
        {"12,50", ExportFormatNumber, XlsCellType::UnicodeString, 0},
        {"1.234,56", ExportFormatNumber, XlsCellType::UnicodeString, 0},
        {"(12.50)", ExportFormatNumber, XlsCellType::UnicodeString, 0},
        {"abc", ExportFormatNumber, XlsCellType::UnicodeString, 0},
        {"", ExportFormatNumber, XlsCellType::Undefined, 0},
        {"12.50", ExportFormatText, XlsCellType::UnicodeString, 0},
        {"", ExportFormatText, XlsCellType::Undefined, 0},
        {"7", ExportFormatNone, XlsCellType::UnicodeString, 0},
    };
    for (const auto &c : cases) {
        XlsCell cell;
        CExcelExport::SetCellValue(cell, c.value, c.format);
        // Types are compared as ints so a mismatch prints numbers, with the input naming the
        // failing case.
        EXPECT_EQ(int(cell.Type()), int(c.type)) << qPrintable(c.value);
        double number = 0;
        if (c.type == XlsCellType::Double) {
            ASSERT_TRUE(cell.GetNumber(number));
            EXPECT_EQ(number, c.number);
        } else if (c.type != XlsCellType::Undefined) {
            // A string cell keeps the input unchanged, so "12,50" stays "12,50".
            EXPECT_EQ(cell.Text(), c.value);
        }
    }
}

// The names row, a two-line text, the price-group sums below a blank row:
// xlrd and olefile read the grid we laid out.
TEST_F(ExcelExportTest, TheGridReadsBack)
{
    if (!pythonAvailable())
        GTEST_SKIP() << "no python3";
    useForm(billForm());
    Position socket = freePosition("Steckdose", 2, "Stk", 12.5);
    // Two texts give the first position two sheet rows, the second with only the text column
    // filled.
    socket.Texts = {text("Steckdose"), text("unter Putz")};
    build({socket, freePosition("Kabel", 10, "m", 1.25)});
    ASSERT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
    book.New(1);
    // The column formats decide the read-back kinds: the position number stays text ("text:1")
    // while quantity and price become numbers.
    CExcelExport excel(*book.GetSheet(0), columns({ExportFormatText, ExportFormatNumber, ExportFormatText, ExportFormatNumber}));
    ASSERT_EQ(excel.AddNamesRow(), CExcelExport::Status::Ok);
    ASSERT_EQ(excel.AddLines(pipeline), CExcelExport::Status::Ok);
    // Only the name, the group and one value of 11.9 show up, in columns 0 to 2; B2 has an empty
    // name, so its row has nothing in column 0.
    PgSumLine a{"A1", "Varnex", 10, 11.9, 11.9, 0};
    PgSumLine b{"B2", "", 5, 5.95, 5.95, 0};
    ASSERT_EQ(excel.AddPriceGroupSums({a, b}), CExcelExport::Status::Ok);
    const QString path = dir.filePath("export.xls");
    ASSERT_TRUE(book.SaveAs(path));
    // The price column holds line totals: 2 × 12.5 = 25 and 10 × 1.25 = 12.5. Row 4 stays empty
    // between the last line and the sums.
    EXPECT_EQ(readBack(path, dir.filePath("stream")),
              (QStringList{"0,0:text:Pos", "0,1:text:Menge", "0,2:text:Text", "0,3:text:Preis",
                           "1,0:text:1", "1,1:number:2", "1,2:text:Steckdose", "1,3:number:25",
                           "2,2:text:unter Putz",
                           "3,0:text:2", "3,1:number:10", "3,2:text:Kabel", "3,3:number:12.5",
                           "5,0:text:Varnex", "5,1:text:A1", "5,2:number:11.9",
                           "6,1:text:B2", "6,2:number:5.95"}));
}

// LibreOffice Calc opens the export and shows the same grid: every row
// with its cells, trailing empty cells left out.
TEST_F(ExcelExportTest, LibreOfficeShowsTheGrid)
{
    const QString soffice = QStringLiteral("/usr/bin/soffice");
    if (!QFileInfo(soffice).isExecutable())
        GTEST_SKIP() << "no LibreOffice (libreoffice-calc-nogui)";
    useForm(billForm());
    Position socket = freePosition("Steckdose", 2, "Stk", 12.5);
    socket.Texts = {text("Steckdose"), text("unter Putz")};
    build({socket, freePosition("Kabel", 10, "m", 1.25)});
    ASSERT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
    book.New(1);
    CExcelExport excel(*book.GetSheet(0), columns({ExportFormatText, ExportFormatNumber, ExportFormatText, ExportFormatNumber}));
    ASSERT_EQ(excel.AddNamesRow(), CExcelExport::Status::Ok);
    ASSERT_EQ(excel.AddLines(pipeline), CExcelExport::Status::Ok);
    ASSERT_EQ(excel.AddPriceGroupSums({PgSumLine{"A1", "Varnex", 10, 11.9, 11.9, 0}}), CExcelExport::Status::Ok);
    const QString path = dir.filePath("export.xls");
    ASSERT_TRUE(book.SaveAs(path));

    // A private user profile inside the temporary folder, passed as a file URL, keeps the
    // conversion off any shared profile.
    const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
    // The filter options ask for tab-separated fields with double quotes around text, which the
    // parsing below undoes; the output is named after the input, as out/export.csv.
    const ToolRun converted = runProgram(soffice,
                                         {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to",
                                          "csv:Text - txt - csv (StarCalc):9,34,76,1", "--outdir", dir.filePath("out"), path},
                                         180000);
    ASSERT_TRUE(converted.started);
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    QList<QStringList> grid;
    for (const QString &line : QString::fromUtf8(testing_support::readFile(dir.filePath("out/export.csv"))).split(u'\n')) {
        QStringList row;
        for (QString field : QString(line).remove(u'\r').split(u'\t'))
            row.append(field.remove(u'"'));
        // Trailing empty cells are dropped, so the "unter Putz" row compares as three fields.
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        grid.append(row);
    }
    // Only trailing empty rows go; the blank row before the sums stays as an empty list.
    while (!grid.isEmpty() && grid.last().isEmpty())
        grid.removeLast();
    EXPECT_EQ(grid, (QList<QStringList>{{"Pos", "Menge", "Text", "Preis"},
                                        {"1", "2", "Steckdose", "25"},
                                        {"", "", "unter Putz"},
                                        {"2", "10", "Kabel", "12.5"},
                                        {},
                                        {"Varnex", "A1", "11.9"}}));
}

TEST_F(ExcelExportTest, APrintLineWithoutRowStopsTheRun)
{
    FormLayout form = billForm();
    // The form keeps a single row, so the text line "Hinweis" finds no row to be laid out in.
    form.Rows = {row(3, 1, {cell(0, "#POS_NR#")})};
    useForm(form);
    build({freePosition("Dose", 1, "Stk", 1), textLine("Hinweis")});
    ASSERT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
    book.New(1);
    // No columns are given; only the returned status is checked.
    CExcelExport excel(*book.GetSheet(0), {});
    EXPECT_EQ(excel.AddLines(pipeline), CExcelExport::Status::NoRow);
}

TEST_F(ExcelExportTest, MoreRowsThanASheetHoldsAreRefused)
{
    FormLayout form = billForm();
    // Every position gives 3 rows: 21,846 positions need 65,538 of them.
    form.Rows[1].Cells.push_back(cell(2, "#BR##BR#"));
    useForm(form);
    for (int i = 0; i < 21846; ++i)
        project.AddPosition(freePosition("Dose", 1, "Stk", 1).container());
    renumber(project);
    ASSERT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
    book.New(1);
    CExcelExport excel(*book.GetSheet(0), {});
    EXPECT_EQ(excel.AddLines(pipeline), CExcelExport::Status::SheetFull);
    EXPECT_EQ(excel.CurrentRow(), XlsSheet::MaxRows);

    // One row fewer fits exactly.
    project.DeletePosition(0);
    book.New(1);
    CExcelExport exact(*book.GetSheet(0), {});
    // The print data are rebuilt after the deletion, now from 21,845 positions.
    ASSERT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
    EXPECT_EQ(exact.AddLines(pipeline), CExcelExport::Status::Ok);
    // 21,845 positions × 3 rows = 65,535 rows. Since no names row was added, they fill rows 0 to
    // 65,534, which leaves the counter at 65535.
    EXPECT_EQ(exact.CurrentRow(), 65535u);
}

}  // namespace
