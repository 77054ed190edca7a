/*
 * Exports the project through the selected print form into the one sheet of a new workbook. The
 * steps run in this order: the pipeline reads the form, the column dialog runs if there are
 * columns, the print data and price-group sums are built, and CExcelExport fills the sheet. The
 * save path is asked for and the file saved only after that. The result is 1 after a successful
 * save and 0 on any cancel or failure.
 */
#include "exchange/gui/dlgexportexcel.h"

#include "exchange/excelexport.h"
#include "exchange/exportpipeline.h"
#include "exchange/gui/dlgexportcolumns.h"
#include "exchange/gui/exporttexts.h"
#include "exchange/gui/resources/exportids.h"
#include "exchange/xlsworkbook.h"

#include "print/printdatabuilder.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/waitcursor.h"

#include <optional>

CDlgExportExcel::CDlgExportExcel(const ExportEnvironment &env, const CProjectData &project, QWidget *parent)
    : CExportDialog(env, project, varnexexe::IDD_EXPORT_EXCEL, QStringLiteral("DlgExportExcel"), parent)
{
}

int CDlgExportExcel::Export()
{
    const bool withArticleNumbers = !IsChecked(varnexexe::IDC_EXPORT_EXCEL_HIDE_ARTICLE_NUMBERS);
    const std::optional<FormEntry> form = SelectedForm();
    if (!form)
        return 0;
    CExportPipeline pipeline(Project(), Environment().Prices, Environment().General);
    if (!pipeline.ReadForm(Environment().Context, *form))
        return 0;
    QList<ExportColumn> columns = pipeline.Columns();
    bool namesRow = false;
    // The column dialog runs only when the form gives columns. Cancelling it ends the export
    // before anything is built.
    if (!columns.isEmpty()) {
        CDlgExportColumns dialog(Environment(), CDlgExportColumns::ExcelMode, columns);
        if (dialog.exec() != 1)
            return 0;
        namesRow = dialog.NamesAsFirstRow();
    }

    // The wait cursor while the sheet is built and written, not while the file dialog is up.
    std::optional<platform::WaitCursor> wait(std::in_place);
    XlsWorkbook book;
    book.New(1);
    QList<PgSumLine> sums;
    if (!pipeline.BuildPrintData(withArticleNumbers, nullptr, &sums))
        return 0;
    // Runs on `sums` before AddPriceGroupSums reads them.
    CPrintDataBuilder::CreatePgSummenData(sums, form->EndPGSumWithTax != 0);

    CExcelExport excel(*book.GetSheet(0), columns);
    // Each step runs only while the earlier ones returned Ok, so the first failing status decides
    // the message.
    CExcelExport::Status status = namesRow ? excel.AddNamesRow() : CExcelExport::Status::Ok;
    if (status == CExcelExport::Status::Ok)
        status = excel.AddLines(pipeline);
    if (status == CExcelExport::Status::Ok && form->EndPGSum)
        status = excel.AddPriceGroupSums(sums);
    if (status == CExcelExport::Status::NoRow) {
        Message(GetString(varnexexe::IDS_ERR_NO_GENERAL_ROW));
        return 0;
    }
    if (status == CExcelExport::Status::SheetFull) {
        Message(Text(ExportTexts::SheetFull));
        return 0;
    }

    wait.reset();
    // The workbook is complete before the path is asked for, so cancelling the file dialog
    // discards it and writes nothing.
    const QString path = AskSavePath(varnexexe::IDS_EXPORT_XLS_FILTER, QStringLiteral("xls"));
    if (path.isEmpty())
        return 0;
    wait.emplace();
    if (!book.SaveAs(path)) {
        Message(Text(ExportTexts::Fehler));
        return 0;
    }
    SuccessMessage();
    return 1;
}
