/*
 * Writes values into an XlsSheet row by row, with m_row as the single cursor that every Add method
 * advances and the next one continues from. Cell refuses writes once m_row reaches MaxRows, and
 * NextRow stops advancing there.
 */
#include "exchange/excelexport.h"

#include "exchange/exportpipeline.h"
#include "exchange/xlssheet.h"

#include "platform/stringformat.h"

CExcelExport::CExcelExport(XlsSheet &sheet, const QList<ExportColumn> &columns)
    : m_sheet(sheet), m_columns(columns)
{
}

void CExcelExport::SetCellValue(XlsCell &cell, const QString &value, int format)
{
    double number = 0;
    // A text in a number column stays what it says; it never becomes 0.
    if (format == ExportFormatNumber && platform::parseDoubleExact(value, &number))
        cell.SetNumber(number);
    else
        cell.SetText(value);
}

bool CExcelExport::NextRow()
{
    // At MaxRows the cursor stays put and false is returned, which AddNamesRow turns into
    // SheetFull.
    if (m_row >= XlsSheet::MaxRows)
        return false;
    ++m_row;
    return true;
}

XlsCell *CExcelExport::Cell(int column)
{
    return m_row < XlsSheet::MaxRows ? m_sheet.Cell(m_row, quint32(column)) : nullptr;
}

CExcelExport::Status CExcelExport::AddNamesRow()
{
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (XlsCell *cell = Cell(int(i)))
            SetCellValue(*cell, m_columns[i].Name, ExportFormatText);
    return NextRow() ? Status::Ok : Status::SheetFull;
}

CExcelExport::Status CExcelExport::AddLines(const CExportPipeline &pipeline)
{
    // Too many columns are refused before any row is written.
    if (quint32(pipeline.ColumnCount()) > XlsSheet::MaxColumns)
        return Status::SheetFull;
    for (const PrintLine &line : pipeline.Lines()) {
        const std::optional<QList<QStringList>> columns = pipeline.ColumnLines(line);
        // Rows already written for earlier lines stay on the sheet.
        if (!columns)
            return Status::NoRow;
        const qsizetype rows = CExportPipeline::RowCount(*columns);
        for (qsizetype k = 0; k < rows; ++k) {
            if (m_row >= XlsSheet::MaxRows)
                return Status::SheetFull;
            for (qsizetype c = 0; c < columns->size(); ++c) {
                const QStringList &lines = (*columns)[c];
                // A column with fewer lines than the row count leaves its cell empty in the later
                // rows.
                if (k >= lines.size())
                    continue;
                if (XlsCell *cell = Cell(int(c)))
                    SetCellValue(*cell, lines[k], ColumnFormat(m_columns, c));
            }
            NextRow();
        }
    }
    return Status::Ok;
}

CExcelExport::Status CExcelExport::AddPriceGroupSums(const QList<PgSumLine> &sums)
{
    // The blank row before the sums comes from advancing once without writing.
    if (!NextRow())
        return Status::SheetFull;
    for (const PgSumLine &sum : sums) {
        if (m_row >= XlsSheet::MaxRows)
            return Status::SheetFull;
        // The row check above keeps Cell from returning null here.
        Cell(0)->SetText(sum.Producer);
        Cell(1)->SetText(sum.PriceGroup);
        Cell(2)->SetNumber(sum.Sum);
        NextRow();
    }
    return Status::Ok;
}
