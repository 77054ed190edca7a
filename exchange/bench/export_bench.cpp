// The three exports of projects of 1,000 and 10,000 positions (titles of 50
// catalog positions, closed by their sums) through a bill form of five
// columns, each from the print data to the written file. The cost must grow
// linearly: compare the per-position figures.
#include "exchange/excelexport.h"
#include "exchange/exportpipeline.h"
#include "exchange/gaebexport.h"
#include "exchange/textexport.h"
#include "exchange/xlsworkbook.h"

#include "print/formrowkind.h"
#include "print/testing/printfixture.h"

#include "core/formfile.h"
#include "platform/safefile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace print_fixture;

namespace {

// One cell spanning a single column, its value taken as Latin-1.
RowCell cell(std::int32_t column, const char *value)
{
    RowCell c;
    c.FromColumn = column;
    c.ToColumn = column;
    c.Value = QString::fromLatin1(value);
    return c;
}

// Builds everything that is set up once per benchmark: the project, a five-column bill form
// written to a form file and read back through CFormTemplate, the pipeline bound to that form, and
// the export columns taken from it.
struct BenchExport
{
    explicit BenchExport(int positions)
    {
        addBenchRooms(project, positions);

        FormLayout form;
        // Widths in tenths: 200, 200, an autosize column of 1000, then 250 and 250.
        form.Columns = {{0, 0, 200}, {0, 200, 400}, {1, 400, 1400}, {0, 1400, 1650}, {0, 1650, 1900}};
        RowLayout header;
        // Only the header gets a position id; the general row keeps the default pair.
        header.PlugInPositionID = FormRowKind::ColumnHeader;
        header.Cells = {cell(0, "Pos"), cell(1, "Menge"), cell(2, "Text"), cell(3, "EP"), cell(4, "GP")};
        RowLayout general;
        general.Cells = {cell(0, "#POS_NR#"), cell(1, "#POS_AMOUNT# #POS_UNIT#"), cell(2, "#POS_DESCRIPTION#"),
                         cell(3, "#POS_EPRICE#"), cell(4, "#POS_GPRICE#")};
        form.Rows = {header, general};
        const QString formPath = dir.filePath(QStringLiteral("bill.tp1"));
        FormFile::Save(formPath, form);
        CFormTemplate formTemplate;
        formTemplate.Read(formPath);
        FormEntry entry;
        entry.PriceMode = 4;
        entry.EndPGSum = 1;
        pipeline.SetForm(entry, formTemplate);
        columns = pipeline.Columns();
        // Every column is first exported as text, then the two price columns as numbers with a
        // comma.
        for (ExportColumn &c : columns)
            c.Format = ExportFormatText;
        columns[3].Format = ExportFormatNumberComma;
        columns[4].Format = ExportFormatNumberComma;
    }

    QTemporaryDir dir;
    Settings settings;
    CProjectData project;
    // Members are built in declaration order, so project and settings exist before the pipeline
    // that takes them by reference.
    CExportPipeline pipeline{project, settings.prices, settings.general};
    QList<ExportColumn> columns;
};

void finish(benchmark::State &state)
{
    // Items are positions, so the report shows a per-position rate, and the N given to
    // SetComplexityN feeds the linear fit.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void Text(benchmark::State &state)
{
    BenchExport b(int(state.range(0)));
    const QString path = b.dir.filePath(QStringLiteral("export.csv"));
    for (auto _ : state) {
        // The print data is rebuilt inside each iteration, so the measured time runs from print
        // data to written file.
        if (!b.pipeline.BuildPrintData(true, nullptr, nullptr))
            state.SkipWithError("print data failed");
        CTextExport text({true, QualifierDoubleQuote, true, TextEncoding::Ansi}, b.columns);
        text.AddHeader();
        text.AddLines(b.pipeline);
        if (!platform::saveFile(path, text.Bytes(nullptr)))
            state.SkipWithError("write failed");
    }
    finish(state);
}

void Gaeb(benchmark::State &state)
{
    BenchExport b(int(state.range(0)));
    const QString path = b.dir.filePath(QStringLiteral("export.d82"));
    for (auto _ : state) {
        QList<GaebLine> lines;
        // The GAEB export asks the pipeline to collect GAEB lines, while the Excel export asks for
        // price-group sums instead.
        if (!b.pipeline.BuildPrintData(true, &lines, nullptr))
            state.SkipWithError("print data failed");
        CGaebExport gaeb({GaebPhase::D82, TextEncoding::Oem, QStringLiteral("Bench"), QStringLiteral("1")});
        if (gaeb.Build(lines) != CGaebExport::Status::Ok || !platform::saveFile(path, gaeb.Bytes()))
            state.SkipWithError("export failed");
    }
    finish(state);
}

void Excel(benchmark::State &state)
{
    BenchExport b(int(state.range(0)));
    const QString path = b.dir.filePath(QStringLiteral("export.xls"));
    for (auto _ : state) {
        QList<PgSumLine> sums;
        if (!b.pipeline.BuildPrintData(true, nullptr, &sums))
            state.SkipWithError("print data failed");
        XlsWorkbook book;
        // A workbook with a single sheet, which receives the column names row and then the lines.
        book.New(1);
        CExcelExport excel(*book.GetSheet(0), b.columns);
        excel.AddNamesRow();
        if (excel.AddLines(b.pipeline) != CExcelExport::Status::Ok || !book.SaveAs(path))
            state.SkipWithError("export failed");
    }
    finish(state);
}

}  // namespace

// Each export runs at 1,000 and 10,000 positions; oN fits the times against a linear cost.
BENCHMARK(Text)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Gaeb)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Excel)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
